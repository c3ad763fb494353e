// Reading the settings file from disk: the Win32 half of SettingsFile; the parsing is in SettingsFile.cpp.
#include "hostlibs/libBasic/SettingsFile.h"

#include <windows.h>

#include <string>

namespace {
// Settings files are a few lines; anything this large is not one.
constexpr DWORD kMaxFileBytes = 1024 * 1024;
} // namespace

SettingsFile SettingsFile::Load(const wchar_t* path)
{
    SettingsFile file;
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        file.AddProblem("cannot be opened (error " + std::to_string(GetLastError()) + ")");
        return file;
    }
    std::string bytes;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(h, &size) != 0;
    if (ok && (size.QuadPart < 0 || size.QuadPart > kMaxFileBytes)) {
        CloseHandle(h);
        file.AddProblem("is larger than 1 MiB");
        return file;
    }
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        ok = bytes.empty() || ReadFile(h, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) != 0;
        bytes.resize(read);
    }
    const DWORD error = GetLastError();
    CloseHandle(h);
    if (!ok) {
        file.AddProblem("cannot be read (error " + std::to_string(error) + ")");
        return file;
    }
    return Parse(bytes);
}
