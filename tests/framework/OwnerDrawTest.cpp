// The owner-draw mix-in: owner-draw messages reach DrawItem/MeasureItem with the handled flag
// set; a handler that clears it passes the message on to reflection; compare and delete have
// fixed answers. One test runs a real owner-drawn popup menu, whose modal loop dispatches the
// owner-draw messages nested inside the command handler.
#include "tests/support/MessagePump.h"
#include "tests/support/TestWindow.h"

#include "winframe/CMenu.h"
#include "winframe/COwnerDraw.h"
#include "winframe/CWindowImpl.h"

#include <gtest/gtest.h>

#include <vector>

using testsupport::TestWindow;

namespace {

constexpr int kControlId = 41;
constexpr LRESULT kControlAnswer = 0x0D0D;

class ControlWindow : public ATL::CWindowImpl<ControlWindow> {
public:
    std::vector<UINT> received;
    BEGIN_MSG_MAP_EX(ControlWindow)
        MESSAGE_RANGE_HANDLER(ATL::OCM_BASE, ATL::OCM_BASE + WM_USER - 1, OnReflected)
    END_MSG_MAP()

private:
    LRESULT OnReflected(UINT message, WPARAM, LPARAM, BOOL&)
    {
        received.push_back(message);
        return kControlAnswer;
    }
};

// Draws and measures menu items only, like the caption strip; passes everything else on.
class OwnerDrawWindow : public ATL::CWindowImpl<OwnerDrawWindow>, public WTL::COwnerDraw<OwnerDrawWindow> {
public:
    std::vector<const DRAWITEMSTRUCT*> drawn;
    std::vector<const MEASUREITEMSTRUCT*> measured;
    std::vector<BOOL> flagOnEntry;

    BEGIN_MSG_MAP_EX(OwnerDrawWindow)
        CHAIN_MSG_MAP(WTL::COwnerDraw<OwnerDrawWindow>)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    void DrawItem(LPDRAWITEMSTRUCT item)
    {
        flagOnEntry.push_back(IsMsgHandled());
        drawn.push_back(item);
        if (item->CtlType != ODT_MENU)
            SetMsgHandled(FALSE);
    }
    void MeasureItem(LPMEASUREITEMSTRUCT item)
    {
        flagOnEntry.push_back(IsMsgHandled());
        measured.push_back(item);
        if (item->CtlType != ODT_MENU) {
            SetMsgHandled(FALSE);
            return;
        }
        item->itemWidth = 123;
        item->itemHeight = 21;
    }
};

// Keeps the mix-in's own DrawItem and MeasureItem.
class DefaultOwnerDrawWindow : public ATL::CWindowImpl<DefaultOwnerDrawWindow>,
                               public WTL::COwnerDraw<DefaultOwnerDrawWindow> {
public:
    BEGIN_MSG_MAP_EX(DefaultOwnerDrawWindow)
        CHAIN_MSG_MAP(WTL::COwnerDraw<DefaultOwnerDrawWindow>)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
};

template <class Window>
class OwnerDrawFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.Create(m_host));
        ASSERT_TRUE(m_control.Create(m_window, nullptr, nullptr, 0, 0, kControlId));
        m_control.received.clear();
    }
    // Sends the message and checks the map's own verdict on it as well.
    LRESULT Send(UINT message, WPARAM wParam, const void* structure, BOOL expectHandled)
    {
        const auto lParam = reinterpret_cast<LPARAM>(structure);
        LRESULT direct = 0;
        EXPECT_EQ(m_window.ProcessWindowMessage(m_window, message, wParam, lParam, direct, 0), expectHandled);
        return m_window.SendMessage(message, wParam, lParam);
    }

    TestWindow m_host;
    Window m_window;
    ControlWindow m_control;
};

using OwnerDraw = OwnerDrawFixture<OwnerDrawWindow>;
using OwnerDrawDefaults = OwnerDrawFixture<DefaultOwnerDrawWindow>;

