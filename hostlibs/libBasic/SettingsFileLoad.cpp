// Reading the settings file from disk: the Win32 half of SettingsFile; the parsing is in SettingsFile.cpp.
#include "hostlibs/libBasic/SettingsFile.h"

#include <windows.h>

#include <string>

namespace {
// Settings files are a few lines; anything this large is not one.
constexpr DWORD kMaxFileBytes = 1024 * 1024;
// A file that another program rewrites while it is read is read again, this many times in all.
constexpr int kReadAttempts = 4;
constexpr DWORD kChunkBytes = 64 * 1024;

// What identifies one version of the file's contents.
struct FileVersion {
    ULONGLONG size = 0;
    FILETIME written = {};
    FILETIME created = {};
    bool directory = false;
};

bool ReadVersion(HANDLE h, FileVersion* version)
{
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!GetFileInformationByHandle(h, &info))
        return false;
    version->size = (static_cast<ULONGLONG>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    version->written = info.ftLastWriteTime;
    version->created = info.ftCreationTime;
    version->directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return true;
}

bool SameVersion(const FileVersion& a, const FileVersion& b)
{
    return a.size == b.size && CompareFileTime(&a.written, &b.written) == 0 &&
           CompareFileTime(&a.created, &b.created) == 0;
}

enum class Snapshot { Taken, Changed, Failed };

// One read of the whole file through one handle, up to its end rather than to the size seen at the
// start. Taken only when the file is the same version after the read as before it, and the bytes read
// are exactly what that version holds.
Snapshot ReadSnapshot(const wchar_t* path, std::string* bytes, std::string* problem)
{
    // Shared with everything: a program that rewrites or replaces the file is not blocked by the read.
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *problem = "cannot be opened (error " + std::to_string(GetLastError()) + ")";
        return Snapshot::Failed;
    }
    FileVersion before;
    // A device (NUL, COM1), a pipe or a FIFO answers reads, but holds no settings.
    if (GetFileType(h) != FILE_TYPE_DISK || !ReadVersion(h, &before) || before.directory) {
        CloseHandle(h);
        *problem = "is not a regular file";
        return Snapshot::Failed;
    }
    if (before.size > kMaxFileBytes) {
        CloseHandle(h);
        *problem = "is larger than 1 MiB";
        return Snapshot::Failed;
    }
    bytes->clear();
    std::string chunk(kChunkBytes, '\0');
    DWORD error = ERROR_SUCCESS;
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(h, &chunk[0], kChunkBytes, &read, nullptr)) {
            error = GetLastError();
            break;
        }
        if (read == 0)
            break;
        bytes->append(chunk, 0, read);
        if (bytes->size() > kMaxFileBytes)
            break; // grew past any settings file while read: a new version, seen below
    }
    FileVersion after;
    const bool haveAfter = ReadVersion(h, &after);
    CloseHandle(h);
    if (error != ERROR_SUCCESS) {
        *problem = "cannot be read (error " + std::to_string(error) + ")";
        return Snapshot::Failed;
    }
    if (!haveAfter || !SameVersion(before, after) || bytes->size() != before.size)
        return Snapshot::Changed;
    return Snapshot::Taken;
}
} // namespace

SettingsFile SettingsFile::Load(const wchar_t* path)
{
    std::string bytes;
    std::string problem;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        if (attempt > 0)
            SwitchToThread(); // the writer's turn to finish
        switch (ReadSnapshot(path, &bytes, &problem)) {
        case Snapshot::Taken:
            return Parse(bytes);
        case Snapshot::Failed: {
            SettingsFile file;
            file.AddProblem(problem);
            return file;
        }
        case Snapshot::Changed:
            break;
        }
    }
    SettingsFile file;
    file.m_keptChanging = true;
    file.AddProblem("changed each of the " + std::to_string(kReadAttempts) + " times it was read");
    return file;
}
