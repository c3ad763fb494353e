// The title bar from the keyboard, with real key input: LIBTITLE_COMMAND_FOCUS into the bar, Tab and
// Shift+Tab round the tab row and the caption buttons, Esc and F6 back out, Space and Enter pressing the
// focused button, the arrows among the tabs and Space or Enter selecting; the focus cue that only the
// keyboard brings up.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <commctrl.h>

#include "tests/accessibility/AccessibleProbe.h"
#include "tests/support/CaptionButtonRows.h"
#include "tests/accessibility/TitlebarControlsFixture.h"
#include "libTitle/module/ModuleCommand.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/TooltipProbe.h"
#include "tests/support/WindowCapture.h"

namespace {

using testsupport::AccessibleProbe;
using testsupport::MessagePump;
using testsupport::WindowCapture;

class KeyboardTitlebarTest : public testsupport::TitlebarControlsFixture {
protected:
    void SetUp() override
    {
        TitlebarControlsFixture::SetUp();
        images.AddAll(host.Images(), 24, 24);
        parent.Record(WM_SYSCOMMAND, true);
        parent.Record(WM_CLOSE, true);
        if (MirroredParent()) // as a right-to-left host makes its window; the bar inherits it
            ::SetWindowLongW(parent, GWL_EXSTYLE, ::GetWindowLongW(parent, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
        CreateShownBar();
        ::SetForegroundWindow(parent);
        MessagePump::PumpPending();
    }

    virtual bool MirroredParent() const { return false; }

    testsupport::ButtonImages images;
    testsupport::ComApartment com;
};

TEST_F(KeyboardTitlebarTest, TabAndShiftTabGoRoundTheTabRowAndTheVisibleCaptionButtons)
{
    const std::vector<int> shown = testsupport::ShownCaptionButtonIds();
    ASSERT_GE(shown.size(), 3u);
    Focus(shown.front());
    // Left to right, past the hidden restore button, from the last button to the tab row's one stop (the
    // selected tab) and on to the first button.
    std::vector<int> forward(shown.begin() + 1, shown.end());
    forward.push_back(5000);
    forward.push_back(shown.front());
    for (int expected : forward) {
        Press(VK_TAB);
        EXPECT_EQ(expected, FocusedId());
    }
    // Back: the tab row, then the buttons from the last one.
    const std::vector<int> backward = {5000, shown[shown.size() - 1], shown[shown.size() - 2], shown[shown.size() - 3]};
    for (int expected : backward) {
        Press(VK_TAB, true);
        EXPECT_EQ(expected, FocusedId());
    }
    AccessibleProbe last(Control(backward.back()));
    EXPECT_NE(0, last.State() & STATE_SYSTEM_FOCUSED);
    EXPECT_TRUE(host.Received().empty()) << "moving the focus presses nothing";
}

// The tab row is one stop: from either tab Tab leaves the row, and coming back lands on the selected tab.
TEST_F(KeyboardTitlebarTest, TheTabRowIsOneStopThatLandsOnTheSelectedTab)
{
    Focus(5000);
    Press(VK_RIGHT);
    ASSERT_EQ(5001, FocusedId());
    Press(VK_TAB);
    EXPECT_EQ(5054, FocusedId()) << "from the second tab on to the first caption button";
    Press(VK_TAB, true);
    EXPECT_EQ(5000, FocusedId()) << "back to the selected tab, not the one left";
    Press(VK_RIGHT);
    Press(VK_SPACE); // selects "Gearloft"
    Press(VK_TAB, true);
    EXPECT_EQ(5051, FocusedId());
    Press(VK_TAB);
    EXPECT_EQ(5001, FocusedId());
}

// The pane a keyboard user comes from: a focusable child of the host's window below the bar.
class PaneKeyTest : public KeyboardTitlebarTest {
protected:
    void SetUp() override
    {
        KeyboardTitlebarTest::SetUp();
        content = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 100, 200, 24, parent, nullptr,
                                    nullptr, nullptr);
        ASSERT_NE(content, nullptr);
        ::SetFocus(content);
        MessagePump::PumpPending();
        ASSERT_EQ(content, ::GetFocus());
    }

    // The host's command, as a host sends it for its F6.
    int64_t SendFocus()
    {
        const ModuleCommand answer = host.SendToModule(LIBTITLE_COMMAND_FOCUS);
        MessagePump::PumpPending();
        return answer.value;
    }

    HWND content = nullptr;
};

struct LeaveCase {
    const char* name;
    int tabs;       // Tab presses inside the bar before leaving
    WORD key;       // the key that leaves
};

const LeaveCase kLeaves[] = {
    {"EscFromTheTab", 0, VK_ESCAPE},
    {"F6FromTheTab", 0, VK_F6},
    {"EscFromSettings", 3, VK_ESCAPE},
    {"F6FromClose", 6, VK_F6},
};

class PaneKeyLeaveTest : public PaneKeyTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PaneKeyLeaveTest, FocusEntersOnTheSelectedTabAndTheKeyGivesItBack)
{
    const LeaveCase c = GetParam();
    EXPECT_EQ(1, SendFocus());
    EXPECT_EQ(5000, FocusedId());
    for (int i = 0; i < c.tabs; ++i)
        Press(VK_TAB);
    EXPECT_NE(content, ::GetFocus());
    Press(c.key);
    EXPECT_EQ(content, ::GetFocus());
    EXPECT_TRUE(host.Received().empty()) << "moving the focus in and out sends nothing";
}

INSTANTIATE_TEST_SUITE_P(Keys, PaneKeyLeaveTest, ::testing::ValuesIn(kLeaves),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// A host that binds F6 in its message loop sends the command again from inside the bar: that is the
// way back out.
TEST_F(PaneKeyTest, TheCommandFromInsideTheBarGivesTheFocusBack)
{
    EXPECT_EQ(1, SendFocus());
    Press(VK_TAB);
    ASSERT_EQ(5054, FocusedId());
    EXPECT_EQ(1, SendFocus());
    EXPECT_EQ(content, ::GetFocus());
    EXPECT_EQ(1, SendFocus());
    EXPECT_EQ(5000, FocusedId()) << "and in again";
}

TEST_F(PaneKeyTest, FocusEntersOnWhicheverTabIsSelected)
{
    AccessibleProbe gearloft(Control(5001));
    ASSERT_EQ(S_OK, gearloft.DoDefaultAction());
    MessagePump::PumpPending();
    ::SetFocus(content);
    EXPECT_EQ(1, SendFocus());
    EXPECT_EQ(5001, FocusedId());
}

// The window that had the focus went away meanwhile: the top-level window takes it back.
TEST_F(PaneKeyTest, WithoutTheWindowThatHadItTheTopLevelWindowGetsTheFocus)
{
    EXPECT_EQ(1, SendFocus());
    ::DestroyWindow(content);
    content = nullptr;
    Press(VK_ESCAPE);
    EXPECT_EQ(static_cast<HWND>(parent), ::GetFocus());
}

// How assistive technology brings the keyboard into the bar: it gives a control the focus.
TEST_F(KeyboardTitlebarTest, AssistiveTechnologyCanHandTheFocusToAControl)
{
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    AccessibleProbe settings(Control(5052));
    ASSERT_TRUE(settings.Valid());
    EXPECT_EQ(S_OK, settings.Object()->accSelect(SELFLAG_TAKEFOCUS, self));
    MessagePump::PumpPending();
    EXPECT_EQ(5052, FocusedId());
    Press(VK_TAB);
    const int next = testsupport::NextShownCaptionButton(5052);
    EXPECT_EQ(next, FocusedId());
    AccessibleProbe restore(Control(5059));
    EXPECT_EQ(S_FALSE, restore.Object()->accSelect(SELFLAG_TAKEFOCUS, self)) << "hidden";
    EXPECT_EQ(next, FocusedId());
}

TEST_F(KeyboardTitlebarTest, SpaceAndEnterPressTheFocusedButton)
{
    Focus(5050);
    Press(VK_SPACE);
    Press(VK_RETURN);
    const auto minimised = parent.Recorded(WM_SYSCOMMAND);
    ASSERT_EQ(2u, minimised.size());
    EXPECT_EQ(static_cast<WPARAM>(SC_MINIMIZE), minimised[0].wParam);
    EXPECT_EQ(static_cast<WPARAM>(SC_MINIMIZE), minimised[1].wParam);
    Focus(5051);
    Press(VK_RETURN);
    EXPECT_EQ(1u, parent.Recorded(WM_CLOSE).size());
    // Keys that mean nothing to a button do nothing.
    Press('A');
    Press(VK_RIGHT);
    EXPECT_EQ(1u, parent.Recorded(WM_CLOSE).size());
    EXPECT_EQ(5051, FocusedId());
}

TEST_F(KeyboardTitlebarTest, ToggleFromTheKeyboardKeepsTheFocusOnTheToggle)
{
    Focus(5058);
    Press(VK_RETURN);
    EXPECT_EQ(1, host.Count("LIBTITLE_COMMAND_PRESS_MAX_OR_RESET"));
    EXPECT_EQ(5059, FocusedId()) << "restore took the place and the focus of maximise";
    Press(VK_SPACE);
    EXPECT_EQ(2, host.Count("LIBTITLE_COMMAND_PRESS_MAX_OR_RESET"));
    EXPECT_EQ(5058, FocusedId());
}

struct OpeningKey {
    const char* name;
    WORD key;
};

class SettingsKeyTest : public KeyboardTitlebarTest, public ::testing::WithParamInterface<OpeningKey> {};

// The press that opens the menu neither runs nor closes it, whatever the loop translated: the menu is
// still there to choose from when it goes idle.
TEST_P(SettingsKeyTest, TheKeyThatOpensTheMenuLeavesItOpen)
{
    host.Urls()["url:help"] = "https://example.com/help";
    Focus(5052);
    MenuDriver driver(strip, MenuDriver::Choose(1));
    Press(GetParam().key);
    MessagePump::PumpUntil([&] { return host.Count("LIBPLATFORM_COMMAND_FIND_URL") > 0; }, 2000);
    EXPECT_TRUE(driver.Idled()) << "the menu closed before it could be used";
    EXPECT_FALSE(driver.TimedOut());
    const auto lookups = host.RecordsOf("LIBPLATFORM_COMMAND_FIND_URL");
    ASSERT_EQ(1u, lookups.size()) << "the first entry, chosen in the open menu";
    EXPECT_EQ("url:help", lookups[0].key);
}

INSTANTIATE_TEST_SUITE_P(Keys, SettingsKeyTest,
                         ::testing::Values(OpeningKey{"Enter", VK_RETURN}, OpeningKey{"Space", VK_SPACE}),
                         [](const ::testing::TestParamInfo<OpeningKey>& info) { return std::string(info.param.name); });

struct FocusEvent {
    HWND window;
    LONG object;
    LONG child;
};
std::vector<FocusEvent> g_focusEvents;
constexpr LONG kMarkerChild = 0x7A11; // an event of the test's own, to know all earlier ones arrived

void CALLBACK RecordFocusEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    g_focusEvents.push_back(FocusEvent{window, object, child});
}

// A screen reader hears one thing when the toggle swaps: the button that took the focus, by its name.
TEST_F(KeyboardTitlebarTest, MaximiseAndRestoreFromTheKeyboardRaiseOneFocusEventOnANamedButton)
{
    Focus(5058);
    const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &RecordFocusEvent,
                                                 ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    struct Step {
        int pressed;
        int focused;
        const wchar_t* name;
    };
    for (const Step& step : {Step{5058, 5059, L"Restore"}, Step{5059, 5058, L"Maximize"}}) {
        SCOPED_TRACE(step.pressed);
        MessagePump::PumpPending();
        g_focusEvents.clear();
        Press(VK_RETURN);
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, parent, OBJID_CLIENT, kMarkerChild);
        MessagePump::PumpUntil([] { return !g_focusEvents.empty() && g_focusEvents.back().child == kMarkerChild; },
                               2000);
        ASSERT_FALSE(g_focusEvents.empty());
        ASSERT_EQ(kMarkerChild, g_focusEvents.back().child);
        g_focusEvents.pop_back();
        ASSERT_EQ(1u, g_focusEvents.size()) << "focus went elsewhere first";
        EXPECT_EQ(Control(step.focused), g_focusEvents[0].window);
        IAccessible* object = nullptr;
        VARIANT child;
        ::VariantInit(&child);
        ASSERT_EQ(S_OK, ::AccessibleObjectFromEvent(g_focusEvents[0].window, g_focusEvents[0].object,
                                                    g_focusEvents[0].child, &object, &child));
        BSTR name = nullptr;
        EXPECT_EQ(S_OK, object->get_accName(child, &name));
        EXPECT_EQ(std::wstring(step.name), std::wstring(name ? name : L""));
        ::SysFreeString(name);
        object->Release();
    }
    ::UnhookWinEvent(hook);
}

