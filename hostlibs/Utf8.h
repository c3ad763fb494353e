#pragma once
// Strict UTF-8 as the host libraries read it (settings files, catalogues): no overlong forms, no
// surrogates, nothing above U+10FFFF. Plain C++, so the parsers also build natively for fuzzing.
#include <cstdint>
#include <string>

// Calls `codePoint(cp)` for each code point of `text` in order; false at the first malformed sequence.
template <typename CodePointSink>
bool DecodeUtf8(const std::string& text, CodePointSink codePoint)
{
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            codePoint(static_cast<uint32_t>(c));
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (text.size() - i <= extra)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        codePoint(cp);
        i += extra + 1;
    }
    return true;
}
