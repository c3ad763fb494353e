#pragma once
// Runs a program to its end with its standard output and error captured, for tests that start
// TitleHost.exe as a person or a script would.
#include <windows.h>

#include <string>
#include <vector>

struct HostProcessResult {
    bool started = false;
    bool finished = false; // false: killed after the hang guard
    DWORD exitCode = 0;
    std::string output;    // standard output and error, interleaved
};

class HostProcess {
public:
    // Only ends a hung run; nothing is asserted about how long a run takes.
    static constexpr DWORD kHangGuardMs = 60000;

    static HostProcessResult Run(const std::wstring& program, const std::vector<std::wstring>& args,
                                 const std::wstring& workingFolder = std::wstring());

    // Folder of the running test executable (where TitleHost.exe and the DLLs are built).
    static std::wstring ExeFolder();
    // A new empty folder under the temporary folder, named after `tag` and this process.
    static std::wstring MakeTempFolder(const std::wstring& tag);
    // Reads a whole file; empty when it cannot be read.
    static std::string ReadFile(const std::wstring& path);
    static bool FileExists(const std::wstring& path);
};
