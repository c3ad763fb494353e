// Both examples, built against the installed package, give the keyboard back where it was when their
// window comes back from a minimise: real key presses take the focus into the bar and on to the minimise
// button and press it, the window is restored as the taskbar restores it, and the focus is read from the
// example's thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "HostProcess.h"
#include "RunningHost.h"
#include "tests/support/CaptionButtonRows.h"

namespace {

bool WaitUntil(bool (*done)(HWND), HWND window)
{
    for (DWORD waited = 0; waited < RunningHost::kWaitMs; waited += 20) {
        if (done(window))
            return true;
        ::Sleep(20);
    }
    return done(window);
}

bool Minimised(HWND window) { return ::IsIconic(window) != FALSE; }
// Without making it so: a test's activation would race the example's own.
bool InFront(HWND window) { return ::GetForegroundWindow() == window; }
bool Foreground(HWND window)
{
    if (::GetForegroundWindow() != window)
        ::SetForegroundWindow(window);
    return ::GetForegroundWindow() == window;
}

void ExpectFocusBackAfterAMinimise(const std::wstring& folder, const std::wstring& exe)
{
    ASSERT_TRUE(HostProcess::FileExists(folder + L"\\" + exe)) << "built by Package.InstallZipAndBuildTheMinimalHost";
    RunningHost host(folder + L"\\" + exe, {}, folder);
    ASSERT_TRUE(host.Started());
    const HWND main = host.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil(&Foreground, main));
    RunningHost::Press(VK_F6);
    ASSERT_EQ(5000, host.WaitForFocus(main, 5000)) << "F6 into the bar";
    for (int stop = 0; stop <= testsupport::ShownCaptionButtonPlace(LIBTITLE_ID_BUTTON_MIN); ++stop)
        RunningHost::Press(VK_TAB);
    ASSERT_EQ(5050, host.WaitForFocus(main, 5050)) << "on to minimise";
    RunningHost::Press(VK_RETURN);
    ASSERT_TRUE(WaitUntil(&Minimised, main));
    ::SendMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0); // as the taskbar restores it
    ASSERT_TRUE(WaitUntil(&InFront, main)) << "the restored window is active";
    EXPECT_EQ(5050, host.WaitForFocus(main, 5050)) << "the focus is where it was before the minimise";
}

TEST(ExampleFocus, TheMinimalHostGivesTheFocusBackAfterAMinimise)
{
    ExpectFocusBackAfterAMinimise(HostProcess::ExeFolder() + L"\\..\\package-test\\example", L"minimal-host.exe");
}

TEST(ExampleFocus, TheCHostGivesTheFocusBackAfterAMinimise)
{
    ExpectFocusBackAfterAMinimise(HostProcess::ExeFolder() + L"\\..\\package-test\\c-host", L"c-host.exe");
}

} // namespace
