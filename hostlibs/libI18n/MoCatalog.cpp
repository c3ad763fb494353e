#include "hostlibs/libI18n/MoCatalog.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "hostlibs/Utf8.h"

namespace {
constexpr uint32_t kMagic = 0x950412deu;
constexpr uint32_t kMagicSwapped = 0xde120495u;
constexpr size_t kHeaderBytes = 28;
constexpr uint32_t kMaxMajorRevision = 1;

uint32_t ReadWord(const std::string& bytes, size_t at, bool bigEndian)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    if (bigEndian)
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[0]);
}

// Where one string of a table lies in the file; only described, not yet copied.
struct StringSpan {
    uint32_t offset;
    uint32_t length;
};

// The span of table entry `index`, if the string lies inside the file and ends with the NUL that the
// format puts after every string (and that its length does not count).
bool ReadSpan(const std::string& bytes, uint32_t table, uint32_t index, bool bigEndian, StringSpan* span)
{
    const uint64_t entry = uint64_t(table) + uint64_t(index) * 8;
    if (entry + 8 > bytes.size())
        return false;
    span->length = ReadWord(bytes, static_cast<size_t>(entry), bigEndian);
    span->offset = ReadWord(bytes, static_cast<size_t>(entry) + 4, bigEndian);
    return uint64_t(span->offset) + uint64_t(span->length) < bytes.size() &&
           bytes[size_t(span->offset) + span->length] == '\0';
}

// Plural entries hold their forms separated by NUL; the first is the singular. Only that form is copied.
std::string FirstForm(const std::string& bytes, const StringSpan& span)
{
    const char* begin = bytes.data() + span.offset;
    const void* nul = std::memchr(begin, '\0', span.length);
    const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - begin) : span.length;
    return std::string(begin, length);
}

// UTF-8 to UTF-16 code units.
bool ToWide(const std::string& utf8, std::wstring* out)
{
    out->clear();
    out->reserve(utf8.size());
    return DecodeUtf8(utf8, [out](uint32_t cp) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out->push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
            out->push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out->push_back(static_cast<wchar_t>(cp));
        }
    });
}
} // namespace

MoCatalog::Result MoCatalog::Parse(const std::string& bytes, std::string* problem)
{
    m_entries.clear();
    if (bytes.size() < kHeaderBytes) {
        *problem = "shorter than a .mo header";
        return Result::Damaged;
    }
    bool bigEndian;
    if (ReadWord(bytes, 0, false) == kMagic)
        bigEndian = false;
    else if (ReadWord(bytes, 0, false) == kMagicSwapped)
        bigEndian = true;
    else {
        *problem = "not a .mo file (bad magic number)";
        return Result::Damaged;
    }
    if ((ReadWord(bytes, 4, bigEndian) >> 16) > kMaxMajorRevision) {
        *problem = "unknown .mo revision";
        return Result::Damaged;
    }
    const uint32_t count = ReadWord(bytes, 8, bigEndian);
    const uint32_t originals = ReadWord(bytes, 12, bigEndian);
    const uint32_t translations = ReadWord(bytes, 16, bigEndian);
    if (uint64_t(originals) + uint64_t(count) * 8 > bytes.size() ||
        uint64_t(translations) + uint64_t(count) * 8 > bytes.size()) {
        *problem = "string tables outside the file";
        return Result::Damaged;
    }

    // First only the spans. Strings of a sound catalogue lie apart, each followed by its NUL, so all of
    // them together take no more bytes than the file has; tables that name more share, overlap or
    // alias their strings, and copying them would cost entries x string size in time and memory.
    std::vector<StringSpan> spans(size_t(count) * 2);
    uint64_t named = 0;
    for (uint32_t i = 0; i < count; ++i) {
        StringSpan& original = spans[size_t(i) * 2];
        StringSpan& translation = spans[size_t(i) * 2 + 1];
        if (!ReadSpan(bytes, originals, i, bigEndian, &original) ||
            !ReadSpan(bytes, translations, i, bigEndian, &translation)) {
            *problem = "string " + std::to_string(i) + " outside the file";
            return Result::Damaged;
        }
        named += uint64_t(original.length) + 1 + uint64_t(translation.length) + 1;
    }
    if (named > bytes.size()) {
        *problem = "strings shared or overlapping (the tables name " + std::to_string(named) +
                   " bytes of strings in a file of " + std::to_string(bytes.size()) + ")";
        return Result::Damaged;
    }

    std::map<std::string, std::wstring> entries;
    int badEntries = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string msgid = FirstForm(bytes, spans[size_t(i) * 2]);
        const std::string msgstr = FirstForm(bytes, spans[size_t(i) * 2 + 1]);
        if (msgid.empty() || msgstr.empty())
            continue; // the header entry, or an untranslated one
        std::wstring wideId;
        std::wstring wide;
        if (!ToWide(msgid, &wideId) || !ToWide(msgstr, &wide)) {
            ++badEntries;
            continue;
        }
        entries.emplace(msgid, std::move(wide));
    }
    m_entries.swap(entries);
    if (badEntries > 0) {
        *problem = std::to_string(badEntries) + " entries with invalid UTF-8 skipped";
        return Result::Damaged;
    }
    return Result::Loaded;
}

const std::wstring* MoCatalog::Find(const std::string& msgid) const
{
    const auto it = m_entries.find(msgid);
    return it == m_entries.end() ? nullptr : &it->second;
}
