#pragma once
// .mo files whose tables are sound in themselves but name the same bytes again and again: every
// original a long string shared by all entries, or a long string's overlapping suffixes. Loaded
// naively, work and memory grow with entries x string size. Entry 0 is a genuine "settings" ->
// "Réglages", so a reader that accepts the file answers it.
#include <cstdint>
#include <string>

enum class HostileKind { SharedOriginal, OverlappingSuffixes };

inline std::string BuildHostileCatalogue(HostileKind kind, size_t fileBytes)
{
    constexpr size_t kHeaderBytes = 28;
    const std::string prefix = std::string("settings") + '\0' + "R\xC3\xA9glages" + '\0';
    const uint32_t kSettingsAt = 0;
    const uint32_t kTranslationAt = 9;
    const uint32_t kTranslationLength = 9;
    // Half the file for the two tables, half for the long string.
    const uint32_t count = static_cast<uint32_t>(fileBytes / 32);
    const uint32_t originals = kHeaderBytes;
    const uint32_t translations = originals + 8 * count;
    const uint32_t strings = translations + 8 * count;
    const uint32_t longAt = strings + static_cast<uint32_t>(prefix.size());
    const uint32_t longLength = static_cast<uint32_t>(fileBytes) - longAt - 1;

    std::string bytes(strings, '\0');
    const auto put = [&bytes](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(0, 0x950412de);
    put(8, count);
    put(12, originals);
    put(16, translations);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = strings + kSettingsAt;
        uint32_t length = 8;
        if (i > 0) {
            const uint32_t skip = kind == HostileKind::OverlappingSuffixes ? i % longLength : 0;
            offset = longAt + skip;
            length = longLength - skip;
        }
        put(originals + 8 * i, length);
        put(originals + 8 * i + 4, offset);
        put(translations + 8 * i, kTranslationLength);
        put(translations + 8 * i + 4, strings + kTranslationAt);
    }
    bytes += prefix;
    for (uint32_t i = 0; i < longLength; ++i)
        bytes += static_cast<char>('a' + i % 26);
    bytes += '\0';
    return bytes;
}
