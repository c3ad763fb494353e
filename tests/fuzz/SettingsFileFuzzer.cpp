// Fuzz target: the settings file parser on arbitrary text, and the colour value parser on the same
// bytes. A parse reports problems or colours, never both for one line; every colour is a COLORREF.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hostlibs/libBasic/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SettingsFile file = SettingsFile::Parse(text);
    if (file.ProblemCount() < 0 || (file.ProblemCount() > 0 && file.FirstProblem().empty()))
        std::abort();
    for (const char* name : {"url", "", "other"}) {
        if (const SettingsFile::Colors* colors = file.Store(name)) {
            for (const auto& entry : *colors) {
                if (entry.first.empty() || entry.second > 0xFFFFFFu)
                    std::abort();
            }
        }
    }
    unsigned long color = 0;
    if (SettingsFile::ParseColor(text, &color) && (text.size() != 7 || color > 0xFFFFFFu))
        std::abort();
    return 0;
}