DRAWITEMSTRUCT MenuDrawItem()
{
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_MENU;
    item.itemID = 3;
    return item;
}

} // namespace

TEST_F(OwnerDraw, MenuItemsAreDrawnAndMeasuredWithResultTrue)
{
    DRAWITEMSTRUCT draw = MenuDrawItem();
    EXPECT_EQ(Send(WM_DRAWITEM, 0, &draw, TRUE), TRUE);
    ASSERT_EQ(m_window.drawn.size(), 2u); // once directly, once sent
    EXPECT_EQ(m_window.drawn.back(), &draw);

    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    EXPECT_EQ(Send(WM_MEASUREITEM, 0, &measure, TRUE), TRUE);
    ASSERT_EQ(m_window.measured.size(), 2u);
    EXPECT_EQ(measure.itemWidth, 123u);
    EXPECT_EQ(measure.itemHeight, 21u);

    for (BOOL flag : m_window.flagOnEntry)
        EXPECT_TRUE(flag);
    EXPECT_TRUE(m_control.received.empty());
}

TEST_F(OwnerDraw, ClearedFlagPassesTheMessageOnToReflection)
{
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = kControlId;
    draw.hwndItem = m_control;
    EXPECT_EQ(Send(WM_DRAWITEM, kControlId, &draw, TRUE), kControlAnswer);
    EXPECT_EQ(m_window.drawn.size(), 2u);

    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = kControlId;
    EXPECT_EQ(Send(WM_MEASUREITEM, kControlId, &measure, TRUE), kControlAnswer);
    EXPECT_EQ(measure.itemHeight, 0u); // not measured here
    EXPECT_EQ(m_window.measured.size(), 2u);

    const std::vector<UINT> expected = {ATL::OCM_DRAWITEM, ATL::OCM_DRAWITEM, ATL::OCM_MEASUREITEM,
                                        ATL::OCM_MEASUREITEM};
    EXPECT_EQ(m_control.received, expected);
}

TEST_F(OwnerDraw, ClearedFlagWithoutAChildLeavesTheMessageUnhandled)
{
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = kControlId + 5; // no such child
    EXPECT_EQ(Send(WM_DRAWITEM, kControlId + 5, &draw, FALSE), 0);
    EXPECT_EQ(m_window.drawn.size(), 2u);
    EXPECT_TRUE(m_control.received.empty());
}

TEST_F(OwnerDraw, CompareAnswersZeroAndDeleteAnswersTrueWithoutReflection)
{
    COMPAREITEMSTRUCT compare = {};
    compare.CtlType = ODT_LISTBOX;
    compare.CtlID = kControlId;
    compare.hwndItem = m_control; // would be reflected if the mix-in let it through
    compare.itemData1 = 1;
    compare.itemData2 = 2;
    EXPECT_EQ(Send(WM_COMPAREITEM, kControlId, &compare, TRUE), 0);

    DELETEITEMSTRUCT remove = {};
    remove.CtlType = ODT_LISTBOX;
    remove.CtlID = kControlId;
    remove.hwndItem = m_control;
    EXPECT_EQ(Send(WM_DELETEITEM, kControlId, &remove, TRUE), TRUE);

    EXPECT_TRUE(m_control.received.empty());
    EXPECT_TRUE(m_window.drawn.empty());
    EXPECT_TRUE(m_window.measured.empty());
}

TEST_F(OwnerDrawDefaults, DefaultHandlersPassEverythingOn)
{
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = kControlId;
    draw.hwndItem = m_control;
    EXPECT_EQ(Send(WM_DRAWITEM, kControlId, &draw, TRUE), kControlAnswer);

    DRAWITEMSTRUCT menu = MenuDrawItem();
    EXPECT_EQ(Send(WM_DRAWITEM, 0, &menu, FALSE), 0);
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    EXPECT_EQ(Send(WM_MEASUREITEM, 0, &measure, FALSE), 0);

    const std::vector<UINT> expected = {ATL::OCM_DRAWITEM, ATL::OCM_DRAWITEM};
    EXPECT_EQ(m_control.received, expected);
}

