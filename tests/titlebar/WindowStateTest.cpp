// The maximise/restore toggle follows a change of the top-level window's maximised state, seen at the next
// LIBTITLE_COMMAND_CHANGE_SIZE, whatever made it (the system menu, Alt+Space, Win+Up, snapping, the host
// itself); otherwise it keeps what its own clicks made it.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "libTitle/libTitle.h"
#include "tests/support/TitlebarFixture.h"

namespace {

using testsupport::MessagePump;

constexpr int kMax = LIBTITLE_ID_BUTTON_MAX;
constexpr int kRestore = LIBTITLE_ID_BUTTON_RESTORE;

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

// Maximising is the host's work: a toggle the host did not carry out (the window stays as it was) is kept
// by the next resize, as in the first release; only a change of the window's own state moves it.
TEST_F(WindowStateTest, AToggleTheHostDidNotCarryOutIsKeptByTheNextResize)
{
    host.ClearReceived();
    ::SendMessageW(bar, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(500, 20));
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET), 1);
    EXPECT_EQ(Toggle(), Shown::Restore);
    Resize();
    EXPECT_EQ(Toggle(), Shown::Restore);
    ::SetWindowPos(parent, nullptr, 0, 0, 1150, 260, SWP_NOMOVE | SWP_NOZORDER);
    Resize();
    EXPECT_EQ(Toggle(), Shown::Restore) << "a resize is no change of state";
}

// Two hosts that answer LIBTITLE_COMMAND_PRESS_MAX_OR_RESET, as hosts do, once the module's send has
// returned: one maximises its window, one emulates maximising by moving it onto the work area (borderless
// hosts do). The toggle's clicks, the bar's double-click and outside changes of the window's state.
class WindowStateHostTest : public WindowStateTest {
protected:
    enum class Way { Maximises, Emulates };

    void SetUp() override
    {
        WindowStateTest::SetUp();
        host.SetAnswer(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET, [this](ModuleCommand&) { ++m_asked; });
    }

    // What the host does for each toggle it was asked for, then its resize on WM_SIZE.
    void HostActs(Way way)
    {
        for (; m_asked > 0; --m_asked) {
            if (way == Way::Maximises) {
                ::ShowWindow(parent, ::IsZoomed(parent) ? SW_RESTORE : SW_MAXIMIZE);
            } else if (!m_emulated) {
                ::GetWindowRect(parent, &m_normal);
                RECT work = {};
                ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
                ::SetWindowPos(parent, nullptr, work.left, work.top, work.right - work.left, work.bottom - work.top,
                               SWP_NOZORDER | SWP_NOACTIVATE);
                m_emulated = true;
            } else {
                ::SetWindowPos(parent, nullptr, m_normal.left, m_normal.top, m_normal.right - m_normal.left,
                               m_normal.bottom - m_normal.top, SWP_NOZORDER | SWP_NOACTIVATE);
                m_emulated = false;
            }
        }
        Resize();
    }

    void ClickToggle()
    {
        const int id = Toggle() == Shown::Restore ? kRestore : kMax;
        ::SendMessageW(strip, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ChildWithId(strip, id)));
    }

    void DoubleClickBar() { ::SendMessageW(bar, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(500, 20)); }

    void Run(Way way)
    {
        struct Step {
            const char* what;
            std::function<void()> act;
            Shown expected;
            bool zoomed; // the window's real state afterwards, for the host that maximises
        };
        const bool real = way == Way::Maximises;
        const Step steps[] = {
            {"the maximise button", [&] { ClickToggle(); }, Shown::Restore, real},
            {"the restore button", [&] { ClickToggle(); }, Shown::Maximise, false},
            {"a double-click on the bar", [&] { DoubleClickBar(); }, Shown::Restore, real},
            {"a second double-click", [&] { DoubleClickBar(); }, Shown::Maximise, false},
            {"maximised from outside (Win+Up)", [&] { ::ShowWindow(parent, SW_MAXIMIZE); }, Shown::Restore, true},
            {"restored from outside", [&] { ::SendMessageW(parent, WM_SYSCOMMAND, SC_RESTORE, 0); }, Shown::Maximise,
             false},
            {"the maximise button again", [&] { ClickToggle(); }, Shown::Restore, real},
        };
        ASSERT_EQ(Toggle(), Shown::Maximise);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.act();
            HostActs(way);
            EXPECT_EQ(Toggle(), step.expected);
            EXPECT_EQ(::IsZoomed(parent) != FALSE, step.zoomed);
        }
    }

    int m_asked = 0;
    bool m_emulated = false;
    RECT m_normal = {};
};

TEST_F(WindowStateHostTest, AHostThatMaximisesSeesTheToggleFollowItsWindow)
{
    Run(Way::Maximises);
}

TEST_F(WindowStateHostTest, AHostThatEmulatesMaximisingKeepsTheToggleOfItsClicks)
{
    Run(Way::Emulates);
}