TEST_F(KeyboardTitlebarTest, ArrowsMoveAmongTheTabsAndSpaceOrEnterSelects)
{
    Focus(5000);
    Press(VK_RIGHT);
    EXPECT_EQ(5001, FocusedId());
    Press(VK_RIGHT);
    EXPECT_EQ(5001, FocusedId()) << "no tab further right";
    EXPECT_EQ(0, host.Count("LIBTITLE_COMMAND_CHANGE_TYPE")) << "moving does not select";
    Press(VK_SPACE);
    auto changes = host.RecordsOf("LIBTITLE_COMMAND_CHANGE_TYPE");
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ(1, changes[0].Record().value);
    Press(VK_LEFT);
    EXPECT_EQ(5000, FocusedId());
    Press(VK_RETURN);
    changes = host.RecordsOf("LIBTITLE_COMMAND_CHANGE_TYPE");
    ASSERT_EQ(2u, changes.size());
    EXPECT_EQ(0, changes[1].Record().value);
    AccessibleProbe myDevice(Control(5000));
    EXPECT_NE(0, myDevice.State() & STATE_SYSTEM_SELECTED);
}

// The control's pixels as they are on screen now.
WindowCapture Shot(HWND control)
{
    ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    MessagePump::PumpPending();
    return WindowCapture(control);
}

