// LIBTITLE_COMMAND_SET_ACTIVE through the DLL boundary, in real pixels: inactive, the title takes the
// inactive colour and the caption icons show at reduced opacity; hover and press still work; active again,
// the bar is pixel for pixel as before.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "libTitle/host/BASUserDefaults.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/TitlebarFixture.h"
#include "tests/support/WindowCapture.h"

namespace {

using testsupport::MessagePump;
using testsupport::WindowCapture;

constexpr COLORREF kBackground = RGB(0x10, 0x20, 0x30);
constexpr COLORREF kTitle = RGB(0xF0, 0xE0, 0x10);
constexpr COLORREF kInactiveTitle = RGB(0x80, 0x70, 0x60);
constexpr COLORREF kIcon = RGB(0xF0, 0xF0, 0xF0);
constexpr RECT kTitleArea = {250, 0, 750, 40}; // between the tabs and the strip of a 1000-pixel bar

ModuleCommand ActiveRecord(int64_t arg)
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_SET_ACTIVE;
    record.arg = arg;
    return record;
}

class SetActiveTest : public TitlebarFixture {
protected:
    void SetUp() override
    {
        TitlebarFixture::SetUp();
        ::SetCursorPos(0, ::GetSystemMetrics(SM_CYSCREEN) - 1); // no button under the mouse
    }
    void TearDown() override { BASUserDefaults::SetSettingsFile(nullptr); }

    void UseTheme(bool withInactiveKey)
    {
        std::ofstream file("set-active-colours.ini", std::ios::binary | std::ios::trunc);
        file << "[url]\n"
                "color:font:title = #F0E010\n"
                "color:title:background = #102030\n"
                "color:title:background:part = #102030\n";
        if (withInactiveKey)
            file << "color:font:title:inactive = #807060\n";
        file.close();
        BASUserDefaults::SetSettingsFile(L"set-active-colours.ini");
    }

    // A bar with icons of one colour, shown and laid out.
    void MakeBar()
    {
        for (const std::string& key : testsupport::ButtonImages::Keys()) {
            Gdiplus::Bitmap* image = images.Add(host.Images(), key, 24, 24);
            // An opaque square in the middle; the transparent rim shows the background and its hover look.
            Gdiplus::Graphics graphics(image);
            Gdiplus::SolidBrush ink(Gdiplus::Color(255, GetRValue(kIcon), GetGValue(kIcon), GetBValue(kIcon)));
            graphics.FillRectangle(&ink, 6, 6, 12, 12);
        }
        ShowParent();
        bar = CreateBar();
        ASSERT_NE(bar, nullptr);
        host.ChangeSize(kBarWidth);
        strip = ChildWithId(bar, 0);
        close = ChildWithId(strip, 5051);
        ASSERT_NE(close, nullptr);
    }

    WindowCapture Capture(HWND window)
    {
        MessagePump::PumpPending();
        ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        MessagePump::PumpPending();
        return WindowCapture(window);
    }

    ModuleCommand Send(int64_t arg)
    {
        ModuleCommand record = ActiveRecord(arg);
        host.SendToModule(record);
        return record;
    }

    static COLORREF Centre(const WindowCapture& shot) { return shot.Pixel(shot.Width() / 2, shot.Height() / 2); }

    testsupport::ButtonImages images;
    HWND bar = nullptr;
    HWND strip = nullptr;
    HWND close = nullptr;
};

} // namespace

TEST_F(SetActiveTest, InactiveDimsTitleAndIconsAndActiveAgainIsAsBefore)
{
    UseTheme(true);
    MakeBar();
    const WindowCapture active = Capture(bar);
    ASSERT_TRUE(active.Valid());
    ASSERT_GT(active.CountPixels(kTitle, &kTitleArea), 20);
    ASSERT_EQ(active.CountPixels(kInactiveTitle, &kTitleArea), 0);
    ASSERT_EQ(Centre(Capture(close)), kIcon);

    host.ClearReceived();
    const ModuleCommand answered = Send(0);
    EXPECT_EQ(answered.value, 1);
    EXPECT_TRUE(host.Received().empty()) << "the host is asked nothing";
    const WindowCapture inactive = Capture(bar);
    EXPECT_EQ(inactive.CountPixels(kTitle, &kTitleArea), 0);
    EXPECT_EQ(inactive.CountPixels(kInactiveTitle, &kTitleArea), active.CountPixels(kTitle, &kTitleArea))
        << "the same text in the inactive colour";
    // The icon shows at reduced opacity over the strip's background: between the two, nearer neither end.
    const COLORREF dimmed = Centre(Capture(close));
    for (int channel = 0; channel < 3; ++channel) {
        const int icon = (kIcon >> (8 * channel)) & 0xFF;
        const int back = (kBackground >> (8 * channel)) & 0xFF;
        const int got = (dimmed >> (8 * channel)) & 0xFF;
        SCOPED_TRACE(channel);
        EXPECT_GT(got, back + (icon - back) / 5);
        EXPECT_LT(got, icon - (icon - back) / 5);
    }
    // The background, the part area and the selected tab stay: only title, icons and the unselected tab's
    // label change.
    RECT unselected = {};
    if (HWND second = ChildWithId(bar, 5001))
        unselected = RectInParent(second);
    int changedOutside = 0;
    for (int y = 0; y < active.Height(); ++y)
        for (int x = 0; x < kTitleArea.left; ++x) {
            const POINT point = {x, y};
            if (!::PtInRect(&unselected, point))
                changedOutside += active.Pixel(x, y) != inactive.Pixel(x, y) ? 1 : 0;
        }
    EXPECT_EQ(changedOutside, 0) << "the selected tab and the part area";

    // Twice inactive changes nothing more; active again is the first picture, pixel for pixel.
    EXPECT_EQ(Send(0).value, 1);
    EXPECT_EQ(WindowCapture::DifferentPixels(Capture(bar), inactive), 0);
    EXPECT_EQ(Send(1).value, 1);
    EXPECT_EQ(WindowCapture::DifferentPixels(Capture(bar), active), 0);
    if (HasFailure()) {
        active.SavePng(WindowCapture::DiagnosticPath(L"active"));
        inactive.SavePng(WindowCapture::DiagnosticPath(L"inactive"));
    }
}

