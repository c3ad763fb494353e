#include "hostlibs/libBasic/WebAddress.h"

#include <cstring>
#include <string>

namespace {
constexpr size_t kMaxLogLength = 200;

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

bool IsHostName(const std::string& host)
{
    bool hasAlnum = false;
    for (char c : host) {
        if (IsAlnum(c))
            hasAlnum = true;
        else if (c != '-' && c != '.' && c != '_')
            return false;
    }
    return hasAlnum;
}

bool IsIpv6Literal(const std::string& inside)
{
    if (inside.empty())
        return false;
    for (char c : inside) {
        if (!IsHex(c) && c != ':' && c != '.')
            return false;
    }
    return true;
}

bool IsPort(const std::string& port)
{
    if (port.empty() || port.size() > 5)
        return false;
    unsigned long value = 0;
    for (char c : port) {
        if (!IsDigit(c))
            return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    return value <= 65535;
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
    const std::string s(url);
    if (s.empty())
        return Fail(reason, "empty address");
    if (s.size() > kMaxLength)
        return Fail(reason, "address longer than 2048 characters");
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
