// Fuzz target: the web-address check that stands between configuration and the shell. Whatever it
// accepts must be a short, printable http(s) address without the characters that mean something to a
// shell; the log form must stay printable and short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hostlibs/libBasic/WebAddress.h"

namespace {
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string url(reinterpret_cast<const char*>(data), size); // ends at the first NUL for the check
    std::string reason;
    const bool accepted = WebAddress::IsOpenable(url.c_str(), &reason);
    const std::string checked(url.c_str());
    if (accepted) {
        if (checked.empty() || checked.size() > WebAddress::kMaxLength)
            std::abort();
        if (!StartsWithNoCase(checked, "http://") && !StartsWithNoCase(checked, "https://"))
            std::abort();
        for (char c : checked) {
            const unsigned char u = static_cast<unsigned char>(c);
            if (u <= 0x20 || u >= 0x7F || std::strchr("\"'`\\^|<>{}", c))
                std::abort();
        }
        // No user part: an '@' only after the host.
        const size_t schemeLength = StartsWithNoCase(checked, "https://") ? 8 : 7;
        if (checked.find('@') < checked.find_first_of("/?#", schemeLength))
            std::abort();
    } else if (reason.empty()) {
        std::abort(); // a refusal always says why
    }
    const std::string logged = WebAddress::ForLog(url.c_str());
    if (logged.size() > 203)
        std::abort();
    for (char c : logged) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F)
            std::abort();
    }
    return 0;
}
