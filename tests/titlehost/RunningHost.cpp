/*
 * Starts a program, polls it from outside while a test drives it, and ends it in the destructor.
 * The waits for a window and for the focus look again at short intervals until the state is there
 * or kWaitMs has passed, while the wait for the exit blocks on the process handle. The constructor
 * fills m_started and m_process, which the later calls rely on.
 */
#include "RunningHost.h"

#include "tests/support/KeyInput.h"

namespace {

struct Found {
    DWORD process;
    HWND window;
};

// EnumWindows goes on while this returns TRUE, so FALSE ends the search at the first match.
// Requiring a child window passes over visible windows that are still bare.
BOOL CALLBACK FindMainWindow(HWND window, LPARAM lParam)
{
    auto* found = reinterpret_cast<Found*>(lParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == found->process && ::IsWindowVisible(window) && ::GetWindow(window, GW_CHILD)) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

RunningHost::RunningHost(const std::wstring& program, const std::vector<std::wstring>& args,
                         const std::wstring& workingFolder)
{
    std::wstring commandLine = L"\"" + program + L"\"";
    for (const std::wstring& arg : args)
        commandLine += L" \"" + arg + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    m_started = ::CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                 workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup,
                                 &m_process) != 0;
}

RunningHost::~RunningHost()
{
    if (!m_started)
        return;
    if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(m_process.hProcess, 99);
        ::WaitForSingleObject(m_process.hProcess, kWaitMs);
    }
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
}

HWND RunningHost::WaitForMainWindow() const
{
    for (DWORD waited = 0; m_started && waited < kWaitMs; waited += 20) {
        Found found = {m_process.dwProcessId, nullptr};
        ::EnumWindows(&FindMainWindow, reinterpret_cast<LPARAM>(&found));
        if (found.window)
            return found.window;
        ::Sleep(20);
    }
    return nullptr;
}

HWND RunningHost::Focus(HWND main) const
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(main, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

int RunningHost::WaitForFocus(HWND main, int id) const
{
    HWND focus = nullptr;
    for (DWORD waited = 0; waited < kWaitMs; waited += 10) {
        focus = Focus(main);
        // The main window is ruled out before its ID is read, because GetDlgCtrlID means something
        // only for child windows.
        if (id == 0 ? focus == main : (focus && focus != main && ::GetDlgCtrlID(focus) == id))
            return id;
        ::Sleep(10);
    }
    // On a timeout the last focus seen is reported, so a failing test shows where the keyboard
    // really was.
    if (focus == main)
        return 0;
    return focus && ::IsChild(main, focus) ? ::GetDlgCtrlID(focus) : -1;
}

bool RunningHost::WaitForExit(DWORD& exitCode) const
{
    if (!m_started || ::WaitForSingleObject(m_process.hProcess, kWaitMs) != WAIT_OBJECT_0)
        return false;
    ::GetExitCodeProcess(m_process.hProcess, &exitCode);
    return true;
}

void RunningHost::Press(WORD key, bool shift)
{
    testsupport::PressKey(key, shift);
}
