// The maximise/restore toggle follows the top-level window on each LIBTITLE_COMMAND_CHANGE_SIZE, whatever
// maximised or restored it (the system menu, Alt+Space, Win+Up, snapping, the host itself).
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/TitlebarFixture.h"

namespace {

using testsupport::MessagePump;

constexpr int kMax = 5058;
constexpr int kRestore = 5059;

enum class Shown { Maximise, Restore };

// Keeps a bar and its strip ready in a visible parent, so that each test changes the window's
// state, calls Resize and reads the result through Toggle.
class WindowStateTest : public TitlebarFixture {
protected:
    void SetUp() override
    {
        TitlebarFixture::SetUp();
        // Toggle relies on IsWindowVisible, which is true only if every ancestor is visible too.
        // In a hidden parent neither button would count as shown.
        ShowParent();
        bar = CreateBar();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // handles without checking them.
        ASSERT_NE(bar, nullptr);
        strip = ChildWithId(bar, 0);
        ASSERT_NE(strip, nullptr);
        Resize();
    }

    // What the host does on WM_SIZE.
    void Resize()
    {
        // Messages left over from the state change are handled first, so the client size is read
        // from a settled window.
        MessagePump::PumpPending();
        RECT client = {};
        ::GetClientRect(parent, &client);
        // A minimised window has an empty client area. Its width of 0 is replaced by kBarWidth, so
        // the bar still gets a usable width in that step.
        host.ChangeSize(client.right > 0 ? client.right : kBarWidth);
        MessagePump::PumpPending();
    }

    Shown Toggle() const
    {
        const bool max = ::IsWindowVisible(ChildWithId(strip, kMax)) != FALSE;
        const bool restore = ::IsWindowVisible(ChildWithId(strip, kRestore)) != FALSE;
        // This check does not stop the test. With both buttons showing the result is Restore, with
        // neither it is Maximise, but the failure is already noted.
        EXPECT_NE(max, restore) << "exactly one of the two shows";
        return restore ? Shown::Restore : Shown::Maximise;
    }

    HWND bar = nullptr;
    HWND strip = nullptr;
};

// Takes the path of the system menu: the default window procedure carries out the command before
// SendMessageW returns.
void SysCommand(HWND window, WPARAM command) { ::SendMessageW(window, WM_SYSCOMMAND, command, 0); }

void Placement(HWND window, UINT show)
{
    WINDOWPLACEMENT placement = {};
    // The placement calls need the structure's size in length before they are made.
    placement.length = sizeof(placement);
    ::GetWindowPlacement(window, &placement);
    // Only the show state changes; the normal rectangle just read is written back with it.
    placement.showCmd = show;
    ::SetWindowPlacement(window, &placement);
}

} // namespace

TEST_F(WindowStateTest, TheToggleShowsTheWindowsStateAfterEachResize)
{
    struct Step {
        const char* what;
        void (*act)(HWND);
        Shown expected;
    };
    // The steps share one window and build on each other, so their order matters. SW_RESTORE leads
    // back to maximised only because the step before minimised a maximised window; from the
    // maximised state the same call gives a normal one.
    const Step steps[] = {
        {"ShowWindow maximise", [](HWND w) { ::ShowWindow(w, SW_MAXIMIZE); }, Shown::Restore},
        {"ShowWindow restore", [](HWND w) { ::ShowWindow(w, SW_RESTORE); }, Shown::Maximise},
        {"system menu maximise", [](HWND w) { SysCommand(w, SC_MAXIMIZE); }, Shown::Restore},
        {"minimised from maximised", [](HWND w) { ::ShowWindow(w, SW_MINIMIZE); }, Shown::Restore},
        {"back to maximised", [](HWND w) { ::ShowWindow(w, SW_RESTORE); }, Shown::Restore},
        {"system menu restore", [](HWND w) { SysCommand(w, SC_RESTORE); }, Shown::Maximise},
        {"placement maximised", [](HWND w) { Placement(w, SW_SHOWMAXIMIZED); }, Shown::Restore},
        {"placement normal", [](HWND w) { Placement(w, SW_SHOWNORMAL); }, Shown::Maximise},
        {"resized while normal", [](HWND w) { ::SetWindowPos(w, nullptr, 0, 0, 1100, 300, SWP_NOMOVE | SWP_NOZORDER); },
         Shown::Maximise},
    };
    EXPECT_EQ(Toggle(), Shown::Maximise);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        host.ClearReceived();
        step.act(parent);
        Resize();
        EXPECT_EQ(Toggle(), step.expected);
        EXPECT_EQ(host.Count(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET), 0) << "following the window asks the host nothing";
    }
}

TEST_F(WindowStateTest, AfterAnOutsideMaximiseTheToggleOffersRestore)
{
    ::ShowWindow(parent, SW_MAXIMIZE);
    Resize();
    ASSERT_EQ(Toggle(), Shown::Restore);
    // Pressing it asks the host to restore, and the maximise button takes its place.
    host.ClearReceived();
    ::SendMessageW(strip, WM_COMMAND, MAKEWPARAM(kRestore, BN_CLICKED),
                   reinterpret_cast<LPARAM>(ChildWithId(strip, kRestore)));
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET), 1);
    // The window itself is still maximised here, so the press alone has swapped the buttons, ahead
    // of any resize.
    EXPECT_EQ(Toggle(), Shown::Maximise);
    // The host restores; its resize keeps the maximise button.
    ::ShowWindow(parent, SW_RESTORE);
    Resize();
    EXPECT_EQ(Toggle(), Shown::Maximise);
}

TEST_F(WindowStateTest, AToggleTheHostDidNotCarryOutIsCorrectedByTheNextResize)
{
    // The double-click asks the host; a host that does not maximise leaves the window as it was.
    host.ClearReceived();
    ::SendMessageW(bar, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(500, 20));
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET), 1);
    // The toggle has changed although the window is still in its normal state. The next resize
    // reads the real state and puts the maximise button back.
    EXPECT_EQ(Toggle(), Shown::Restore);
    Resize();
    EXPECT_EQ(Toggle(), Shown::Maximise);
}
