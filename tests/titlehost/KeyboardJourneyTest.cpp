// The reference host used from the keyboard alone, as a person without a mouse uses it: F6 into the title
// bar, the arrows and Space among the tabs, Tab and Shift+Tab round the caption buttons, Enter and Space
// pressing them, the settings menu opened with Enter and an item chosen by its first letter, Esc and F6
// back out, and Close at the end. Real key presses go to TitleHost.exe; where the focus is, is read from
// its thread; what the keys did is read from its protocol trace.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostProcess.h"
#include "RunningHost.h"
#include "tests/accessibility/ListenerProcess.h"

namespace {

std::wstring HostExe() { return HostProcess::ExeFolder() + L"\\TitleHost.exe"; }

// Waits until the trace holds `text` `count` times.
bool WaitForTrace(const std::wstring& trace, const std::string& text, int count = 1)
{
    for (DWORD waited = 0; waited < RunningHost::kWaitMs; waited += 20) {
        const std::string now = HostProcess::ReadFile(trace);
        int seen = 0;
        for (size_t at = now.find(text); at != std::string::npos; at = now.find(text, at + 1))
            ++seen;
        if (seen >= count)
            return true;
        ::Sleep(20);
    }
    return false;
}

// The module's answer to the host's F6: carried out.
constexpr const char* kFocusAnswered = "module answers LIBTITLE_COMMAND_FOCUS kind=0 arg=0 value=1";

struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchControl(HWND window, LPARAM search)
{
    auto* wanted = reinterpret_cast<ControlSearch*>(search);
    if (::GetDlgCtrlID(window) != wanted->id)
        return TRUE;
    wanted->found = window;
    return FALSE;
}

// The window of control `id` anywhere inside `main` (the bar's tabs, the strip's buttons).
HWND FindControl(HWND main, int id)
{
    ControlSearch search = {id, nullptr};
    ::EnumChildWindows(main, &MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The focus event a screen reader in another process hears last, once one on control `id` came: that
// control, by its name. A focus event that lands elsewhere after it (the main window keeping the focus
// after a dialog or a restore) would be what it reads out instead.
void ExpectFocusHeard(testsupport::ListenerProcess& listener, HWND main, int id, const wchar_t* name)
{
    SCOPED_TRACE(id);
    const HWND control = FindControl(main, id);
    ASSERT_NE(control, nullptr);
    std::vector<testsupport::HeardEvent> heard =
        listener.HeardUntil([control](const testsupport::HeardEvent& e) { return e.kind == "focus" && e.window == control; });
    const std::vector<testsupport::HeardEvent> after = listener.Heard();
    heard.insert(heard.end(), after.begin(), after.end());
    const testsupport::HeardEvent* last = nullptr;
    for (const testsupport::HeardEvent& e : heard)
        if (e.kind == "focus")
            last = &e;
    ASSERT_NE(last, nullptr) << listener.Problem();
    EXPECT_EQ(control, last->window) << "the last focus heard is on control " << ::GetDlgCtrlID(last->window);
    EXPECT_EQ(S_OK, last->result);
    EXPECT_EQ(std::wstring(name), last->name);
}

struct Step {
    const char* what;
    WORD key;
    bool shift;
    int focusAfter;         // control ID; 0: the main window
    const char* traceAfter; // a part of one trace line the step adds; null: none
};

TEST(KeyboardJourney, EveryTabButtonAndMenuItemIsReachedOperatedAndLeftFromTheKeyboard)
{
    const std::wstring folder = HostProcess::MakeTempFolder(L"keyboard-journey");
    const std::wstring trace = folder + L"\\trace.txt";
    RunningHost host(HostExe(), {L"--no-browser", L"--quiet", L"--trace", trace, L"--exit-after", L"60000"});
    ASSERT_TRUE(host.Started());
    const HWND main = host.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitForTrace(trace, "LIBTITLE_COMMAND_CHECK_FOR_UPDATE")) << "the host is up";
    // Real key presses go to the foreground window: the host's, before the first one, however late its
    // window was activated.
    for (DWORD waited = 0; ::GetForegroundWindow() != main && waited < RunningHost::kWaitMs; waited += 20) {
        ::SetForegroundWindow(main);
        ::Sleep(20);
    }
    ASSERT_EQ(::GetForegroundWindow(), main) << "the host's window never became the foreground window";

    const Step steps[] = {
        {"F6 into the bar, on the selected tab", VK_F6, false, 5000, kFocusAnswered},
        {"to the second tab", VK_RIGHT, false, 5001, nullptr},
        {"select it", VK_SPACE, false, 5001, "shows Gearloft"},
        {"back to the first", VK_LEFT, false, 5000, nullptr},
        {"select it", VK_RETURN, false, 5000, "shows My Device"},
        {"out of the row to home", VK_TAB, false, 5054, nullptr},
        {"press home", VK_RETURN, false, 5054, "key=\"url:product\" data=null"},
        {"to help", VK_TAB, false, 5055, nullptr},
        {"press help", VK_SPACE, false, 5055, "key=\"url:help\" data=null"},
        {"to settings", VK_TAB, false, 5052, nullptr},
        {"open the menu, which stays open", VK_RETURN, false, 5052, nullptr},
        {"YouTube by its letter", 'Y', false, 5052, "key=\"url:google\" data=null"},
        {"open it again", VK_SPACE, false, 5052, nullptr},
        {"the first item with the arrow", VK_DOWN, false, 5052, nullptr},
        {"run it", VK_RETURN, false, 5052, "key=\"url:help\" data=null"},
        {"to minimise", VK_TAB, false, 5050, nullptr},
        {"to maximise", VK_TAB, false, 5058, nullptr},
        {"maximise: restore takes the focus", VK_RETURN, false, 5059, "maximise posted"},
        {"restore: maximise takes it back", VK_RETURN, false, 5058, "restore posted"},
        {"to close", VK_TAB, false, 5051, nullptr},
        {"round to the tab row", VK_TAB, false, 5000, nullptr},
        {"Shift+Tab back to close", VK_TAB, true, 5051, nullptr},
        {"Esc out of the bar", VK_ESCAPE, false, 0, nullptr},
        {"F6 in again", VK_F6, false, 5000, kFocusAnswered},
        {"F6 out again", VK_F6, false, 0, kFocusAnswered},
        {"F6 in once more", VK_F6, false, 5000, kFocusAnswered},
        {"Shift+Tab to close", VK_TAB, true, 5051, nullptr},
    };
    std::vector<std::string> traced;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        int times = 1;
        if (step.traceAfter) {
            traced.push_back(step.traceAfter);
            times = 0;
            for (const std::string& earlier : traced)
                times += earlier == step.traceAfter ? 1 : 0;
        }
        RunningHost::Press(step.key, step.shift);
        if (step.traceAfter) {
            EXPECT_TRUE(WaitForTrace(trace, step.traceAfter, times)) << step.traceAfter;
        }
        ASSERT_EQ(step.focusAfter, host.WaitForFocus(main, step.focusAfter));
    }
    // Close, from the keyboard: the host ends as a click would end it.
    RunningHost::Press(VK_RETURN);
    DWORD exitCode = 99;
    ASSERT_TRUE(host.WaitForExit(exitCode));
    EXPECT_EQ(0u, exitCode);
    const std::string all = HostProcess::ReadFile(trace);
    EXPECT_NE(std::string::npos, all.find("open https://")) << "the web pages went to the trace, not a browser";
    if (HasFailure())
        std::printf("%s\n", all.c_str());
}

enum class Foreground { Make, Await, Away };

// Waits until the foreground window is `window`, making it so (Make) or as the host makes it (Await: a
// test's activation would race the host's own), or until it is another window of its thread, a box it
// opened (Away); false on a hang.
bool WaitForForeground(HWND window, Foreground how)
{
    const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
    for (DWORD waited = 0; waited < RunningHost::kWaitMs; waited += 20) {
        const HWND now = ::GetForegroundWindow();
        if (how == Foreground::Away ? now && now != window && ::GetWindowThreadProcessId(now, nullptr) == thread
                                    : now == window)
            return true;
        if (how == Foreground::Make)
            ::SetForegroundWindow(window);
        ::Sleep(20);
    }
    return false;
}

// Where the keyboard was is where it comes back: Esc from the About box (opened from the settings menu by
// its letter) puts it back on the settings button, and restoring the window that the minimise button
// minimised puts it back on that button.
TEST(KeyboardJourney, TheFocusComesBackAfterTheAboutBoxAndAfterAMinimise)
{
    const std::wstring folder = HostProcess::MakeTempFolder(L"keyboard-focus-back");
    const std::wstring trace = folder + L"\\trace.txt";
    RunningHost host(HostExe(), {L"--no-browser", L"--quiet", L"--trace", trace, L"--exit-after", L"60000"});
    ASSERT_TRUE(host.Started());
    const HWND main = host.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitForTrace(trace, "LIBTITLE_COMMAND_CHECK_FOR_UPDATE")) << "the host is up";
    ASSERT_TRUE(WaitForForeground(main, Foreground::Make));
    // A screen reader beside it: what it says is the focus event's object, named, from another process.
    testsupport::ListenerProcess listener(main, host.ProcessId());
    ASSERT_TRUE(listener.Ready()) << listener.Problem();
    RunningHost::Press(VK_F6);
    ASSERT_EQ(5000, host.WaitForFocus(main, 5000));
    ExpectFocusHeard(listener, main, 5000, L"My Device");
    for (int stop = 0; stop < 3; ++stop)
        RunningHost::Press(VK_TAB);
    ASSERT_EQ(5052, host.WaitForFocus(main, 5052)) << "on settings";
    ExpectFocusHeard(listener, main, 5052, L"Settings");
    RunningHost::Press(VK_RETURN);
    RunningHost::Press('A');
    ASSERT_TRUE(WaitForTrace(trace, "LIBTITLE_COMMAND_OPEN_ABOUT")) << "About chosen by its letter";
    ASSERT_TRUE(WaitForForeground(main, Foreground::Away)) << "the About box is in front";
    RunningHost::Press(VK_ESCAPE);
    ASSERT_TRUE(WaitForForeground(main, Foreground::Await));
    EXPECT_EQ(5052, host.WaitForFocus(main, 5052)) << "back on settings after Esc from About";
    ExpectFocusHeard(listener, main, 5052, L"Settings");

    RunningHost::Press(VK_TAB);
    ASSERT_EQ(5050, host.WaitForFocus(main, 5050)) << "on minimise";
    ExpectFocusHeard(listener, main, 5050, L"Minimize");
    RunningHost::Press(VK_RETURN);
    for (DWORD waited = 0; !::IsIconic(main) && waited < RunningHost::kWaitMs; waited += 20)
        ::Sleep(20);
    ASSERT_TRUE(::IsIconic(main));
    ::SendMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0); // as the taskbar restores it
    ASSERT_TRUE(WaitForForeground(main, Foreground::Await));
    EXPECT_EQ(5050, host.WaitForFocus(main, 5050)) << "back on minimise after the window was restored";
    ExpectFocusHeard(listener, main, 5050, L"Minimize");
}

} // namespace
