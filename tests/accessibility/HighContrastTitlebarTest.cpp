// The whole bar in high contrast against the system colours, and without it in its theme colours.
// High contrast is switched for the process before the bar is made (the platform here cannot turn the
// system setting on; see hostlibs/HighContrastSetting.h).
#include <windows.h>

#include <gdiplus.h>

#include <gtest/gtest.h>

#include "libTitle/host/BASUserDefaults.h"
#include "tests/accessibility/TitlebarControlsFixture.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/WindowCapture.h"

namespace {

using testsupport::MessagePump;
using testsupport::WindowCapture;

constexpr COLORREF kIconColour = RGB(0xE0, 0x20, 0x20); // the test icons' own colour

// Expected colours for ExpectBar, filled by position, so the order of the fields must match the
// initialisers in the tests. All but the title are compared at one fixed pixel each.
struct BarColours {
    COLORREF background;
    COLORREF part;
    COLORREF selectedTab;
    COLORREF separator;
    COLORREF icon;
    COLORREF title;
};

// Each test calls MakeBar once and then reads pixels from a capture, so the sample points depend
// on the icon size and square drawn there.
class HighContrastTitlebarTest : public testsupport::TitlebarControlsFixture {
protected:
    // Every button gets a 24 x 24 icon: an opaque square in the middle of a transparent image.
    void MakeBar(bool highContrast)
    {
        ::SetEnvironmentVariableW(L"LIBTITLE_HIGH_CONTRAST", highContrast ? L"1" : L"0");
        for (const std::string& key : testsupport::ButtonImages::Keys()) {
            Gdiplus::Bitmap* image = images.Add(host.Images(), key, 24, 24);
            Gdiplus::Graphics graphics(image);
            Gdiplus::SolidBrush brush(Gdiplus::Color(255, GetRValue(kIconColour), GetGValue(kIconColour),
                                                     GetBValue(kIconColour)));
            // The square covers pixels 6 to 17 both ways. So (12, 12) is inside it and (2, 2) is
            // in the transparent margin, the two points the tests read on a button.
            graphics.FillRectangle(&brush, 6, 6, 12, 12);
        }
        // The icons are added and painted before the bar is created and laid out at kBarWidth, the
        // width the background sample counts back from.
        CreateShownBar();
        host.ChangeSize(kBarWidth);
        MessagePump::PumpPending();
    }

    // Checks the bar's pixels against `colours`; saves a picture on failure.
    void ExpectBar(const BarColours& colours)
    {
        ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        MessagePump::PumpPending();
        const WindowCapture shot(bar);
        ASSERT_TRUE(shot.Valid());
        EXPECT_EQ(colours.background, shot.Pixel(kBarWidth - 3, 2)) << "background";
        EXPECT_EQ(colours.part, shot.Pixel(1, 1)) << "part area";

        // Buttons are placed relative to the strip but the capture is of the bar, so the strip's
        // own offset is added. With strip.left 600 and close.left 200, the icon is read at x =
        // 812.
        const RECT strip = RectInParent(this->strip);
        const RECT close = RectInParent(Control(5051));
        const POINT closeAt = {strip.left + close.left, strip.top + close.top};
        EXPECT_EQ(colours.icon, shot.Pixel(closeAt.x + 12, closeAt.y + 12)) << "icon";
        EXPECT_EQ(colours.background, shot.Pixel(closeAt.x + 2, closeAt.y + 2)) << "around the icon";
        const RECT help = RectInParent(Control(5055));
        EXPECT_EQ(colours.separator, shot.Pixel(strip.left + help.right + 4, strip.top + 15)) << "separator";

        // The tab's rectangle is used without the strip's offset.
        const RECT tab = RectInParent(Control(5000));
        EXPECT_EQ(colours.selectedTab, shot.Pixel((tab.left + tab.right) / 2, tab.top + 3)) << "selected tab";
        // Glyph positions depend on the font, so one pixel of the exact colour anywhere in the bar
        // is enough.
        EXPECT_GT(shot.CountPixels(colours.title), 0) << "title text";
        if (testing::Test::HasFailure())
            shot.SavePng(WindowCapture::DiagnosticPath());
    }

    testsupport::ButtonImages images;
};

TEST_F(HighContrastTitlebarTest, OnTheBarIsDrawnInTheSystemColours)
{
    MakeBar(true);
    // Background and part area share one system colour here, and so do icon and title.
    ExpectBar(BarColours{::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_GRAYTEXT),
                         ::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_WINDOWTEXT)});
    // No pixel keeps the icons' own colour.
    const WindowCapture shot(bar);
    // ExpectBar samples the close icon alone; this count takes in the whole bar.
    EXPECT_EQ(0, shot.CountPixels(kIconColour));
}

