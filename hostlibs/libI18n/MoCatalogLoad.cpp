// Reading a catalogue from disk: the Win32 half of MoCatalog; the parsing is in MoCatalog.cpp.
#include "hostlibs/libI18n/MoCatalog.h"

#include <windows.h>

#include <string>

namespace {
// Catalogues of a title bar are small; a file this large is not one of ours.
constexpr DWORD kMaxFileBytes = 16 * 1024 * 1024;
} // namespace

MoCatalog::Result MoCatalog::Load(const std::wstring& path, std::string* problem)
{
    m_entries.clear();
    // A sync client, an updater or an editor may hold the file open for writing or replace it: sharing
    // everything keeps the catalogue readable beside them.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        *problem = "cannot be opened (error " + std::to_string(error) + ")";
        // Anything but absence may pass (a program that holds the file without sharing closes it).
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Result::Missing : Result::Unavailable;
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