bool SamePixels(const WindowCapture& a, const WindowCapture& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

TEST_F(KeyboardTitlebarTest, OnlyTheKeyboardFocusShowsACue)
{
    for (int id : {5051, 5000}) {
        SCOPED_TRACE(id);
        HWND control = Control(id);
        const WindowCapture before = Shot(control);
        ASSERT_TRUE(before.Valid());
        Focus(id);
        const WindowCapture focused = Shot(control);
        EXPECT_FALSE(SamePixels(before, focused)) << "no focus cue";
        ::SetFocus(parent);
        MessagePump::PumpPending();
        EXPECT_TRUE(SamePixels(before, Shot(control))) << "the cue stayed after the focus left";
    }
    // A mouse click neither takes the focus nor leaves a cue.
    HWND close = Control(5051);
    const WindowCapture before = Shot(close);
    ::SendMessageW(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageW(close, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    ::SendMessageW(close, WM_MOUSELEAVE, 0, 0);
    MessagePump::PumpPending();
    EXPECT_EQ(1u, parent.Recorded(WM_CLOSE).size());
    EXPECT_NE(close, ::GetFocus());
    EXPECT_TRUE(SamePixels(before, Shot(close)));
}

} // namespace

// The same bar under a mirrored parent (WS_EX_LAYOUTRTL, inherited by the bar and every control).
class RightToLeftKeyboardTest : public KeyboardTitlebarTest {
protected:
    bool MirroredParent() const override { return true; }
};

// "My Device" shows at the right, "Gearloft" left of it: the left arrow goes to "Gearloft".
TEST_F(RightToLeftKeyboardTest, ArrowsAmongTheTabsFollowWhatTheScreenShows)
{
    ASSERT_NE(0, ::GetWindowLongW(Control(5000), GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    Focus(5000);
    Press(VK_LEFT);
    EXPECT_EQ(5001, FocusedId());
    Press(VK_LEFT);
    EXPECT_EQ(5001, FocusedId()) << "no tab further left";
    Press(VK_RIGHT);
    EXPECT_EQ(5000, FocusedId());
    Press(VK_RIGHT);
    EXPECT_EQ(5000, FocusedId()) << "no tab further right";
    Press(VK_UP);
    EXPECT_EQ(5001, FocusedId()) << "up goes the way left does";
}

TEST_F(RightToLeftKeyboardTest, TabStillGoesAmongTheCaptionButtons)
{
    Focus(5054);
    Press(VK_TAB);
    EXPECT_EQ(5055, FocusedId());
    Press(VK_TAB, true);
    EXPECT_EQ(5054, FocusedId());
}

// What a screen reader reads for a location is where the control shows: its window on the screen, in the
// mirrored order (close leftmost, "My Device" rightmost).
TEST_F(RightToLeftKeyboardTest, AccessibleLocationsAreWhereTheControlsShow)
{
    std::vector<std::pair<long, int>> lefts; // screen left, control ID, of the visible controls
    for (const testsupport::NamedControl& c : testsupport::kNamedControls) {
        SCOPED_TRACE(c.id);
        const HWND control = Control(c);
        ASSERT_NE(control, nullptr);
        AccessibleProbe probe(control);
        ASSERT_TRUE(probe.Valid());
        long left = 0, top = 0, width = 0, height = 0;
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        ASSERT_EQ(S_OK, probe.Object()->accLocation(&left, &top, &width, &height, self));
        RECT window = {};
        ::GetWindowRect(control, &window);
        EXPECT_EQ(left, window.left);
        EXPECT_EQ(top, window.top);
        EXPECT_EQ(width, window.right - window.left);
        EXPECT_EQ(height, window.bottom - window.top);
        if (!::IsWindowVisible(control))
            continue;
        VARIANT hit;
        ::VariantInit(&hit);
        ASSERT_EQ(S_OK, probe.Object()->accHitTest(left + width / 2, top + height / 2, &hit));
        EXPECT_EQ(VT_I4, hit.vt);
        EXPECT_EQ(CHILDID_SELF, hit.lVal);
        lefts.emplace_back(left, c.id);
    }
    std::sort(lefts.begin(), lefts.end());
    std::vector<int> order;
    for (const auto& entry : lefts)
        order.push_back(entry.second);
    EXPECT_EQ(order, (std::vector<int>{5051, 5058, 5050, 5052, 5055, 5054, 5001, 5000}));
}

// A button's tooltip is a popup of its own, which inherits no layout: in a mirrored bar it is made
// mirrored and its tool reads right to left; left to right it stays as it was.
void ExpectTooltipDirection(HWND strip, bool rightToLeft)
{
    for (int id : {5054, 5055, 5052}) {
        SCOPED_TRACE(id);
        const HWND button = ::GetDlgItem(strip, id);
        const HWND tooltip = testsupport::TooltipProbe::Find(button);
        ASSERT_NE(tooltip, nullptr);
        EXPECT_EQ(rightToLeft, (::GetWindowLongW(tooltip, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0);
        TOOLINFOW tool = {};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = button;
        tool.uId = reinterpret_cast<UINT_PTR>(button);
        ASSERT_TRUE(::SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
        EXPECT_EQ(rightToLeft, (tool.uFlags & TTF_RTLREADING) != 0);
    }
}

TEST_F(RightToLeftKeyboardTest, TooltipsAreMirroredAndReadRightToLeft)
{
    ExpectTooltipDirection(strip, true);
}

TEST_F(KeyboardTitlebarTest, TooltipsOfALeftToRightBarAreNotMirrored)
{
    ExpectTooltipDirection(strip, false);
}
