// Double buffering: drawing in window coordinates lands off-screen and reaches the target only
// at scope end, in one copy of exactly the area.
#include "tests/support/GdiObjectCounter.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestWindow.h"
#include "tests/support/WindowCapture.h"

#include "winframe/CMemoryDC.h"
#include "winframe/CPaintDC.h"
#include "winframe/CWindowImpl.h"

#include <gtest/gtest.h>

using testsupport::GdiObjectCounter;
using testsupport::TestWindow;
using testsupport::WindowCapture;

namespace {

constexpr COLORREF kTargetColour = RGB(0, 160, 0);
constexpr COLORREF kSquareColour = RGB(0, 0, 200);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// 100 x 100 pixels, so a full copy changes 10000 of the target's 32000.
constexpr RECT kArea = {50, 30, 150, 130}; // nonzero origin
// 10 x 10 pixels, or 100 in the counts below.
constexpr RECT kSquare = {60, 40, 70, 50}; // window coordinates inside kArea

void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    WTL::CBrush brush(::CreateSolidBrush(colour));
    ::FillRect(dc, &rect, brush);
}

// A 200 x 160 32-bpp target standing in for a window's DC.
class Target {
public:
    Target() : m_dc(::CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = 200;
        info.bmiHeader.biHeight = -160;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap.reset(::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        // The previous bitmap is kept because the DC must get it back before m_bitmap can be
        // deleted.
        m_old = ::SelectObject(m_dc, m_bitmap);
        Fill(m_dc, {0, 0, 200, 160}, kTargetColour);
    }
    // Runs before the members are destroyed. m_bitmap goes before m_dc, and GDI does not delete a
    // bitmap that is still selected into a DC.
    ~Target() { ::SelectObject(m_dc, m_old); }
    operator HDC() const { return m_dc; }
    WindowCapture Capture() const { return WindowCapture::FromDc(m_dc, {0, 0, 200, 160}); }

private:
    WTL::UniqueMemoryDc m_dc;
    WTL::CBitmap m_bitmap;
    HGDIOBJ m_old;
};

} // namespace

TEST(MemoryDc, DrawsOffScreenInWindowCoordinatesAndCopiesTheAreaAtScopeEnd)
{
    Target target;
    {
        // The inner scope matters: the copy happens in the destructor, so the target is checked
        // once before the closing brace and again after it.
        WTL::CMemoryDC memory(target, kArea);
        Fill(memory, kSquare, kSquareColour);
        // Nothing has reached the target yet.
        EXPECT_EQ(target.Capture().CountPixels(kTargetColour), 200 * 160);
    }
    const WindowCapture shot = target.Capture();
    if (::testing::Test::HasFailure())
        shot.SavePng(WindowCapture::DiagnosticPath());
    // The square at its window coordinates, exactly.
    EXPECT_EQ(shot.CountPixels(kSquareColour), 100);
    // Equal to the count over the whole target, so no square pixel landed elsewhere, for example
    // shifted by the area's origin.
    EXPECT_EQ(shot.CountPixels(kSquareColour, &kSquare), 100);
    // The rest of the area is the off-screen bitmap's untouched (black) pixels: copied with
    // SRCCOPY, not merged with what was there.
    EXPECT_EQ(shot.CountPixels(kBlack, &kArea), 100 * 100 - 100);
    // Nothing outside the area changed.
    EXPECT_EQ(shot.CountPixels(kTargetColour), 200 * 160 - 100 * 100);
    // Four probes at the area's edges: x 49 and y 29 are just outside the left and top, x 150 is
    // just outside the right, and x 149 is the last column inside. An area off by one pixel fails
    // here with its position.
    EXPECT_EQ(shot.Pixel(49, 30), kTargetColour);
    EXPECT_EQ(shot.Pixel(50, 29), kTargetColour);
    EXPECT_EQ(shot.Pixel(150, 129), kTargetColour);
    EXPECT_EQ(shot.Pixel(149, 129), kBlack);
}

TEST(MemoryDc, HasABitmapOfTheAreaAndMovesTheViewport)
{
    Target target;
    WTL::CMemoryDC memory(target, kArea);
    BITMAP bitmap = {};
    ASSERT_TRUE(::GetObjectW(::GetCurrentObject(memory, OBJ_BITMAP), sizeof(bitmap), &bitmap));
    EXPECT_EQ(bitmap.bmWidth, 100);
    EXPECT_EQ(bitmap.bmHeight, 100);
    EXPECT_EQ(bitmap.bmBitsPixel, 32); // compatible with the target
    POINT origin = {};
    ::GetViewportOrgEx(memory, &origin);
    // The origin is minus the area's corner, so window point (60, 40) falls on bitmap pixel (10,
    // 10). Without the shift, drawing in window coordinates would miss the small bitmap or land
    // displaced in it.
    EXPECT_EQ(origin.x, -50);
    EXPECT_EQ(origin.y, -30);
}