TEST_F(SetActiveTest, HoverAndPressStillWorkWhileInactive)
{
    UseTheme(true);
    MakeBar();
    // The hover and pressed looks of an active bar, to compare with.
    ::SendMessageW(close, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    const WindowCapture hoverActive = Capture(close);
    ::SendMessageW(close, WM_MOUSELEAVE, 0, 0);
    const WindowCapture restingActive = Capture(close);
    ASSERT_GT(WindowCapture::DifferentPixels(hoverActive, restingActive), 0) << "a hover look at all";

    EXPECT_EQ(Send(0).value, 1);
    const WindowCapture restingInactive = Capture(close);
    EXPECT_GT(WindowCapture::DifferentPixels(restingInactive, restingActive), 0) << "dimmed";
    ::SendMessageW(close, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(WindowCapture::DifferentPixels(Capture(close), hoverActive), 0) << "under the mouse it is live";
    ::SendMessageW(close, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(WindowCapture::DifferentPixels(Capture(close), restingInactive), 0);

    // A click still acts: the close button posts WM_CLOSE to the top-level window.
    parent.Record(WM_CLOSE, true);
    ::SendMessageW(close, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ::SendMessageW(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(close, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    MessagePump::PumpPending();
    EXPECT_EQ(parent.Recorded(WM_CLOSE).size(), 1u);
}

TEST_F(SetActiveTest, WithoutTheKeyTheInactiveTitleIsDerivedFromTheTheme)
{
    UseTheme(false);
    MakeBar();
    EXPECT_EQ(Send(0).value, 1);
    const WindowCapture inactive = Capture(bar);
    // 60 % of #F0E010 over #102030.
    const COLORREF derived = RGB(0x96, 0x93, 0x1D);
    EXPECT_EQ(BASUserDefaults::GetUserDefaults("url")->GetRGB("color:font:title:inactive"), derived);
    EXPECT_GT(inactive.CountPixels(derived, &kTitleArea), 20);
    EXPECT_EQ(inactive.CountPixels(kTitle, &kTitleArea), 0);
}

TEST_F(SetActiveTest, BeforeTheBarExistsNothingIsCarriedOut)
{
    ModuleCommand record = ActiveRecord(0);
    const ModuleCommand before = record;
    host.SendToModule(record);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof(record)), 0);
    // The bar then starts active.
    UseTheme(true);
    MakeBar();
    EXPECT_EQ(Capture(bar).CountPixels(kInactiveTitle, &kTitleArea), 0);
    EXPECT_EQ(Centre(Capture(close)), kIcon);
}

// Inactive reaches the tabs: the unselected tab's label takes the title's inactive colour, the selected
// one stays; active again, the bar is pixel for pixel as before.
TEST_F(SetActiveTest, TheUnselectedTabDimsWithTheTitle)
{
    std::ofstream file("set-active-tab-colours.ini", std::ios::binary | std::ios::trunc);
    file << "[url]\n"
            "color:font:title = #F0E010\n"
            "color:font:title:inactive = #807060\n"
            "color:title:background = #102030\n"
            "color:title:background:part = #102030\n"
            "color:title:category:unselect:font = #30C0F0\n";
    file.close();
    BASUserDefaults::SetSettingsFile(L"set-active-tab-colours.ini");
    host.SetAnswer(LIBTITLE_COMMAND_MODULE_LOADED, [](ModuleCommand& record) { record.value = 1; });
    MakeBar();
    HWND second = ChildWithId(bar, 5001);
    ASSERT_NE(second, nullptr);
    constexpr COLORREF kUnselected = RGB(0x30, 0xC0, 0xF0);
    const WindowCapture active = Capture(bar);
    const WindowCapture tabActive = Capture(second);
    const int label = tabActive.CountPixels(kUnselected);
    const RECT placeBefore = RectInParent(second);
    ASSERT_GT(label, 10);
    EXPECT_EQ(tabActive.CountPixels(kInactiveTitle), 0);

    EXPECT_EQ(Send(0).value, 1);
    const WindowCapture tabInactive = Capture(second);
    EXPECT_EQ(tabInactive.CountPixels(kUnselected), 0);
    EXPECT_EQ(tabInactive.CountPixels(kInactiveTitle), label) << "the same label in the inactive colour";
    const RECT placeAfter = RectInParent(second);
    EXPECT_TRUE(::EqualRect(&placeBefore, &placeAfter)) << "the tab stays where it was";

    EXPECT_EQ(Send(1).value, 1);
    const WindowCapture again = Capture(bar);
    EXPECT_EQ(WindowCapture::DifferentPixels(again, active), 0);
    if (HasFailure()) {
        active.SavePng(WindowCapture::DiagnosticPath(L"active"));
        tabInactive.SavePng(WindowCapture::DiagnosticPath(L"tab-inactive"));
    }
}
