/*
 * Starts the running executable again, waits without a time limit, then reads and deletes the
 * result file that the child was told to write.
 */
#include "bench/ChildProcess.h"

#include <windows.h>

#include <fstream>
#include <sstream>

bool RunChild(const std::wstring& arguments, const std::wstring& resultFile, std::string& result)
{
    wchar_t self[MAX_PATH];
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " + arguments + L" --result \"" + resultFile + L"\"";

    // The handle must be inheritable, as must the flag to CreateProcessW, for the child to write
    // to NUL.
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE nul = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                               nullptr);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = nul;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command line, so it gets the string's own buffer.
    const BOOL started = ::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                          &startup, &process);
    ::CloseHandle(nul);
    if (!started)
        return false;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);

    // Read whatever the exit code; a missing file gives an empty result.
    std::ifstream in(resultFile.c_str());
    std::stringstream text;
    text << in.rdbuf();
    result = text.str();
    ::DeleteFileW(resultFile.c_str());
    return exitCode == 0;
}
