// What the set-up's tab values do on screen: the disabled colours, the margins at each scale and the
// translated labels, each seen in the tab's own rendering through the DLL boundary.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <string>

#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/host/DhSwitchButton.h"
#include "libTitle/host/I18n.h"
#include "tests/support/TitlebarFixture.h"
#include "tests/support/WindowCapture.h"
#include "winframe/GdiHandle.h"

namespace {

using testsupport::WindowCapture;

WindowCapture Printed(HWND tab) { return WindowCapture::Printed(tab); }

// A tab made in the test from the documented values alone: the bar's tab font, a label, margins in
// pixels, the theme's colours, and the DPI scale when the tab is given one.
struct ExpectedTab {
    const wchar_t* label;
    int hMargin;
    int vMargin;
    float scale; // 0: no SetDpiScale
    bool pressed;
};

class TabLookTest : public TitlebarFixture {
protected:
    void CreateBarWithTabs(float scale)
    {
        host.SetDpiScale(scale);
        bar = CreateBar(static_cast<int>(kBarWidth * scale), static_cast<int>(kBarHeight * scale));
        ASSERT_NE(bar, nullptr);
        myDevice = ChildWithId(bar, 5000);
        gearloft = ChildWithId(bar, 5001);
        ASSERT_NE(myDevice, nullptr);
        ASSERT_NE(gearloft, nullptr);
        ASSERT_GE(host.GdiplusFontsAnswered().size(), 2u);
    }

    // Makes the expected tab beside the bar and compares size and pixels with `tab`.
    void ExpectTabIs(HWND tab, const ExpectedTab& expected)
    {
        const COLORREF background = BASUserDefaults::DefaultRGB("color:title:background");
        DhSwitchButton reference;
        if (expected.scale > 0.0f)
            reference.SetDpiScale(expected.scale);
        reference.CreateButton(parent, host.GdiplusFontsAnswered()[1], 4999);
        reference.SetHMargin(expected.hMargin).SetVMargin(expected.vMargin);
        reference.SetColorBorder(background);
        reference.SetBackgroundColor(background);
        reference.Init(0, 100, expected.label, background,
                       BASUserDefaults::DefaultRGB("color:title:category:unselect:font"),
                       BASUserDefaults::DefaultRGB("color:title:category:select:background"),
                       BASUserDefaults::DefaultRGB("color:title:category:select:font"));
        if (expected.pressed)
            reference.SetPressedStatus();
        const SIZE size = ClientSize(tab);
        const SIZE expectedSize = ClientSize(reference);
        EXPECT_EQ(size.cx, expectedSize.cx);
        EXPECT_EQ(size.cy, expectedSize.cy);
        EXPECT_EQ(WindowCapture::DifferentPixels(Printed(tab), Printed(reference)), 0);
    }

    // The width the label `text` takes in the tab font, as a tab without margins measures it.
    int LabelWidth(const wchar_t* text)
    {
        DhSwitchButton bare;
        bare.CreateButton(parent, host.GdiplusFontsAnswered()[1], 4998);
        bare.Init(0, 150, text, 0, 0, 0, 0);
        return ClientSize(bare).cx;
    }

    HWND bar = nullptr;
    HWND myDevice = nullptr;
    HWND gearloft = nullptr;
};

// A disabled tab shows SetColorDisable's pair: the body in 0x008FCA62 (red 98, green 202, blue 143) and
// the label in black, whether it was selected or not.
TEST_F(TabLookTest, DisabledTabsShowTheFixedDisabledColours)
{
    CreateBarWithTabs(1.0f);
    const COLORREF disabledBody = RGB(98, 202, 143);
    const COLORREF disabledText = RGB(0, 0, 0);
    const COLORREF normalText = BASUserDefaults::DefaultRGB("color:title:category:unselect:font");
    const COLORREF pressedText = BASUserDefaults::DefaultRGB("color:title:category:select:font");
    ASSERT_NE(normalText, disabledText);
    ASSERT_NE(pressedText, disabledText);
    for (HWND tab : {myDevice, gearloft}) {
        SCOPED_TRACE(tab == myDevice ? "My Device (selected)" : "Gearloft");
        ::EnableWindow(tab, FALSE);
        const WindowCapture shot = Printed(tab);
        ASSERT_TRUE(shot.Valid());
        EXPECT_EQ(shot.Pixel(shot.Width() / 2, shot.Height() - 1), disabledBody);
        EXPECT_GT(shot.CountPixels(disabledText), 0);
        EXPECT_EQ(shot.CountPixels(normalText), 0);
        EXPECT_EQ(shot.CountPixels(pressedText), 0);
        ::EnableWindow(tab, TRUE);
        EXPECT_NE(Printed(tab).Pixel(shot.Width() / 2, shot.Height() - 1), disabledBody);
    }
}

// Both tabs are their label plus trunc(30 x scale) pixels left and right and trunc(8 x scale) above and
// below; only "My Device" draws at the scale.
TEST_F(TabLookTest, TabsCarryTheScaledMarginsAt100)
{
    CreateBarWithTabs(1.0f);
    EXPECT_EQ(ClientSize(myDevice).cx - LabelWidth(L"My Device"), 2 * 30);
    ExpectTabIs(myDevice, {L"My Device", 30, 8, 1.0f, true});
    ExpectTabIs(gearloft, {L"Gearloft", 30, 8, 0.0f, false});
}

TEST_F(TabLookTest, TabsCarryTheScaledMarginsAt150)
{
    CreateBarWithTabs(1.5f);
    EXPECT_EQ(ClientSize(myDevice).cx - LabelWidth(L"My Device"), 2 * 45);
    ExpectTabIs(myDevice, {L"My Device", 45, 12, 1.5f, true});
    ExpectTabIs(gearloft, {L"Gearloft", 45, 12, 0.0f, false});
}

// In German the first tab's label differs from its key: the tab shows the translation.
TEST_F(TabLookTest, LabelsAreTranslatedInGerman)
{
    I18nSetLanguage(nullptr, "de");
    const std::wstring label = wxGetTranslation(L"My Device", L"Title");
    ASSERT_EQ(label, L"Mein Ger\u00e4t");
    CreateBarWithTabs(1.0f);
    ExpectTabIs(myDevice, {label.c_str(), 30, 8, 1.0f, true});
    EXPECT_NE(LabelWidth(L"My Device"), LabelWidth(label.c_str())); // the key would have shown otherwise
    ExpectTabIs(gearloft, {wxGetTranslation(L"Gearloft", L"Title"), 30, 8, 0.0f, false});
    I18nSetLanguage(nullptr, nullptr);
}

} // namespace
