// The title bar's pixels, read back from the shown window: background, part area and the centred title.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>

#include "libTitle/host/BASUserDefaults.h"
#include "tests/support/TestColours.h"
#include "tests/support/TitlebarFixture.h"
#include "tests/support/WindowCapture.h"

namespace {

using testsupport::MessagePump;
using testsupport::WindowCapture;

constexpr COLORREF kBackground = testsupport::kTestBackground;
constexpr COLORREF kPart = testsupport::kTestPart;
constexpr COLORREF kTitle = testsupport::kTestTitle;

class TitlebarPaintTest : public TitlebarFixture {
protected:
    void SetUp() override
    {
        TitlebarFixture::SetUp();
        testsupport::UseTestColours("titlebar-paint-colours.ini");
        ShowParent();
    }
    void TearDown() override { BASUserDefaults::SetSettingsFile(nullptr); }

    // Paints what is pending and copies the bar.
    WindowCapture Capture(HWND bar)
    {
        ::UpdateWindow(bar);
        MessagePump::PumpPending();
        return WindowCapture(bar);
    }

    // The title's box as the module measures it: same font, same mode, no bounds.
    Gdiplus::RectF MeasureTitle(HWND bar, const wchar_t* title, Gdiplus::Font* font)
    {
        Gdiplus::Graphics graphics(bar);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        Gdiplus::RectF box(0, 0, 0, 0);
        graphics.MeasureString(title, static_cast<INT>(wcslen(title)), font, Gdiplus::RectF(0, 0, 0, 0), &box);
        return box;
    }

    // Top of the tabs (the area above them belongs to the bar alone).
    int TabsTop(HWND bar)
    {
        int top = kBarHeight;
        for (int id : {5000, 5001})
            if (HWND tab = ChildWithId(bar, id))
                top = std::min<int>(top, RectInParent(tab).top);
        return top;
    }
};

} // namespace

TEST_F(TitlebarPaintTest, BeforeTheFirstResizeOnlyBackground)
{
    HWND bar = CreateBar(kBarWidth, kBarHeight, L"Gearloft Studio");
    ASSERT_NE(bar, nullptr);
    const WindowCapture shot = Capture(bar);
    ASSERT_TRUE(shot.Valid());
    const RECT area = {0, 0, 700, TabsTop(bar)};
    ASSERT_GT(area.bottom, 0);
    EXPECT_EQ(shot.CountPixels(kBackground, &area), (area.right - area.left) * (area.bottom - area.top));
    if (HasFailure())
        shot.SavePng(WindowCapture::DiagnosticPath());
}

