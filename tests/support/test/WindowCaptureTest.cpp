/*
 * Checks WindowCapture against pictures whose every pixel is known beforehand. The first two tests
 * paint solid rectangles into a memory Surface, copy an area of it with FromDc, and compare single
 * pixels, pixel counts and a PNG read back through GDI+. The others construct a capture straight
 * from a window handle: a null one, then a real parent with a child inside it.
 */
#include "tests/support/TestWindow.h"
#include "tests/support/WindowCapture.h"

#include "winframe/GdiHandle.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

using testsupport::TestWindow;
using testsupport::WindowCapture;

namespace {

void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    WTL::CBrush brush(::CreateSolidBrush(colour));
    ::FillRect(dc, &rect, brush);
}

// A 32-bpp memory surface of the given size.
struct Surface {
    explicit Surface(int width, int height)
        : dc(::CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height makes the bitmap top-down, so its first row in memory is the top one.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap.reset(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        old = ::SelectObject(dc, bitmap);
    }
    // Puts the DC's first bitmap back before the members go: a bitmap should not be deleted while
    // selected. Members are destroyed in reverse order, so bitmap goes while dc still exists.
    ~Surface() { ::SelectObject(dc, old); }
    WTL::UniqueMemoryDc dc;
    WTL::CBitmap bitmap;
    HGDIOBJ old;
};

} // namespace

TEST(WindowCapture, FromDcReadsThePixelsOfTheArea)
{
    Surface surface(40, 30);
    Fill(surface.dc, {0, 0, 40, 30}, RGB(255, 255, 255));
    // FillRect leaves out the right and bottom edges, so this covers x 10 to 19 and y 5 to 14: 100
    // pixels. In the capture, whose origin is (5, 5), they become x 5 to 14 and y 0 to 9.
    Fill(surface.dc, {10, 5, 20, 15}, RGB(200, 100, 50));
    const WindowCapture shot = WindowCapture::FromDc(surface.dc, {5, 5, 25, 25});
    ASSERT_TRUE(shot.Valid());
    EXPECT_EQ(shot.Width(), 20);
    EXPECT_EQ(shot.Height(), 20);
    EXPECT_EQ(shot.Pixel(5, 0), RGB(200, 100, 50));   // (10, 5) of the surface
    EXPECT_EQ(shot.Pixel(4, 0), RGB(255, 255, 255));
    EXPECT_EQ(shot.Pixel(14, 9), RGB(200, 100, 50));  // (19, 14)
    EXPECT_EQ(shot.Pixel(15, 9), RGB(255, 255, 255));
    EXPECT_EQ(shot.Pixel(20, 0), CLR_INVALID);
    EXPECT_EQ(shot.Pixel(-1, 0), CLR_INVALID);
    EXPECT_EQ(shot.CountPixels(RGB(200, 100, 50)), 100);
    const RECT corner = {0, 0, 5, 5};
    EXPECT_EQ(shot.CountPixels(RGB(255, 255, 255), &corner), 25);
}

TEST(WindowCapture, SavesAPngThatReadsBackTheSame)
{
    Surface surface(8, 6);
    Fill(surface.dc, {0, 0, 8, 6}, RGB(0, 0, 255));
    // A single pixel, at (2, 1). Its red and blue differ, so swapped channels would show.
    Fill(surface.dc, {2, 1, 3, 2}, RGB(255, 128, 0));
    const WindowCapture shot = WindowCapture::FromDc(surface.dc, {0, 0, 8, 6});
    const std::wstring path = WindowCapture::DiagnosticPath(L"roundtrip");
    EXPECT_EQ(path, L"WindowCapture.SavesAPngThatReadsBackTheSame-roundtrip.png");
    ASSERT_TRUE(shot.SavePng(path));
    {
        // GDI+ keeps the file open as long as the Bitmap lives; the inner scope ends that before
        // DeleteFileW.
        Gdiplus::Bitmap loaded(path.c_str());
        ASSERT_EQ(loaded.GetLastStatus(), Gdiplus::Ok);
        EXPECT_EQ(loaded.GetWidth(), 8u);
        EXPECT_EQ(loaded.GetHeight(), 6u);
        Gdiplus::Color colour;
        loaded.GetPixel(2, 1, &colour);
        EXPECT_EQ(colour.ToCOLORREF(), RGB(255, 128, 0));
        loaded.GetPixel(3, 1, &colour);
        EXPECT_EQ(colour.ToCOLORREF(), RGB(0, 0, 255));
    }
    ::DeleteFileW(path.c_str());
}

TEST(WindowCapture, HiddenOrMissingWindowGivesNoPixels)
{
    const WindowCapture none(nullptr);
    EXPECT_FALSE(none.Valid());
    EXPECT_EQ(none.Pixel(0, 0), CLR_INVALID);
    EXPECT_FALSE(none.SavePng(L"never.png"));
}

TEST(WindowCaptureOnScreen, CapturesTheClientAreaWithChildWindows)
{
    TestWindow::Options options;
    options.clientWidth = 120;
    options.clientHeight = 80;
    options.background = RGB(0, 128, 0);
    TestWindow parent(options);
    TestWindow::Options childOptions;
    // WS_VISIBLE alone does not put the child on screen; it appears once the parent is shown.
    childOptions.style = WS_CHILD | WS_VISIBLE;
    childOptions.owner = parent; // parent of a child window
    childOptions.clientWidth = 30;
    childOptions.clientHeight = 20;
    childOptions.x = 50;
    childOptions.y = 40;
    childOptions.background = RGB(128, 0, 128);
    TestWindow child(childOptions);
    parent.Show();

    const WindowCapture shot(parent);
    ASSERT_EQ(shot.Width(), 120);
    ASSERT_EQ(shot.Height(), 80);
    // The child covers x 50 to 79 and y 40 to 59, so these four probes straddle its left and right
    // edges.
    EXPECT_EQ(shot.Pixel(49, 40), RGB(0, 128, 0));
    EXPECT_EQ(shot.Pixel(50, 40), RGB(128, 0, 128));
    EXPECT_EQ(shot.Pixel(79, 59), RGB(128, 0, 128));
    EXPECT_EQ(shot.Pixel(80, 59), RGB(0, 128, 0));
    EXPECT_EQ(shot.CountPixels(RGB(128, 0, 128)), 30 * 20);
}
