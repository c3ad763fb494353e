/*
 * Opens the real information window on the test's own thread and examines it through Win32 calls:
 * visibility, button, client size, pixels, title and hit testing. Since no message loop runs here,
 * the tests pump pending messages themselves after a click or before reading pixels. One test
 * follows the life of the window from opening to closing and reopening, the other repeats the
 * layout checks at three scales.
 */
#include "titlehost/InfoWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/MessagePump.h"

namespace {

struct Windows {
    int count = 0;
};

BOOL CALLBACK CountVisible(HWND window, LPARAM lParam)
{
    if (::IsWindowVisible(window))
        ++reinterpret_cast<Windows*>(lParam)->count;
    // TRUE continues the enumeration; FALSE would end it at the first window.
    return TRUE;
}

int VisibleThreadWindows()
{
    Windows windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountVisible, reinterpret_cast<LPARAM>(&windows));
    return windows.count;
}

TEST(InfoWindow, OpensModelessOnceAndClosesWithOk)
{
    // The thread may already own visible windows, so the test compares against this count instead
    // of expecting exactly one.
    const int before = VisibleThreadWindows();
    InfoWindow about(L"About", L"text");
    about.Open(nullptr, 1.0f, nullptr);
    ASSERT_TRUE(about.IsOpen());
    // Modeless: Open returned while the window is up, and the thread's own loop serves it.
    EXPECT_TRUE(::IsWindowVisible(about.m_hWnd));
    const HWND first = about.m_hWnd;
    about.Open(nullptr, 1.0f, nullptr);
    // The same handle shows that the second Open kept the existing window, and the count below
    // shows that no other one appeared beside it.
    EXPECT_EQ(about.m_hWnd, first);
    EXPECT_EQ(VisibleThreadWindows(), before + 1);

    HWND ok = ::GetDlgItem(about.m_hWnd, IDOK);
    ASSERT_NE(ok, nullptr);
    ::SendMessageW(ok, BM_CLICK, 0, 0);
    // Handles whatever the click left in the queue before the window is expected to be gone.
    testsupport::MessagePump::PumpPending();
    EXPECT_FALSE(about.IsOpen());
    EXPECT_FALSE(::IsWindow(first));
    // And it opens again afterwards.
    about.Open(nullptr, 1.5f, nullptr);
    EXPECT_TRUE(about.IsOpen());
}

} // namespace

namespace {

// Rows from the top of the client area whose pixel near the right edge (where no caption text
// reaches) has `colour`.
int RowsOf(HWND window, COLORREF colour)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    HDC dc = ::GetDC(window);
    int rows = 0;
    // Stops at the first row of another colour, so the result equals the band's height only if the
    // band starts at row 0 and has no gap. The client height bounds the loop when the colour fills
    // the whole column.
    while (rows < client.bottom && ::GetPixel(dc, client.right - 2, rows) == colour)
        ++rows;
    ::ReleaseDC(window, dc);
    return rows;
}

TEST(InfoWindow, CaptionAndSizeFollowTheScale)
{
    const COLORREF band = ::GetSysColor(COLOR_ACTIVECAPTION);
    for (float scale : {1.0f, 1.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        InfoWindow about(L"About", L"text");
        about.SetCaption(L"Über");
        about.Open(nullptr, scale, nullptr);
        ASSERT_TRUE(about.IsOpen());
        ::UpdateWindow(about.m_hWnd);
        testsupport::MessagePump::PumpPending();
        RECT client = {};
        ::GetClientRect(about.m_hWnd, &client);
        // At scale 1.5 the client is 570 wide, and 285 high plus the caption band.
        EXPECT_EQ(client.right, static_cast<int>(380 * scale));
        EXPECT_EQ(client.bottom, static_cast<int>(190 * scale) + InfoWindow::CaptionHeight(scale));
        EXPECT_EQ(InfoWindow::CaptionHeight(scale), static_cast<int>(InfoWindow::kCaptionHeight * scale));
        EXPECT_EQ(RowsOf(about.m_hWnd, band), InfoWindow::CaptionHeight(scale));
        wchar_t text[32] = {};
        ::GetWindowTextW(about.m_hWnd, text, 32);
        EXPECT_EQ(std::wstring(text), L"Über");
        // Dragging the band moves the window.
        RECT window = {};
        ::GetWindowRect(about.m_hWnd, &window);
        // The band's last row and, further down, a point two rows past its end bracket the edge
        // between dragging and client area. WM_NCHITTEST takes screen coordinates, hence the
        // conversions.
        POINT inBand = {0, InfoWindow::CaptionHeight(scale) - 1};
        ::ClientToScreen(about.m_hWnd, &inBand);
        EXPECT_EQ(::SendMessageW(about.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(inBand.x + 5, inBand.y)), HTCAPTION);
        POINT below = {5, InfoWindow::CaptionHeight(scale) + 2};
        ::ClientToScreen(about.m_hWnd, &below);
        EXPECT_EQ(::SendMessageW(about.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(below.x, below.y)), HTCLIENT);
    }
}

} // namespace
