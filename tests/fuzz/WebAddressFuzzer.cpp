// Fuzz target: the web-address check that stands between configuration and the shell. Whatever it
// accepts must be a short, printable http(s) address without the characters that mean something to a
// shell; the log form must stay printable and short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "hostlibs/libBasic/WebAddress.h"

namespace {
// The scheme as the standard library's case-blind regular expression sees it: an oracle of its own,
// not the check's helper.
const std::regex kScheme("^(https?)://", std::regex::icase);

size_t SchemeLength(const std::string& s)
{
    std::smatch match;
    return std::regex_search(s, match, kScheme) ? static_cast<size_t>(match.length(0)) : 0;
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
        const size_t schemeLength = SchemeLength(checked);
        if (schemeLength == 0)
            std::abort();
        for (char c : checked) {
            const unsigned char u = static_cast<unsigned char>(c);
            if (u <= 0x20 || u >= 0x7F || std::strchr("\"'`\\^|<>{}", c))
                std::abort();
        }
        // No user part: an '@' only after the host.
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
