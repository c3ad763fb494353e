#include "hostlibs/libI18n/MoCatalog.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace {
constexpr uint32_t kMagic = 0x950412deu;
constexpr uint32_t kMagicSwapped = 0xde120495u;
constexpr size_t kHeaderBytes = 28;
constexpr uint32_t kMaxMajorRevision = 1;
// Catalogues of a title bar are small; a file this large is not one of ours.
constexpr DWORD kMaxFileBytes = 16 * 1024 * 1024;

uint32_t ReadWord(const std::string& bytes, size_t at, bool bigEndian)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    if (bigEndian)
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[0]);
}

// The string described by table entry `index`, if it lies inside the file.
bool ReadString(const std::string& bytes, uint32_t table, uint32_t index, bool bigEndian, std::string* out)
{
    const uint64_t entry = uint64_t(table) + uint64_t(index) * 8;
    if (entry + 8 > bytes.size())
        return false;
    const uint32_t length = ReadWord(bytes, static_cast<size_t>(entry), bigEndian);
    const uint32_t offset = ReadWord(bytes, static_cast<size_t>(entry) + 4, bigEndian);
    // The format ends every string with a NUL that the length does not count.
    if (uint64_t(offset) + uint64_t(length) >= bytes.size() || bytes[size_t(offset) + length] != '\0')
        return false;
    out->assign(bytes, offset, length);
    return true;
}

// Plural entries hold their forms separated by NUL; the first is the singular.
std::string FirstForm(const std::string& s) { return s.substr(0, s.find('\0')); }

bool ToWide(const std::string& utf8, std::wstring* out)
{
    out->clear();
    if (utf8.empty())
        return true;
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                      nullptr, 0);
    if (n <= 0)
        return false;
    out->resize(static_cast<size_t>(n));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), &(*out)[0], n);
    return true;
}
} // namespace

MoCatalog::Result MoCatalog::Load(const std::wstring& path, std::string* problem)
{
    m_entries.clear();
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        *problem = "cannot be opened (error " + std::to_string(error) + ")";
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Result::Missing : Result::Damaged;
    }
    LARGE_INTEGER size{};
    std::string bytes;
    bool ok = GetFileSizeEx(h, &size) != 0 && size.QuadPart >= 0 && size.QuadPart <= kMaxFileBytes;
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        ok = bytes.empty() || ReadFile(h, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) != 0;
        bytes.resize(read);
    }
    CloseHandle(h);
    if (!ok) {
        *problem = "cannot be read or is larger than 16 MiB";
        return Result::Damaged;
    }
    return Parse(bytes, problem);
}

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

    std::map<std::string, std::wstring> entries;
    int badEntries = 0;
    for (uint32_t i = 0; i < count; ++i) {
        std::string original;
        std::string translation;
        if (!ReadString(bytes, originals, i, bigEndian, &original) ||
            !ReadString(bytes, translations, i, bigEndian, &translation)) {
            *problem = "string " + std::to_string(i) + " outside the file";
            return Result::Damaged;
        }
        const std::string msgid = FirstForm(original);
        const std::string msgstr = FirstForm(translation);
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
