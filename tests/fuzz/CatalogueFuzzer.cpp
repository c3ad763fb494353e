// Fuzz target: the .mo catalogue parser on arbitrary bytes. Besides the sanitizers' checks, every
// catalogue that loads must answer lookups, and the work of one parse is bounded by the input's size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hostlibs/libI18n/MoCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MoCatalog catalog;
    std::string problem;
    const MoCatalog::Result result = catalog.Parse(bytes, &problem);
    if (result == MoCatalog::Result::Damaged && problem.empty())
        std::abort(); // a refusal always says why
    // Each entry takes at least two NUL-terminated strings of the file.
    if (catalog.Size() > size / 2)
        std::abort();
    for (const char* key : {"settings", "My Device", "", "Product"}) {
        if (const std::wstring* found = catalog.Find(key)) {
            if (found->empty())
                std::abort(); // empty translations are "not translated"
        }
    }
    return 0;
}
