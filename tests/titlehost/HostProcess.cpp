/*
 * Starts a child program with its output sent into an anonymous pipe, then drains that pipe and
 * checks the process by turns until the program exits or the hang guard ends it. Both jobs run on
 * the calling thread, which works because draining stops as soon as no bytes are waiting. The
 * other functions share no state with a run: they work out folder paths from Windows and read or
 * look up files.
 */
#include "HostProcess.h"

#include <cstdio>

namespace {

std::wstring Quote(const std::wstring& arg)
{
    // An empty argument must be quoted too, or it would vanish between two spaces. A plain one
    // passes unchanged, a b becomes "a b", and say"hi becomes "say\"hi".
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos)
        return arg;
    std::wstring quoted = L"\"";
    for (wchar_t c : arg) {
        if (c == L'"')
            quoted += L'\\';
        quoted += c;
    }
    return quoted + L"\"";
}

void Drain(HANDLE pipe, std::string& output)
{
    DWORD available = 0;
    // Peeking first keeps ReadFile from blocking on an empty pipe, which would stop the caller
    // from ever reaching its hang guard. The peek fails once the pipe is broken, and that ends the
    // loop as well.
    while (::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        char buffer[4096];
        DWORD read = 0;
        if (!::ReadFile(pipe, buffer, available < sizeof(buffer) ? available : sizeof(buffer), &read, nullptr) ||
            read == 0)
            return;
        output.append(buffer, read);
    }
}

} // namespace

HostProcessResult HostProcess::Run(const std::wstring& program, const std::vector<std::wstring>& args,
                                   const std::wstring& workingFolder)
{
    HostProcessResult result;
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return result;
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    std::wstring commandLine = Quote(program);
    for (const std::wstring& arg : args)
        commandLine += L" " + Quote(arg);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command line, so it gets the string's own buffer. Handle
    // inheritance must be on for the child to receive writeEnd.
    result.started = ::CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                      workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &process) != 0;
    ::CloseHandle(writeEnd);
    if (!result.started) {
        ::CloseHandle(readEnd);
        return result;
    }
    const DWORD start = ::GetTickCount();
    for (;;) {
        // Emptied before each wait: a child that fills the pipe blocks in its write and would
        // never exit.
        Drain(readEnd, result.output);
        if (::WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0) {
            result.finished = true;
            break;
        }
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (::GetTickCount() - start > kHangGuardMs) {
            ::TerminateProcess(process.hProcess, 99);
            ::WaitForSingleObject(process.hProcess, 5000);
            break;
        }
    }
    // Picks up what the child wrote between the last drain and its end.
    Drain(readEnd, result.output);
    ::GetExitCodeProcess(process.hProcess, &result.exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(readEnd);
    return result;
}

std::wstring HostProcess::ExeFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/"));
}

std::wstring HostProcess::MakeTempFolder(const std::wstring& tag)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"titlehost-" + tag + L"-" + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

std::string HostProcess::ReadFile(const std::wstring& path)
{
    std::string text;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return text;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        text.append(buffer, read);
    std::fclose(file);
    return text;
}

bool HostProcess::FileExists(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
