// The colour helpers of the module and the controls: GDI+ colours from COLORREFs, and the brushless fill
// whose CLR_INVALID rule the menu's owner-draw relies on.
#include "winframe/GdiColor.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/WindowCapture.h"
#include "winframe/GdiHandle.h"

using testsupport::WindowCapture;

namespace {

constexpr RECT kCanvas = {0, 0, 20, 10};
// Right and bottom are exclusive, so this is 12 - 2 = 10 by 8 - 3 = 5 pixels, with paper left on
// all four sides to show any spill.
constexpr RECT kFill = {2, 3, 12, 8};
constexpr COLORREF kPaper = RGB(10, 20, 30);
constexpr COLORREF kInk = RGB(200, 100, 50);

// A 32-bpp memory DC filled with kPaper.
class Canvas {
public:
    Canvas() : m_dc(::CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kCanvas.right;
        // A negative height makes the bitmap top-down, so row 0 is the top one.
        info.bmiHeader.biHeight = -kCanvas.bottom;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap.reset(::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_select = std::make_unique<WTL::SelectObjectGuard>(m_dc, m_bitmap);
        WTL::CBrush paper(::CreateSolidBrush(kPaper));
        ::FillRect(m_dc, &kCanvas, paper);
    }
    operator HDC() const { return m_dc; }
    WindowCapture Shot() const { return WindowCapture::FromDc(m_dc, kCanvas); }

private:
    WTL::UniqueMemoryDc m_dc;
    WTL::CBitmap m_bitmap;
    // Declared last and so destroyed first: the bitmap must be out of the DC before it is deleted.
    std::unique_ptr<WTL::SelectObjectGuard> m_select;
};

} // namespace

TEST(GdiColor, GdiplusColourIsOpaqueWithTheSameChannels)
{
    // A COLORREF keeps red in its low byte, GDI+ in the third: 98, 202, 143 are 62, CA, 8F and
    // come out in that order behind the alpha FF.
    EXPECT_EQ(WTL::ToGdiplusColor(RGB(98, 202, 143)).GetValue(), 0xFF62CA8Fu);
    EXPECT_EQ(WTL::ToGdiplusColor(RGB(0, 0, 0)).GetValue(), 0xFF000000u);
    // CLR_INVALID gets no special treatment here: its three channel bytes are FF, which gives
    // opaque white.
    EXPECT_EQ(WTL::ToGdiplusColor(CLR_INVALID).GetValue(), 0xFFFFFFFFu);
}

TEST(GdiColor, FillSolidRectFillsExactlyTheRectangleAndKeepsTheBackgroundColour)
{
    Canvas canvas;
    ::SetBkColor(canvas, RGB(1, 2, 3));
    WTL::FillSolidRect(canvas, kFill, kInk);
    const WindowCapture shot = canvas.Shot();
    EXPECT_EQ(shot.CountPixels(kInk), 10 * 5);
    // The same count inside the rectangle as on the whole canvas means that no ink lies outside
    // it.
    EXPECT_EQ(shot.CountPixels(kInk, &kFill), 10 * 5);
    EXPECT_EQ(::GetBkColor(canvas), RGB(1, 2, 3));
}

// SetBkColor returns the previous colour, and CLR_INVALID also reports failure, so with this
// background a working DC looks like a failing one and stays unpainted.
TEST(GdiColor, FillSolidRectDoesNothingOnADcWhoseBackgroundIsInvalid)
{
    Canvas canvas;
    ::SetBkColor(canvas, CLR_INVALID);
    WTL::FillSolidRect(canvas, kFill, kInk);
    EXPECT_EQ(canvas.Shot().CountPixels(kPaper), 20 * 10);

    WTL::FillSolidRect(nullptr, kFill, kInk); // a DC that fails: nothing to do, nothing hit
}

// Contrast ratios as the accessibility guidelines give them, in either order.
TEST(GdiColor, ContrastRatioFollowsTheGuidelinesFormula)
{
    struct Case {
        COLORREF a;
        COLORREF b;
        double ratio;
    };
    const Case cases[] = {
        {RGB(0, 0, 0), RGB(255, 255, 255), 21.0},
        {RGB(255, 255, 255), RGB(255, 255, 255), 1.0},
        {RGB(0x76, 0x76, 0x76), RGB(255, 255, 255), 4.54}, // the lightest grey that passes 4.5:1 on white
        {RGB(0x30, 0x96, 0xFA), RGB(0xCF, 0x69, 0x05), 1.21}, // a dotted rectangle's XOR on a highlight
        {RGB(0x30, 0x96, 0xFA), RGB(0, 0, 0), 6.87},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_NEAR(c.ratio, WTL::ContrastRatio(c.a, c.b), 0.005);
        EXPECT_DOUBLE_EQ(WTL::ContrastRatio(c.a, c.b), WTL::ContrastRatio(c.b, c.a));
    }
}