TEST(MemoryDc, FreesItsObjects)
{
    Target target;
    { WTL::CMemoryDC warmUp(target, kArea); }
    // Counting starts after one complete use, so objects that GDI creates on first use are not
    // taken for a leak.
    GdiObjectCounter counter;
    ASSERT_GE(counter.Baseline(), 0);
    for (int i = 0; i < 5; ++i) {
        WTL::CMemoryDC memory(target, kArea);
        // Fill frees its own brush on return, so any growth over the five rounds comes from the
        // memory DC.
        Fill(memory, kSquare, kSquareColour);
    }
    EXPECT_EQ(counter.Delta(), 0);
}

TEST(MemoryDc, DeletesItsBitmapAndItsDc)
{
    Target target;
    // Raw copies that own nothing. They outlive the owner so that the handles can be queried after
    // it is gone.
    HDC dc = nullptr;
    HGDIOBJ bitmap = nullptr;
    {
        WTL::CMemoryDC memory(target, kArea);
        dc = memory;
        bitmap = ::GetCurrentObject(memory, OBJ_BITMAP);
        ASSERT_EQ(::GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
        ASSERT_EQ(::GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    }
    // GetObjectType returns 0 for a handle that names no object any more. Nothing is created in
    // between that could reuse the value.
    EXPECT_EQ(::GetObjectType(dc), 0u);
    EXPECT_EQ(::GetObjectType(bitmap), 0u);
}

namespace {

// Paints its update rectangle through the memory DC: the fill colour, then the square.
class BufferedWindow : public ATL::CWindowImpl<BufferedWindow> {
public:
    // Changed between two paints, so a pixel's colour tells which paint wrote it.
    COLORREF fill = RGB(200, 0, 0);
    RECT lastPaint = {};

    BEGIN_MSG_MAP_EX(BufferedWindow)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBkgnd)
    END_MSG_MAP()

private:
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&)
    {
        WTL::CPaintDC dc(m_hWnd);
        lastPaint = dc.m_ps.rcPaint;
        // Must be declared after the paint DC: destruction runs in reverse, so the buffer is
        // copied to the window while the DC from BeginPaint is still valid.
        WTL::CMemoryDC memory(dc, dc.m_ps.rcPaint);
        // The whole update rectangle is filled because the whole of it is copied back; a part left
        // out would show the buffer's black.
        Fill(memory, dc.m_ps.rcPaint, fill);
        Fill(memory, kSquare, kSquareColour);
        return 0;
    }
    // Nonzero tells Windows that the background is done, so the counted colours come from OnPaint
    // alone.
    LRESULT OnEraseBkgnd(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
};

} // namespace

TEST(MemoryDcOnScreen, PaintRectangleWithNonzeroOriginLandsAtItsWindowCoordinates)
{
    TestWindow::Options options;
    options.clientWidth = 200;
    options.clientHeight = 160;
    TestWindow host(options);
    BufferedWindow window;
    RECT rect = {0, 0, 200, 160};
    ASSERT_TRUE(window.Create(host, rect));
    host.Show();
    window.fill = RGB(200, 0, 0);
    // RDW_UPDATENOW paints before the call returns, so the first colour is on the window before
    // fill changes.
    window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    window.fill = RGB(0, 160, 0);
    // Invalidates just the area, which gives the second paint a rectangle with origin (50, 30)
    // instead of (0, 0).
    window.InvalidateRect(&kArea, FALSE);
    // Sends WM_PAINT directly, so lastPaint is current on the next line.
    window.UpdateWindow();
    EXPECT_TRUE(::EqualRect(&window.lastPaint, &kArea));

    const WindowCapture shot(window);
    if (::testing::Test::HasFailure())
        shot.SavePng(WindowCapture::DiagnosticPath());
    EXPECT_EQ(shot.CountPixels(kSquareColour, &kSquare), 100);
    EXPECT_EQ(shot.CountPixels(RGB(0, 160, 0), &kArea), 100 * 100 - 100);
    EXPECT_EQ(shot.CountPixels(RGB(200, 0, 0)), 200 * 160 - 100 * 100); // outside: the first paint
    // Neighbours of the square at x 59, x 70 and y 39 have the second colour, which pins its
    // position and size; x 49 lies outside the area and keeps the first.
    EXPECT_EQ(shot.Pixel(59, 40), RGB(0, 160, 0));
    EXPECT_EQ(shot.Pixel(70, 40), RGB(0, 160, 0));
    EXPECT_EQ(shot.Pixel(60, 39), RGB(0, 160, 0));
    EXPECT_EQ(shot.Pixel(49, 30), RGB(200, 0, 0));
}
