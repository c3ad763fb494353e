#pragma once
// A host program started and left running while a test drives it with real key presses, and what its
// user-interface thread shows: its main window and where the keyboard focus is. The process is ended
// when the object goes, if it has not ended itself.
//
//   RunningHost host(exe, {L"--quiet"});
//   HWND main = host.WaitForMainWindow();
//   RunningHost::Press(VK_F6);
//   EXPECT_EQ(5000, host.WaitForFocus(main, 5000));
#include <windows.h>

#include <string>
#include <vector>

class RunningHost {
public:
    // Only a hang waits this long: each wait ends as soon as what it waits for is there.
    static constexpr DWORD kWaitMs = 10000;

    RunningHost(const std::wstring& program, const std::vector<std::wstring>& args,
                const std::wstring& workingFolder = std::wstring());
    ~RunningHost();
    RunningHost(const RunningHost&) = delete;
    RunningHost& operator=(const RunningHost&) = delete;

    bool Started() const { return m_started; }
    DWORD ProcessId() const { return m_process.dwProcessId; }
    // The program's visible top-level window that has child windows (the title bar), once it shows.
    HWND WaitForMainWindow() const;
    // Waits until the focus is on the control of `id` in `main` (0: on `main` itself); returns the ID
    // of the control that has it then (0: `main`, -1: none of these).
    int WaitForFocus(HWND main, int id) const;
    bool WaitForExit(DWORD& exitCode) const;

    // A key pressed and released through the system's input queue (Shift held around it if asked).
    static void Press(WORD key, bool shift = false);

private:
    HWND Focus(HWND main) const;

    bool m_started = false;
    PROCESS_INFORMATION m_process = {};
};
