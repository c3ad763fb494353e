// Notification reflection: what a child control causes at its parent comes back to the control
// as OCM_BASE + message, and the control's answer is the parent's.
#include "tests/support/TestWindow.h"

#include "winframe/CWindowImpl.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

using testsupport::TestWindow;

namespace {

// Sends notifications to a parent whose map only reflects, then checks both ends: the answer the
// parent gives and the record its child control kept. Messages enter by SendMessage, which can
// fall through to the default procedure, and directly through ProcessWindowMessage, whose return
// value tells handled from unhandled. The fixture's control is used for both, so its record has to
// be emptied before each case is counted.
constexpr int kControlId = 77;
// Neither 0 nor TRUE, so a result equal to it points to OnReflected and not to some default
// answer.
constexpr LRESULT kControlAnswer = 0x5150;

// For messages that carry a structure, lParam is the sender's pointer: good for comparing, but not
// to be followed after the sending test has returned.
struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A child control that answers every reflected message.
class ControlWindow : public ATL::CWindowImpl<ControlWindow> {
public:
    std::vector<Received> received;
    // The range takes in each message below WM_USER once shifted: WM_DRAWITEM, 0x2B, arrives as
    // OCM_BASE + 0x2B.
    BEGIN_MSG_MAP_EX(ControlWindow)
        MESSAGE_RANGE_HANDLER(ATL::OCM_BASE, ATL::OCM_BASE + WM_USER - 1, OnReflected)
    END_MSG_MAP()

private:
    // Leaves the handled flag alone, so the answer stands as the result of the reflected message.
    LRESULT OnReflected(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        received.push_back({message, wParam, lParam});
        return kControlAnswer;
    }
};

class ParentWindow : public ATL::CWindowImpl<ParentWindow> {
public:
    BEGIN_MSG_MAP_EX(ParentWindow)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
};

class ReflectionTest : public ::testing::Test {
protected:
    // A fatal assertion here makes the test body be skipped, so the tests can rely on both windows
    // existing.
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.Create(m_host));
        RECT rect = {0, 0, 50, 20};
        ASSERT_TRUE(m_control.Create(m_parent, rect, nullptr, 0, 0, kControlId));
        m_control.received.clear(); // creation's WM_PARENTNOTIFY, checked on its own
    }

    // Declared from the outside in: destruction runs in reverse, so the control goes first and the
    // host last.
    TestWindow m_host;
    ParentWindow m_parent;
    ControlWindow m_control;
};

struct MessageCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

} // namespace

TEST_F(ReflectionTest, MessagesFromAChildComeBackToItAndItsAnswerIsReturned)
{
    const HWND control = m_control;
    NMHDR notify = {control, kControlId, static_cast<UINT>(NM_CLICK)};
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = kControlId;
    draw.hwndItem = control;
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = kControlId; // found by ID: the structure has no window
    COMPAREITEMSTRUCT compare = {};
    compare.CtlType = ODT_LISTBOX;
    compare.CtlID = kControlId;
    compare.hwndItem = control;
    DELETEITEMSTRUCT remove = {};
    remove.CtlType = ODT_LISTBOX;
    remove.CtlID = kControlId;
    remove.hwndItem = control;
    const HDC dc = ::GetDC(m_parent);
    const auto window = reinterpret_cast<LPARAM>(control);
    // The cases name the control in different ways: by window handle in lParam, by a handle inside
    // the structure, or by ID alone. The parent notice packs the event in the low word and the ID
    // in the high word, so destroying control 77 gives 0x004D0002.
    const MessageCase cases[] = {
        {"WM_COMMAND", WM_COMMAND, MAKEWPARAM(kControlId, BN_CLICKED), window},
        {"WM_NOTIFY", WM_NOTIFY, kControlId, reinterpret_cast<LPARAM>(&notify)},
        {"WM_DRAWITEM", WM_DRAWITEM, kControlId, reinterpret_cast<LPARAM>(&draw)},
        {"WM_MEASUREITEM", WM_MEASUREITEM, kControlId, reinterpret_cast<LPARAM>(&measure)},
        {"WM_COMPAREITEM", WM_COMPAREITEM, kControlId, reinterpret_cast<LPARAM>(&compare)},
        {"WM_DELETEITEM", WM_DELETEITEM, kControlId, reinterpret_cast<LPARAM>(&remove)},
        {"WM_CTLCOLORSTATIC", WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), window},
        {"WM_CTLCOLORBTN", WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), window},
        {"WM_HSCROLL", WM_HSCROLL, SB_LINEDOWN, window},
        {"WM_VSCROLL", WM_VSCROLL, SB_PAGEUP, window},
        {"WM_PARENTNOTIFY destroy", WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, kControlId), window},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The direct call at the end of the previous round left a record of its own, which would
        // break the count of one.
        m_control.received.clear();
        EXPECT_EQ(m_parent.SendMessage(c.message, c.wParam, c.lParam), kControlAnswer);
        // Fatal, because the next lines index the first element.
        ASSERT_EQ(m_control.received.size(), 1u);
        EXPECT_EQ(m_control.received[0].message, ATL::OCM_BASE + c.message);
        EXPECT_EQ(m_control.received[0].wParam, c.wParam);
        EXPECT_EQ(m_control.received[0].lParam, c.lParam);

        LRESULT result = 0;
        // The same message again without the default procedure: this shows that the map itself
        // claims it and fills in the result.
        EXPECT_TRUE(m_parent.ProcessWindowMessage(m_parent, c.message, c.wParam, c.lParam, result, 0));
        EXPECT_EQ(result, kControlAnswer);
    }
    ::ReleaseDC(m_parent, dc);
}

