// Utils: centred text by its pixels, and window rectangles relative to the parent.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <memory>

#include "ViewTestKit.h"
#include "libTitle/host/Utils.h"
#include "tests/support/TestWindow.h"

using testsupport::TestWindow;

namespace {

constexpr int kCanvasWidth = 240;
constexpr int kCanvasHeight = 80;

// Ink bounding box of non-white pixels in a 24-bit GDI+ bitmap; empty when there is none.
RECT InkBox(Gdiplus::Bitmap& canvas)
{
    // Starts inside out so that the first ink pixel sets all four sides. With no ink it is
    // returned like this, left 240 and right 0, and callers test left < right to tell the two
    // apart.
    RECT box = {kCanvasWidth, kCanvasHeight, 0, 0};
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x) {
            Gdiplus::Color pixel;
            canvas.GetPixel(x, y, &pixel);
            // Black text on white with grey anti-aliasing has equal channels, so red alone is
            // enough. Pixels of 160 and lighter are faint glyph edges and don't count.
            if (pixel.GetR() < 160) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // Right and bottom are one past the last ink pixel: ink in columns 10 to 14 gives
                // left 10 and right 15.
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
    return box;
}

class DrawTextCenterTest : public ::testing::Test {
protected:
    RECT Draw(Gdiplus::RectF rect, const wchar_t* text, Gdiplus::Font* withFont, Gdiplus::Color* colour)
    {
        // Each call draws on a new canvas, so ink from an earlier text can't enlarge the box.
        Gdiplus::Bitmap canvas(kCanvasWidth, kCanvasHeight, PixelFormat24bppRGB);
        {
            // The Graphics ends with the inner block, before the bitmap it draws on is read pixel
            // by pixel.
            Gdiplus::Graphics graphics(&canvas);
            graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
            // Grey anti-aliasing instead of ClearType keeps the channels equal, which InkBox
            // relies on.
            graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
            Utils::DrawTextCenter(graphics, rect, text, withFont, colour);
        }
        return InkBox(canvas);
    }
    std::unique_ptr<Gdiplus::Font> font = ViewTestKit::TestFont(18.0f);
    Gdiplus::Color black{255, 0, 0, 0};
};

TEST_F(DrawTextCenterTest, InkIsCentredInTheRectangle)
{
    // The rectangles differ in origin and size, so text centred in the canvas instead would fail:
    // {20, 10, 120, 40} needs its ink around 80, 30.
    const Gdiplus::RectF rects[] = {{0, 0, 240, 80}, {20, 10, 120, 40}, {100, 30, 120, 50}, {10, 5, 60, 24}};
    for (const Gdiplus::RectF& rect : rects) {
        for (const wchar_t* text : {L"HHHH", L"IMI", L"H"}) {
            SCOPED_TRACE(testing::Message() << rect.X << "," << rect.Y << " " << rect.Width << "x" << rect.Height);
            const RECT ink = Draw(rect, text, font.get(), &black);
            ASSERT_LT(ink.left, ink.right) << "nothing drawn";
            const float inkX = (ink.left + ink.right) / 2.0f;
            const float inkY = (ink.top + ink.bottom) / 2.0f;
            EXPECT_NEAR(inkX, rect.X + rect.Width / 2.0f, 1.5f);
            EXPECT_NEAR(inkY, rect.Y + rect.Height / 2.0f, 2.0f);
        }
    }
}

TEST_F(DrawTextCenterTest, TextDoesNotWrapInANarrowRectangle)
{
    const RECT ink = Draw({100, 20, 30, 40}, L"HH HH HH", font.get(), &black);
    // Checked first because an empty box has a height of 0 - 80 = -80, which would pass the next
    // check.
    ASSERT_LT(ink.left, ink.right);
    EXPECT_LT(ink.bottom - ink.top, 18); // one line, not three
}

TEST_F(DrawTextCenterTest, NothingIsDrawnWithoutFontTextOrColour)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        bool withFont, withColour;
    };
    // Each case takes away or empties one argument and leaves the others valid, so each check
    // inside DrawTextCenter is tested on its own.
    const Case cases[] = {
        {"null font", L"HH", false, true},
        {"null text", nullptr, true, true},
        {"empty text", L"", true, true},
        {"null colour", L"HH", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT ink = Draw({0, 0, 240, 80}, c.text, c.withFont ? font.get() : nullptr, c.withColour ? &black : nullptr);
        EXPECT_GE(ink.left, ink.right);
    }
}

TEST(GetWindowRelativeRect, GivesChildRectanglesInTheParentsClientCoordinates)
{
    TestWindow top;
    // At 30, 12 with a size of 50 by 20, the expected right and bottom are 80 and 32.
    const HWND child = ::CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE, 30, 12, 50, 20, top, nullptr,
                                         nullptr, nullptr);
    // Nested one level deeper to show that the result is relative to the direct parent: 4, 3 and
    // not 34, 15.
    const HWND grandchild = ::CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE, 4, 3, 10, 8, child,
                                              nullptr, nullptr, nullptr);
    struct Case {
        const char* name;
        HWND window;
        RECT expected;
    };
    const Case cases[] = {
        {"child", child, {30, 12, 80, 32}},
        {"grandchild", grandchild, {4, 3, 14, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT rect = Utils::GetWindowRelativeRect(c.window);
        EXPECT_TRUE(EqualRect(&rect, &c.expected))
            << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    }
    ::MoveWindow(child, -5, 40, 50, 20, FALSE); // negative positions survive
    // The size is not looked at again; only the sign and the new top matter here.
    const RECT moved = Utils::GetWindowRelativeRect(child);
    EXPECT_EQ(moved.left, -5);
    EXPECT_EQ(moved.top, 40);
}

TEST(GetWindowRelativeRect, TopLevelWindowsAreInScreenCoordinates)
{
    TestWindow owner;
    TestWindow::Options options;
    options.owner = owner; // GetParent of an owned window is its owner, which must not matter
    options.x = 70;
    options.y = 90;
    // If the owner were taken for a parent, the result would be shifted by the position of the
    // owner's client area and differ from GetWindowRect.
    TestWindow owned(options);
    RECT screen = {};
    ::GetWindowRect(owned, &screen);
    const RECT rect = Utils::GetWindowRelativeRect(owned);
    EXPECT_TRUE(EqualRect(&rect, &screen));
    // Confirms that the requested x took effect, so the comparison above was made on a window away
    // from the screen's origin.
    EXPECT_EQ(rect.left, 70);

    // Without a window the result is an empty rectangle.
    const RECT none = Utils::GetWindowRelativeRect(nullptr);
    EXPECT_TRUE(IsRectEmpty(&none));
}

} // namespace
