#include "hostlibs/libBasic/WebAddress.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr size_t kMaxLogLength = 200;
constexpr size_t kMaxHostLength = 253;
constexpr size_t kMaxLabelLength = 63;

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Printable ASCII without what could end a quoted argument or mean something to a shell or a
// command interpreter on the way to the browser.
bool IsAllowedCharacter(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F)
        return false;
    return std::strchr("\"'`\\^|<>{}", c) == nullptr;
}

bool StartsWithNoCase(const std::string& s, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

bool IsAllDigits(const std::string& s)
{
    if (s.empty())
        return false;
    for (char c : s) {
        if (!IsDigit(c))
            return false;
    }
    return true;
}

// The labels of `text` between dots; "a..b" has an empty one.
std::vector<std::string> SplitAtDots(const std::string& text)
{
    std::vector<std::string> parts;
    size_t begin = 0;
    for (;;) {
        const size_t dot = text.find('.', begin);
        parts.push_back(text.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin));
        if (dot == std::string::npos)
            return parts;
        begin = dot + 1;
    }
}

// Dotted decimal, four parts of 0 to 255, no leading zeros (which some resolvers read as octal).
bool IsIpv4Address(const std::string& host)
{
    const std::vector<std::string> parts = SplitAtDots(host);
    if (parts.size() != 4)
        return false;
    for (const std::string& part : parts) {
        if (!IsAllDigits(part) || part.size() > 3 || (part.size() > 1 && part[0] == '0') || std::stoi(part) > 255)
            return false;
    }
    return true;
}

// Host name by the label rules: labels of 1 to 63 letters, digits and '-', not starting or ending with
// '-', at most 253 characters. A name whose last label is all digits would be read as an IPv4 address,
// so only a real one is taken.
bool IsHostName(const std::string& host)
{
    if (host.empty() || host.size() > kMaxHostLength)
        return false;
    const std::vector<std::string> labels = SplitAtDots(host);
    if (IsAllDigits(labels.back()))
        return IsIpv4Address(host);
    for (const std::string& label : labels) {
        if (label.empty() || label.size() > kMaxLabelLength || label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label) {
            if (!IsAlnum(c) && c != '-')
                return false;
        }
    }
    return true;
}

// Counts the ':'-separated groups of one side of an IPv6 address into `groups`; the last group may be
// an IPv4 address (two groups' worth) when `mayEndInIpv4`.
bool CountIpv6Groups(const std::string& side, bool mayEndInIpv4, int* groups)
{
    if (side.empty())
        return true;
    size_t begin = 0;
    for (;;) {
        const size_t colon = side.find(':', begin);
        const bool last = colon == std::string::npos;
        const std::string group = side.substr(begin, last ? std::string::npos : colon - begin);
        if (last && mayEndInIpv4 && group.find('.') != std::string::npos) {
            *groups += 2;
            return IsIpv4Address(group);
        }
        if (group.empty() || group.size() > 4)
            return false;
        for (char c : group) {
            if (!IsHex(c))
                return false;
        }
        ++*groups;
        if (last)
            return true;
        begin = colon + 1;
    }
}

// Eight groups of one to four hex digits separated by ':', or fewer with one "::" standing for the
// missing zero groups; the last 32 bits may be written as an IPv4 address. No zone.
bool IsIpv6Literal(const std::string& inside)
{
    const size_t gap = inside.find("::");
    int groups = 0;
    if (gap == std::string::npos)
        return CountIpv6Groups(inside, true, &groups) && groups == 8;
    if (inside.find("::", gap + 1) != std::string::npos)
        return false;
    return CountIpv6Groups(inside.substr(0, gap), false, &groups) &&
           CountIpv6Groups(inside.substr(gap + 2), true, &groups) && groups <= 7;
}

// 1 to 65535, decimal digits only.
bool IsPort(const std::string& port)
{
    if (port.empty() || port.size() > 5 || !IsAllDigits(port))
        return false;
    const unsigned long value = std::stoul(port);
    return value >= 1 && value <= 65535;
}

// strnlen, which the C++ standard library does not promise.
size_t BoundedLength(const char* text, size_t limit)
{
    size_t n = 0;
    while (n < limit && text[n])
        ++n;
    return n;
}

bool Fail(std::string* reason, const char* why)
{
    if (reason)
        *reason = why;
    return false;
}
} // namespace

bool WebAddress::IsOpenable(const char* url, std::string* reason)
{
    if (!url)
        return Fail(reason, "no address");
    // The length is known before anything is copied: a huge string costs no more than the limit.
    const size_t length = BoundedLength(url, kMaxLength + 1);
    if (length == 0)
        return Fail(reason, "empty address");
    if (length > kMaxLength)
        return Fail(reason, "address longer than 2048 characters");
    const std::string s(url, length);
    for (size_t i = 0; i < s.size(); ++i) {
        if (!IsAllowedCharacter(s[i]))
            return Fail(reason, "blank, quote, control, non-ASCII or shell character in the address");
        if (s[i] == '%' && (i + 2 >= s.size() || !IsHex(s[i + 1]) || !IsHex(s[i + 2])))
            return Fail(reason, "'%' without two hex digits");
    }
    size_t schemeLength;
    if (StartsWithNoCase(s, "http://"))
        schemeLength = 7;
    else if (StartsWithNoCase(s, "https://"))
        schemeLength = 8;
    else
        return Fail(reason, "not an http:// or https:// address");

    const size_t authorityEnd = s.find_first_of("/?#", schemeLength);
    const std::string authority =
        s.substr(schemeLength, (authorityEnd == std::string::npos ? s.size() : authorityEnd) - schemeLength);
    if (authority.empty())
        return Fail(reason, "no host");
    if (authority.find('@') != std::string::npos)
        return Fail(reason, "user part in the address");

    std::string host;
    std::string rest; // ":port" or empty
    if (authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos || !IsIpv6Literal(authority.substr(1, close - 1)))
            return Fail(reason, "bad IPv6 host");
        host = authority.substr(0, close + 1);
        rest = authority.substr(close + 1);
    } else {
        const size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        rest = colon == std::string::npos ? std::string() : authority.substr(colon);
        if (!IsHostName(host))
            return Fail(reason, "bad host");
    }
    if (!rest.empty() && (rest[0] != ':' || !IsPort(rest.substr(1))))
        return Fail(reason, "bad port");
    return true;
}

std::string WebAddress::ForLog(const char* url)
{
    if (!url)
        return "(null)";
    std::string out;
    for (const char* p = url; *p; ++p) {
        if (out.size() == kMaxLogLength) {
            out += "...";
            break;
        }
        const unsigned char u = static_cast<unsigned char>(*p);
        out += (u < 0x20 || u >= 0x7F) ? '?' : *p;
    }
    return out;
}
