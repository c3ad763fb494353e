// Client resize: the client area gets the requested size whatever the frame, and the window
// keeps its place.
#include "tests/support/MessagePump.h"
#include "tests/support/TestWindow.h"

#include "winframe/CWindowImpl.h"

#include <gtest/gtest.h>

using testsupport::TestWindow;

namespace {

// Creates windows with different frames, calls ResizeClient on them and compares client size,
// place, sibling order and pending paint with what was there before. Two helpers take the
// measurements, one for the outer corner and one for the client extent. PlainWindow has an empty
// map and empty traits, so the styles under test are those passed to Create. Calls within a test
// build on each other, because -1 keeps the extent that the previous call left.
class PlainWindow : public ATL::CWindowImpl<PlainWindow, ATL::CWindow, ATL::CWinTraits<0, 0>> {
public:
    BEGIN_MSG_MAP_EX(PlainWindow)
    END_MSG_MAP()
};

// The child flag picks the parent while the style is passed on unchanged, so it must agree with
// WS_CHILD in the style.
struct FrameCase {
    const char* name;
    bool child;
    DWORD style;
    DWORD exStyle;
    bool menu;
};

// Where the window is, in its parent's client coordinates (screen for a top-level window).
POINT PlaceOf(HWND window)
{
    RECT rect;
    ::GetWindowRect(window, &rect);
    // This is the corner of the outer frame. With the parent's client origin at screen (100, 200),
    // a child at (130, 220) comes out as (30, 20).
    POINT place = {rect.left, rect.top};
    if (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
        ::ScreenToClient(::GetParent(window), &place);
    return place;
}

SIZE ClientSizeOf(HWND window)
{
    RECT rect;
    ::GetClientRect(window, &rect);
    // A client rectangle starts at (0, 0), so right and bottom are the width and height.
    return {rect.right, rect.bottom};
}

} // namespace

TEST(ResizeClient, GivesTheRequestedClientSizeAndKeepsThePosition)
{
    const FrameCase cases[] = {
        {"plain child", true, WS_CHILD | WS_VISIBLE, 0, false},
        {"child with border", true, WS_CHILD | WS_VISIBLE | WS_BORDER, 0, false},
        {"child with client edge", true, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE, false},
        {"child with caption", true, WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME, 0, false},
        {"top-level", false, WS_OVERLAPPEDWINDOW, 0, false},
        {"top-level with menu", false, WS_OVERLAPPEDWINDOW, WS_EX_WINDOWEDGE, true},
        {"tool window", false, WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, false},
    };
    TestWindow host;
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        HMENU menu = nullptr;
        if (c.menu) {
            menu = ::CreateMenu();
            ::AppendMenuW(menu, MF_STRING, 1, L"File");
        }
        // An outer size of 300 by 100. For the plain child, 417 by 63 then means growing in one
        // direction and shrinking in the other.
        RECT rect = {30, 20, 330, 120};
        PlainWindow window;
        ASSERT_TRUE(c.menu ? window.Create(c.child ? host.Handle() : nullptr, rect, nullptr, c.style, c.exStyle, menu)
                           : window.Create(c.child ? host.Handle() : nullptr, rect, nullptr, c.style, c.exStyle));
        const POINT before = PlaceOf(window);

        EXPECT_TRUE(window.ResizeClient(417, 63, FALSE));
        EXPECT_EQ(ClientSizeOf(window).cx, 417);
        EXPECT_EQ(ClientSizeOf(window).cy, 63);
        EXPECT_EQ(PlaceOf(window).x, before.x);
        EXPECT_EQ(PlaceOf(window).y, before.y);

        // Only the height changes, from 63 to 90, and the width stays 417. The next call does the
        // reverse and must keep the 90.
        EXPECT_TRUE(window.ResizeClient(-1, 90));
        EXPECT_EQ(ClientSizeOf(window).cx, 417);
        EXPECT_EQ(ClientSizeOf(window).cy, 90);
        EXPECT_TRUE(window.ResizeClient(250, -1));
        EXPECT_EQ(ClientSizeOf(window).cx, 250);
        EXPECT_EQ(ClientSizeOf(window).cy, 90);
        EXPECT_EQ(PlaceOf(window).x, before.x);
        EXPECT_EQ(PlaceOf(window).y, before.y);
        window.DestroyWindow(); // destroys the menu with it
    }
}

TEST(ResizeClient, KeepsTheZOrder)
{
    TestWindow host;
    PlainWindow first;
    PlainWindow second;
    RECT rect = {0, 0, 100, 50};
    ASSERT_TRUE(first.Create(host, rect, nullptr, WS_CHILD | WS_VISIBLE));
    ASSERT_TRUE(second.Create(host, rect, nullptr, WS_CHILD | WS_VISIBLE));
    // The topmost child; with just two siblings it settles their whole order.
    const HWND top = ::GetWindow(host, GW_CHILD);
    second.ResizeClient(120, 60, FALSE);
    first.ResizeClient(120, 60, FALSE);
    EXPECT_EQ(::GetWindow(host, GW_CHILD), top);
}

TEST(ResizeClient, FailsForNoWindow)
{
    // Never attached to a window, so the call has to report failure instead of a size.
    ATL::CWindow none;
    EXPECT_FALSE(none.ResizeClient(10, 10));
}

TEST(ResizeClientOnScreen, WithoutRedrawNothingIsInvalidated)
{
    TestWindow::Options options;
    // A hidden window collects no update region, so the checks below would prove nothing without
    // this.
    options.show = true;
    TestWindow host(options);
    PlainWindow window;
    RECT rect = {10, 10, 210, 60};
    ASSERT_TRUE(window.Create(host, rect, nullptr, WS_CHILD | WS_VISIBLE));
    window.UpdateWindow();
    testsupport::MessagePump::PumpPending();
    // The starting point must have nothing left to paint, or a leftover region would be blamed on
    // the resize.
    ASSERT_FALSE(::GetUpdateRect(window, nullptr, FALSE));

    // Grows from 200 by 50, so newly exposed client area would normally need painting.
    window.ResizeClient(260, 70, FALSE);
    EXPECT_FALSE(::GetUpdateRect(window, nullptr, FALSE));

    window.ResizeClient(300, 80, TRUE); // CS_HREDRAW | CS_VREDRAW: the whole window is to paint
    RECT update = {};
    EXPECT_TRUE(::GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(update.right, 300);
    EXPECT_EQ(update.bottom, 80);
}