TEST_F(TitlebarPaintTest, AfterResizePartAreaAndCentredTitle)
{
    const wchar_t* title = L"Gearloft Studio";
    HWND bar = CreateBar(kBarWidth, kBarHeight, title);
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(host.GdiplusFontsAnswered().empty());
    host.ChangeSize(kBarWidth);
    // The whole bar is left invalid for the next paint.
    RECT invalid = {};
    ASSERT_TRUE(::GetUpdateRect(bar, &invalid, FALSE));
    EXPECT_EQ(invalid.right, kBarWidth);
    EXPECT_EQ(invalid.bottom, kBarHeight);

    const WindowCapture shot = Capture(bar);
    const Gdiplus::RectF box = MeasureTitle(bar, title, host.GdiplusFontsAnswered()[0]);
    ASSERT_GT(box.Width, 0.0f);
    const int partRight = static_cast<int>(box.Width + box.X + 10.0f);
    const int partBottom = static_cast<int>(box.Height + 6.0f + 2.0f);
    ASSERT_LT(partBottom, kBarHeight);
    // The first tab covers part of the area: check the rows above the tabs and the columns left of them.
    const int tabsTop = TabsTop(bar);
    HWND firstTab = ChildWithId(bar, 5000);
    const int tabsLeft = firstTab ? RectInParent(firstTab).left : kBarWidth;
    ASSERT_GT(tabsTop, 0);
    ASSERT_GT(tabsLeft, 0);
    const RECT aboveTabs = {0, 0, partRight, std::min(partBottom, tabsTop)};
    EXPECT_EQ(shot.CountPixels(kPart, &aboveTabs), partRight * aboveTabs.bottom);
    const RECT leftOfTabs = {0, 0, std::min(partRight, tabsLeft), partBottom};
    EXPECT_EQ(shot.CountPixels(kPart, &leftOfTabs), leftOfTabs.right * partBottom);
    EXPECT_EQ(shot.Pixel(partRight, 0), kBackground);
    EXPECT_EQ(shot.Pixel(0, partBottom), kBackground);

    // Title pixels: only inside the band from y = 6 to 6 + H, and inside the measured box centred over
    // the bar's width (where the text sits inside its box is GDI+'s layout).
    const RECT middle = {300, 0, 700, kBarHeight};
    const RECT band = {300, 6, 700, 6 + static_cast<int>(box.Height) + 1};
    const int inMiddle = shot.CountPixels(kTitle, &middle);
    EXPECT_GT(inMiddle, 20);
    EXPECT_EQ(shot.CountPixels(kTitle, &band), inMiddle);
    EXPECT_EQ(shot.CountPixels(kTitle), inMiddle) << "no title pixels elsewhere";
    int minX = INT_MAX;
    int maxX = INT_MIN;
    for (int y = 0; y < kBarHeight; ++y)
        for (int x = 300; x < 700; ++x)
            if (shot.Pixel(x, y) == kTitle) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    const float boxLeft = box.X + (kBarWidth - box.Width) / 2.0f;
    EXPECT_GE(minX, static_cast<int>(boxLeft) - 1);
    EXPECT_LE(maxX, static_cast<int>(boxLeft + box.Width) + 1);
    if (HasFailure())
        shot.SavePng(WindowCapture::DiagnosticPath());
}

TEST_F(TitlebarPaintTest, NullFontDrawsNoTitle)
{
    host.SetAnswer("LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT", [](ModuleCommand& record) { record.data = nullptr; });
    HWND bar = CreateBar(kBarWidth, kBarHeight, L"Gearloft Studio");
    ASSERT_NE(bar, nullptr);
    host.ChangeSize(kBarWidth);
    const WindowCapture shot = Capture(bar);
    EXPECT_EQ(shot.CountPixels(kTitle), 0);
    // The part area is the margins alone: trunc(10) by trunc(6) + trunc(2).
    const RECT partArea = {0, 0, 10, 8};
    EXPECT_EQ(shot.CountPixels(kPart, &partArea), 80);
    EXPECT_EQ(shot.Pixel(10, 0), kBackground);
    EXPECT_EQ(shot.Pixel(0, 8), kBackground);
}

// ChangeSize paints the area of the bar's old size at once; the part that a grown bar gained waits for
// the next WM_PAINT.
TEST_F(TitlebarPaintTest, ResizePaintsTheOldAreaAtOnceAndTheRestWithTheNextPaint)
{
    constexpr int kOldWidth = 600;
    HWND bar = CreateBar(kOldWidth, kBarHeight, L"Gearloft Studio");
    ASSERT_NE(bar, nullptr);
    const POINT inPart = {1, 1};
    const POINT gained = {kOldWidth + 50, 2};
    const WindowCapture before = Capture(bar);
    ASSERT_EQ(before.Pixel(inPart.x, inPart.y), kBackground);

    host.ChangeSize(kBarWidth);
    const WindowCapture now(bar); // nothing dispatched since the resize
    EXPECT_EQ(now.Pixel(inPart.x, inPart.y), kPart);
    EXPECT_NE(now.Pixel(gained.x, gained.y), kBackground);

    const WindowCapture after = Capture(bar);
    EXPECT_EQ(after.Pixel(inPart.x, inPart.y), kPart);
    EXPECT_EQ(after.Pixel(gained.x, gained.y), kBackground);
    if (HasFailure())
        now.SavePng(WindowCapture::DiagnosticPath(L"now"));
}