TEST_F(ReflectionTest, ChildCreationNoticeIsReflected)
{
    // A fresh control starts with an empty record, so what is counted is just the notice its own
    // creation sends, which is reflected before Create returns.
    ControlWindow second;
    ASSERT_TRUE(second.Create(m_parent, nullptr, nullptr, 0, 0, kControlId + 1));
    ASSERT_EQ(second.received.size(), 1u);
    EXPECT_EQ(second.received[0].message, ATL::OCM_PARENTNOTIFY);
    EXPECT_EQ(LOWORD(second.received[0].wParam), WM_CREATE);
    EXPECT_EQ(second.received[0].lParam, reinterpret_cast<LPARAM>(second.m_hWnd));
}

TEST_F(ReflectionTest, MessagesWithoutAChildAreNotHandled)
{
    ControlWindow gone;
    // The handle is kept from before the destruction, so that a command can later name a window
    // that no longer exists.
    const HWND goneWindow = gone.Create(m_parent, nullptr, nullptr, 0, 0, kControlId + 2);
    ASSERT_TRUE(goneWindow);
    gone.DestroyWindow();

    DRAWITEMSTRUCT menuDraw = {};
    menuDraw.CtlType = ODT_MENU; // menus: wParam 0 and CtlID 0; hwndItem is the menu handle
    // No window owns this menu, so the test destroys it itself at the end.
    menuDraw.hwndItem = reinterpret_cast<HWND>(::CreatePopupMenu());
    MEASUREITEMSTRUCT menuMeasure = {};
    menuMeasure.CtlType = ODT_MENU;
    // Carries the ID of a live control but a null item window. It must stay unhandled: unlike
    // measuring, drawing is not matched by ID.
    DRAWITEMSTRUCT noWindow = {};
    noWindow.CtlType = ODT_BUTTON;
    noWindow.CtlID = kControlId;
    const auto control = reinterpret_cast<LPARAM>(m_control.m_hWnd);
    // Several cases use the live control's ID 77 on purpose. A command with lParam 0 comes from a
    // menu or accelerator, so an equal ID must not lead to the control. The last two pass a valid
    // control handle, yet their message numbers are not notifications.
    const MessageCase cases[] = {
        {"WM_COMMAND from a menu", WM_COMMAND, MAKEWPARAM(kControlId, 0), 0},
        {"WM_COMMAND from an accelerator", WM_COMMAND, MAKEWPARAM(kControlId, 1), 0},
        {"WM_COMMAND from a destroyed control", WM_COMMAND, MAKEWPARAM(kControlId + 2, 0),
         reinterpret_cast<LPARAM>(goneWindow)},
        {"WM_DRAWITEM for a menu", WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&menuDraw)},
        {"WM_MEASUREITEM for a menu", WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&menuMeasure)},
        {"WM_DRAWITEM without an item window", WM_DRAWITEM, kControlId, reinterpret_cast<LPARAM>(&noWindow)},
        {"WM_NOTIFY without a header", WM_NOTIFY, kControlId, 0},
        {"WM_DRAWITEM without a structure", WM_DRAWITEM, kControlId, 0},
        {"not a notification", WM_APP, kControlId, control},
        {"WM_USER", WM_USER, 0, control},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_control.received.clear();
        LRESULT result = 0;
        EXPECT_FALSE(m_parent.ProcessWindowMessage(m_parent, c.message, c.wParam, c.lParam, result, 0));
        // Compared with the default procedure's own answer, since that may differ from message to
        // message.
        EXPECT_EQ(m_parent.SendMessage(c.message, c.wParam, c.lParam),
                  ::DefWindowProcW(m_parent, c.message, c.wParam, c.lParam));
        EXPECT_TRUE(m_control.received.empty());
    }
    ::DestroyMenu(reinterpret_cast<HMENU>(menuDraw.hwndItem));
}