namespace {

constexpr int kMenuButtonId = 5052;
constexpr UINT_PTR kWatchdogTimer = 0x4D4E;
constexpr UINT kWatchdogMs = 5000;

void CALLBACK EndMenuWatchdog(HWND, UINT, UINT_PTR, DWORD)
{
    ::EndMenu(); // a test must never hang in the menu loop
}

// Opens an owner-drawn popup menu from a command handler, as the caption strip's settings
// button does, and picks its second item from the menu loop's first idle notice.
class MenuOwnerWindow : public ATL::CWindowImpl<MenuOwnerWindow>, public WTL::COwnerDraw<MenuOwnerWindow> {
public:
    int drawCount = 0;
    int measureCount = 0;
    int idleCount = 0;
    int chosen = -1;
    BOOL flagAfterMenu = FALSE;
    HMENU menuHandle = nullptr;

    BEGIN_MSG_MAP_EX(MenuOwnerWindow)
        COMMAND_ID_HANDLER(kMenuButtonId, OnMenuButton)
        MESSAGE_HANDLER(WM_ENTERIDLE, OnEnterIdle)
        CHAIN_MSG_MAP(WTL::COwnerDraw<MenuOwnerWindow>)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    void DrawItem(LPDRAWITEMSTRUCT item)
    {
        if (item->CtlType != ODT_MENU) {
            SetMsgHandled(FALSE);
            return;
        }
        ++drawCount;
        ::FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    void MeasureItem(LPMEASUREITEMSTRUCT item)
    {
        if (item->CtlType != ODT_MENU) {
            SetMsgHandled(FALSE);
            return;
        }
        ++measureCount;
        item->itemWidth = 80;
        item->itemHeight = 18;
    }

private:
    LRESULT OnMenuButton(WORD, WORD, HWND, BOOL& handled)
    {
        WTL::CMenu menu;
        menu.CreatePopupMenu();
        menuHandle = menu;
        for (UINT id = 1; id <= 3; ++id)
            menu.AppendMenu(MF_OWNERDRAW, id, reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(id)));
        POINT anchor = {20, 20};
        ClientToScreen(&anchor);
        ::SetTimer(m_hWnd, kWatchdogTimer, kWatchdogMs, EndMenuWatchdog);
        chosen = menu.TrackPopupMenu(TPM_RETURNCMD, anchor.x, anchor.y, m_hWnd);
        ::KillTimer(m_hWnd, kWatchdogTimer);
        flagAfterMenu = handled;
        return 42;
    }
    // Nested inside OnMenuButton; clears the flag so the default procedure sees the notice too.
    LRESULT OnEnterIdle(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled)
    {
        handled = FALSE;
        if (wParam == MSGF_MENU && idleCount++ == 0) {
            const HWND menuWindow = reinterpret_cast<HWND>(lParam);
            ::PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
            ::PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
            ::PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
        }
        return 0;
    }
};

} // namespace

TEST(OwnerDrawOnScreen, MenuLoopDispatchesOwnerDrawNestedAndKeepsTheCommandHandled)
{
    TestWindow::Options options;
    options.show = true;
    TestWindow host(options);
    MenuOwnerWindow window;
    RECT rect = {10, 10, 210, 60};
    ASSERT_TRUE(window.Create(host, rect));
    testsupport::MessagePump::PumpPending();

    // lParam 0: were the command's flag lost in the nested dispatch, it would go to reflection,
    // find no child and end in the default procedure's 0.
    EXPECT_EQ(window.SendMessage(WM_COMMAND, MAKEWPARAM(kMenuButtonId, BN_CLICKED), 0), 42);
    EXPECT_EQ(window.chosen, 2);
    EXPECT_EQ(window.measureCount, 3);
    EXPECT_GE(window.drawCount, 3);
    EXPECT_GE(window.idleCount, 1);
    EXPECT_TRUE(window.flagAfterMenu);
    EXPECT_FALSE(::IsMenu(window.menuHandle)); // the scoped menu is gone
}