TEST_F(HighContrastTitlebarTest, OnAButtonUnderTheMouseIsHighlighted)
{
    MakeBar(true);
    // The message goes straight to the button, so the real cursor need not be over it.
    HWND close = Control(5051);
    ::SendMessageW(close, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    ::RedrawWindow(close, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    MessagePump::PumpPending();
    const WindowCapture shot(close);
    // This capture is of the button itself, so no offsets apply: (2, 2) shows the highlight
    // through the icon's margin, (12, 12) the recoloured square.
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), shot.Pixel(2, 2));
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHTTEXT), shot.Pixel(12, 12));
}

// The scheme's inactive caption text belongs on its inactive caption colour, not on the window colour the
// bar takes: inactive, the bar is not dimmed, title and icons stay in the window text colour.
TEST_F(HighContrastTitlebarTest, OnAnInactiveBarIsNotDimmed)
{
    MakeBar(true);
    ModuleCommand record = {};
    record.command = LIBTITLE_COMMAND_SET_ACTIVE;
    record.arg = 0;
    host.SendToModule(record);
    ASSERT_EQ(record.value, 1);
    ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    MessagePump::PumpPending();
    const WindowCapture shot(bar);
    const RECT titleArea = {250, 0, 750, 40};
    const COLORREF inactive = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    ASSERT_NE(inactive, ::GetSysColor(COLOR_WINDOWTEXT)) << "the scheme tells the two apart";
    EXPECT_EQ(shot.CountPixels(inactive, &titleArea), 0);
    EXPECT_GT(shot.CountPixels(::GetSysColor(COLOR_WINDOWTEXT), &titleArea), 0);
    // The icons whole, in the window text colour.
    const RECT strip = RectInParent(this->strip);
    const RECT close = RectInParent(Control(5051));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), shot.Pixel(strip.left + close.left + 12, strip.top + close.top + 12));
}

// The close button under the mouse is red with a white glyph, held down a lighter red with a black one,
// each glyph at 4.5:1 or more; the other buttons keep their lightened background.
TEST_F(HighContrastTitlebarTest, OffTheCloseButtonUnderTheMouseIsRed)
{
    MakeBar(false);
    HWND close = Control(5051);
    ::SendMessageW(close, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    ::RedrawWindow(close, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    MessagePump::PumpPending();
    const WindowCapture hover(close);
    EXPECT_EQ(RGB(0xE8, 0x11, 0x23), hover.Pixel(2, 2)) << "the documented default of color:title:close:hover";
    EXPECT_EQ(RGB(0xFF, 0xFF, 0xFF), hover.Pixel(12, 12)) << "a white glyph";
    ::SendMessageW(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ::RedrawWindow(close, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    MessagePump::PumpPending();
    const WindowCapture pressed(close);
    EXPECT_EQ(RGB(0xF1, 0x70, 0x7A), pressed.Pixel(2, 2)) << "the documented default of color:title:close:pressed";
    EXPECT_EQ(RGB(0, 0, 0), pressed.Pixel(12, 12)) << "a black glyph";
    ::SendMessageW(close, WM_LBUTTONUP, 0, MAKELPARAM(-20, -20)); // released outside: no click
    ::SendMessageW(close, WM_MOUSELEAVE, 0, 0);
    ::RedrawWindow(close, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    MessagePump::PumpPending();
    const COLORREF background = BASUserDefaults::DefaultRGB("color:title:background");
    EXPECT_EQ(background, WindowCapture(close).Pixel(2, 2)) << "the look ends with the mouse";
    HWND minimise = Control(5050);
    ::SendMessageW(minimise, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    ::RedrawWindow(minimise, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    MessagePump::PumpPending();
    const WindowCapture other(minimise);
    EXPECT_NE(background, other.Pixel(2, 2));
    EXPECT_NE(RGB(0xE8, 0x11, 0x23), other.Pixel(2, 2));
    EXPECT_EQ(kIconColour, other.Pixel(12, 12)) << "the other buttons' icons as they are";
}

TEST_F(HighContrastTitlebarTest, OffTheBarKeepsItsThemeColours)
{
    // The switch is an environment variable that outlives a test in the same process, so off is
    // set explicitly too.
    MakeBar(false);
    // The icon is expected in the colour it was painted with, as no recolouring applies; the rest
    // come from the defaults table.
    ExpectBar(BarColours{BASUserDefaults::DefaultRGB("color:title:background"),
                         BASUserDefaults::DefaultRGB("color:title:background:part"),
                         BASUserDefaults::DefaultRGB("color:title:category:select:background"),
                         BASUserDefaults::DefaultRGB("color:title:sep:left"), kIconColour,
                         BASUserDefaults::DefaultRGB("color:font:title")});
}

} // namespace
