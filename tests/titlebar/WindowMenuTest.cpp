// The right-click on the bar. Without LIBTITLE_OPTION_WINDOW_MENU it is the host's: WM_CONTEXTMENU reaches
// the host's window and no menu opens. With it the bar opens the top-level window's own window menu, and
// that menu is exactly what Alt+Space shows: the host's greyed, removed and added items as the host left
// them, a class without Close offering none, and WM_INITMENUPOPUP flagged as the window menu.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/RealMouse.h"
#include "tests/support/TitlebarFixture.h"

namespace {

using testsupport::MessagePump;
using testsupport::RealMouse;

constexpr POINT kFreeCaption = {500, 20}; // between the tabs and the strip, in the bar
constexpr UINT kHostItem = 0x7770;        // items a host adds to its window menu
constexpr UINT kHostGreyedItem = 0x7780;

// An open menu's items as the user sees them: the keyboard's highlight is no state of the item.
struct Shown {
    UINT id;
    UINT state;
    bool operator==(const Shown& other) const { return id == other.id && state == other.state; }
};

std::ostream& operator<<(std::ostream& out, const Shown& item)
{
    return out << "{0x" << std::hex << item.id << ", 0x" << item.state << std::dec << "}";
}

std::vector<Shown> ShownItems(const MenuDriver& driver)
{
    std::vector<Shown> items;
    for (const MenuDriver::Item& item : driver.Items())
        items.push_back(Shown{item.id, item.state & ~static_cast<UINT>(MFS_HILITE)});
    return items;
}

// Whether the open menu offered `command` to choose: present and neither greyed nor disabled.
bool Offered(const MenuDriver& driver, UINT command)
{
    for (const MenuDriver::Item& item : driver.Items())
        if (item.id == command)
            return (item.state & (MFS_GRAYED | MFS_DISABLED)) == 0;
    return false;
}

bool Present(const MenuDriver& driver, UINT command)
{
    for (const MenuDriver::Item& item : driver.Items())
        if (item.id == command)
            return true;
    return false;
}

bool GreyedNow(HWND window, UINT command)
{
    const UINT state = ::GetMenuState(::GetSystemMenu(window, FALSE), command, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0;
}

POINT OnScreen(HWND window, POINT point)
{
    ::ClientToScreen(window, &point);
    return point;
}

class WindowMenuTest : public TitlebarFixture {
protected:
    void MakeBar(int64_t options)
    {
        if (options)
            host.SendOptions(options);
        ASSERT_NO_FATAL_FAILURE(MakeShownBar(bar, strip));
        MessagePump::PumpPending();
    }

    // The host's own window menu: Close greyed (it is saving), Size removed, two items of its own.
    void CustomiseWindowMenu()
    {
        HMENU menu = ::GetSystemMenu(parent, FALSE);
        ASSERT_NE(menu, nullptr);
        ::EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        ::DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(menu, MF_STRING, kHostItem, L"Always on top");
        ::AppendMenuW(menu, MF_STRING | MF_GRAYED, kHostGreyedItem, L"Compact view");
    }

    // Alt+Space as the window receives it; returns when the menu has closed.
    void AltSpace() { ::SendMessageW(parent, WM_SYSCHAR, VK_SPACE, MAKELPARAM(1, KF_ALTDOWN)); }

    HWND bar = nullptr;
    HWND strip = nullptr;
};

} // namespace

TEST_F(WindowMenuTest, TheBarShowsWhatAltSpaceShowsWithTheHostsOwnStates)
{
    MakeBar(LIBTITLE_OPTION_WINDOW_MENU);
    CustomiseWindowMenu();
    parent.Record(WM_INITMENUPOPUP);
    struct Case {
        const char* state;
        int show;
    };
    const Case cases[] = {{"normal", 0}, {"maximised", SW_MAXIMIZE}, {"restored", SW_RESTORE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        if (c.show)
            ::ShowWindow(parent, c.show);
        MessagePump::PumpPending();
        parent.ClearRecorded();
        MenuDriver system(parent, MenuDriver::Dismiss());
        AltSpace();
        ASSERT_TRUE(system.Idled()) << "Alt+Space opened no menu";
        MenuDriver fromBar(parent, MenuDriver::Dismiss());
        ::SendMessageW(bar, WM_RBUTTONUP, 0, MAKELPARAM(kFreeCaption.x, kFreeCaption.y));
        ASSERT_TRUE(fromBar.Idled()) << "the bar opened no menu";
        EXPECT_EQ(fromBar.Menu(), system.Menu()) << "the window's own menu";
        EXPECT_EQ(ShownItems(fromBar), ShownItems(system));
        EXPECT_FALSE(Offered(fromBar, SC_CLOSE)) << "the host greyed Close";
        EXPECT_FALSE(Present(fromBar, SC_SIZE)) << "the host removed Size";
        EXPECT_TRUE(Offered(fromBar, kHostItem));
        EXPECT_FALSE(Offered(fromBar, kHostGreyedItem));
        EXPECT_TRUE(GreyedNow(parent, SC_CLOSE)) << "after the menu Close is as the host left it";
        // Both menus told the window it is its window menu.
        const std::vector<testsupport::TestWindow::Message> inits = parent.Recorded(WM_INITMENUPOPUP);
        ASSERT_EQ(inits.size(), 2u);
        for (const testsupport::TestWindow::Message& init : inits) {
            EXPECT_EQ(reinterpret_cast<HMENU>(init.wParam), ::GetSystemMenu(parent, FALSE));
            EXPECT_EQ(HIWORD(init.lParam), TRUE) << "the window-menu flag";
        }
    }
}

TEST_F(WindowMenuTest, ARealRightClickKeepsTheCloseTheHostGreyed)
{
    MakeBar(LIBTITLE_OPTION_WINDOW_MENU);
    ::EnableMenuItem(::GetSystemMenu(parent, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    parent.Record(WM_CONTEXTMENU, true);
    const POINT places[] = {OnScreen(bar, kFreeCaption),
                            OnScreen(strip, POINT{TitlebarFixture::RectInParent(ChildWithId(strip, 5054)).right + 3, 20})};
    for (const POINT& place : places) {
        SCOPED_TRACE(testing::Message() << "at " << place.x << ", " << place.y);
        MenuDriver driver(parent, MenuDriver::Dismiss());
        ASSERT_TRUE(RealMouse::RightClick(place));
        MessagePump::PumpUntil([&] { return driver.Idled(); }, 5000);
        MessagePump::PumpPending();
        ASSERT_TRUE(driver.Idled()) << "no menu opened";
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_TRUE(Present(driver, SC_CLOSE));
        EXPECT_FALSE(Offered(driver, SC_CLOSE)) << "the right-click enabled the Close the host greyed";
        EXPECT_TRUE(GreyedNow(parent, SC_CLOSE));
    }
    EXPECT_TRUE(parent.Recorded(WM_CONTEXTMENU).empty()) << "the bar opened the window menu itself";
    // Alt+Space afterwards still shows it greyed.
    MenuDriver later(parent, MenuDriver::Dismiss());
    AltSpace();
    ASSERT_TRUE(later.Idled());
    EXPECT_FALSE(Offered(later, SC_CLOSE));
}

// A host with a caption menu of its own: it handles WM_CONTEXTMENU and the bar opens nothing.
TEST_F(WindowMenuTest, WithoutTheOptionARealRightClickReachesTheHostAsWM_CONTEXTMENU)
{
    MakeBar(0);
    parent.Record(WM_CONTEXTMENU, true);
    const RECT home = RectInParent(ChildWithId(strip, 5054));
    const struct {
        const char* where;
        POINT point;
    } places[] = {
        {"free caption", OnScreen(bar, kFreeCaption)},
        {"the strip between its buttons", OnScreen(strip, POINT{home.right + 3, 20})},
        {"a tab", OnScreen(ChildWithId(bar, 5000), POINT{4, 4})},
        {"a caption button", OnScreen(ChildWithId(strip, 5051), POINT{4, 4})},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        parent.ClearRecorded();
        MenuDriver driver(parent, MenuDriver::Dismiss());
        ASSERT_TRUE(RealMouse::RightClick(place.point));
        MessagePump::PumpUntil([&] { return !parent.Recorded(WM_CONTEXTMENU).empty(); }, 5000);
        MessagePump::PumpPending();
        EXPECT_FALSE(driver.Idled()) << "a menu opened";
        const std::vector<testsupport::TestWindow::Message> menus = parent.Recorded(WM_CONTEXTMENU);
        ASSERT_EQ(menus.size(), 1u);
        const HWND from = reinterpret_cast<HWND>(menus[0].wParam);
        EXPECT_TRUE(from == bar || ::IsChild(bar, from)) << "wParam names the bar's window that was clicked";
        EXPECT_EQ(static_cast<short>(LOWORD(menus[0].lParam)), place.point.x);
        EXPECT_EQ(static_cast<short>(HIWORD(menus[0].lParam)), place.point.y);
    }
}

// With the caption hit test the bar's caption is the window's non-client area: without the window-menu
// option a real right-click there still reaches the host as WM_CONTEXTMENU, and no menu opens.
TEST_F(WindowMenuTest, WithTheCaptionHitTestARightClickStillReachesTheHost)
{
    MakeBar(LIBTITLE_OPTION_CAPTION_HIT_TEST);
    parent.Record(WM_CONTEXTMENU, true);
    const POINT place = OnScreen(bar, kFreeCaption);
    ASSERT_EQ(::SendMessageW(parent, WM_NCHITTEST, 0, MAKELPARAM(place.x, place.y)), HTCAPTION);
    MenuDriver driver(parent, MenuDriver::Dismiss());
    ASSERT_TRUE(RealMouse::RightClick(place));
    MessagePump::PumpUntil([&] { return !parent.Recorded(WM_CONTEXTMENU).empty(); }, 5000);
    MessagePump::PumpPending();
    EXPECT_FALSE(driver.Idled()) << "a menu opened";
    const std::vector<testsupport::TestWindow::Message> menus = parent.Recorded(WM_CONTEXTMENU);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(static_cast<short>(LOWORD(menus[0].lParam)), place.x);
    EXPECT_EQ(static_cast<short>(HIWORD(menus[0].lParam)), place.y);
}

// A window class without Close (CS_NOCLOSE): the window menu, opened from the bar by a real right-click,
// offers no Close, whether the class had the style when the window was made or took it later.
class WindowMenuNoCloseTest : public WindowMenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WindowMenuNoCloseTest, AClassWithoutCloseOffersNoCloseThroughARealRightClick)
{
    const bool fromTheStart = GetParam();
    const wchar_t* className = fromTheStart ? L"libTitleTestNoCloseFromStart" : L"libTitleTestNoCloseLater";
    WNDCLASSW windowClass = {};
    windowClass.style = fromTheStart ? CS_NOCLOSE : 0;
    windowClass.lpfnWndProc = &::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    ASSERT_NE(::RegisterClassW(&windowClass), 0);
    HWND top = ::CreateWindowExW(0, className, L"No close", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 60, 60,
                                 1200, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(top, nullptr);
    if (!fromTheStart) {
        ASSERT_NE(::GetSystemMenu(top, FALSE), nullptr); // the menu, with its Close, exists first
        ::SetClassLongPtrW(top, GCL_STYLE, ::GetClassLongPtrW(top, GCL_STYLE) | CS_NOCLOSE);
    }
    host.SendOptions(LIBTITLE_OPTION_WINDOW_MENU);
    HWND noCloseBar = host.CreateTitlebar(top, RECT{0, 0, kBarWidth, kBarHeight}, L"Gearloft Studio");
    ASSERT_NE(noCloseBar, nullptr);
    host.ChangeSize(kBarWidth);
    MessagePump::PumpPending();

    MenuDriver driver(top, MenuDriver::Dismiss());
    ASSERT_TRUE(RealMouse::RightClick(OnScreen(noCloseBar, kFreeCaption)));
    MessagePump::PumpUntil([&] { return driver.Idled(); }, 5000);
    MessagePump::PumpPending();
    ASSERT_TRUE(driver.Idled()) << "no menu opened";
    EXPECT_FALSE(Offered(driver, SC_CLOSE)) << "a class without Close offers Close";
    EXPECT_TRUE(Offered(driver, SC_MOVE)) << "the other items are the window's as ever";
    ::DestroyWindow(top);
}

// What the host's window procedure is shown of a class without Close: Close greyed when WM_INITMENUPOPUP
// reaches it, before its default handling runs (which on this platform greys it too, as its own tracking
// does). A class that took CS_NOCLOSE after its window menu was made still has the item.
UINT g_closeStateAtInit = 0xFFFFFFFFu;
LRESULT CALLBACK RecordCloseAtInit(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITMENUPOPUP && HIWORD(lParam))
        g_closeStateAtInit = ::GetMenuState(reinterpret_cast<HMENU>(wParam), SC_CLOSE, MF_BYCOMMAND);
    return ::DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(WindowMenuTest, TheHostIsShownCloseGreyedForAClassThatTookNoCloseLater)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = &RecordCloseAtInit;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"libTitleTestNoCloseAtInit";
    ASSERT_NE(::RegisterClassW(&windowClass), 0);
    HWND top = ::CreateWindowExW(0, windowClass.lpszClassName, L"No close", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN |
                                 WS_VISIBLE, 60, 60, 1200, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(::GetSystemMenu(top, FALSE), nullptr); // the menu, with its Close, exists first
    ::SetClassLongPtrW(top, GCL_STYLE, ::GetClassLongPtrW(top, GCL_STYLE) | CS_NOCLOSE);
    host.SendOptions(LIBTITLE_OPTION_WINDOW_MENU);
    HWND noCloseBar = host.CreateTitlebar(top, RECT{0, 0, kBarWidth, kBarHeight}, L"Gearloft Studio");
    ASSERT_NE(noCloseBar, nullptr);
    host.ChangeSize(kBarWidth);
    MessagePump::PumpPending();

    MenuDriver driver(top, MenuDriver::Dismiss());
    ASSERT_TRUE(RealMouse::RightClick(OnScreen(noCloseBar, kFreeCaption)));
    MessagePump::PumpUntil([&] { return driver.Idled(); }, 5000);
    MessagePump::PumpPending();
    ASSERT_TRUE(driver.Idled()) << "no menu opened";
    ASSERT_NE(g_closeStateAtInit, 0xFFFFFFFFu) << "no Close in the window menu, or no WM_INITMENUPOPUP";
    EXPECT_NE(g_closeStateAtInit & MF_GRAYED, 0u) << "the host is shown Close enabled";
    ::DestroyWindow(top);
}

INSTANTIATE_TEST_SUITE_P(Class, WindowMenuNoCloseTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("FromTheStart") : std::string("TakenLater");
                         });
