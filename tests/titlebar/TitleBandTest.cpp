// The title always shows or says it is cut, in real pixels through the DLL: centred over the bar where that
// keeps it clear of the tabs and the strip, else centred in the free band between them, else cut with an
// ellipsis inside that band, trunc(8 x scale) clear of both.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "libTitle/host/BASUserDefaults.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/TitlebarFixture.h"
#include "tests/support/WindowCapture.h"
#include "winframe/DpiScale.h"

namespace {

using testsupport::MessagePump;
using testsupport::WindowCapture;

constexpr COLORREF kBackground = RGB(0x10, 0x20, 0x30);
constexpr int kClearance = 8; // at 100 %

enum class Expect { Centred, Moved, Cut };

struct BandCase {
    const char* name;
    int width;
    const wchar_t* title;
    Expect expect;
};

class TitleBandTest : public TitlebarFixture, public ::testing::WithParamInterface<BandCase> {
protected:
    void TearDown() override { BASUserDefaults::SetSettingsFile(nullptr); }
};

void PrintTo(const BandCase& c, std::ostream* out) { *out << c.name; }

// The measured width of `title` as the module measures it: the host's font, high-quality pixel offset.
float MeasuredWidth(HWND window, const wchar_t* title, Gdiplus::Font* font)
{
    Gdiplus::Graphics graphics(window);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    Gdiplus::RectF box(0, 0, 0, 0);
    graphics.MeasureString(title, static_cast<INT>(wcslen(title)), font, Gdiplus::RectF(0, 0, 0, 0), &box);
    return box.Width;
}

const BandCase kCases[] = {
    {"ClearOfBoth", 1000, L"Gearloft Studio", Expect::Centred},
    {"UnderTheSecondTab", 700, L"libTitle Reference Host", Expect::Moved},
    {"TooLongForTheBand", 640, L"MyHost \u2013 Ger\u00e4teverwaltung", Expect::Cut},
    {"FarTooLong", 1000, L"Report.txt \u2014 edited \u2014 a title that no bar of this width can hold, however it tries",
     Expect::Cut},
};

} // namespace

TEST_P(TitleBandTest, TheTitleShowsWholeOrCutInsideTheFreeBand)
{
    const BandCase& c = GetParam();
    std::ofstream file("title-band-colours.ini", std::ios::binary | std::ios::trunc);
    file << "[url]\ncolor:font:title = #F0E010\ncolor:title:background = #102030\n"
            "color:title:background:part = #102030\n";
    file.close();
    BASUserDefaults::SetSettingsFile(L"title-band-colours.ini");
    testsupport::ButtonImages images;
    images.AddAll(host.Images(), 24, 24);
    // A face that draws as wide as it measures here (Wine draws Tahoma bold narrower than it measures it),
    // so that the ink shows where the measured box is placed.
    Gdiplus::Font* font = host.MakeGdiplusFont(L"Tahoma", 16.0f, Gdiplus::FontStyleRegular);
    host.SetAnswer(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, [font](ModuleCommand& record) { record.data = font; });
    ShowParent();
    HWND bar = CreateBar(c.width, kBarHeight, c.title);
    ASSERT_NE(bar, nullptr);
    host.ChangeSize(c.width);
    MessagePump::PumpPending();
    ::RedrawWindow(bar, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const WindowCapture shot(bar);
    ASSERT_TRUE(shot.Valid());

    // The free band as the windows are.
    LONG freeLeft = 0;
    for (int id : {5000, 5001})
        if (HWND tab = ChildWithId(bar, id))
            freeLeft = std::max(freeLeft, RectInParent(tab).right);
    const LONG freeRight = RectInParent(ChildWithId(bar, 0)).left;
    ASSERT_LT(freeLeft, freeRight);

    // Which case the geometry makes it, from the title's own measurement.
    const float width = MeasuredWidth(bar, c.title, font);
    const float centredLeft = (static_cast<float>(c.width) - width) / 2.0f;
    const bool clear = centredLeft >= freeLeft && centredLeft + width <= freeRight;
    const bool fits = width <= static_cast<float>(freeRight - freeLeft - 2 * kClearance);
    ASSERT_EQ(c.expect, clear ? Expect::Centred : fits ? Expect::Moved : Expect::Cut) << "the case's geometry";

    // The title's ink: anything but the background between the tabs and the strip.
    int inkLeft = INT_MAX;
    int inkRight = -1;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = freeLeft; x < freeRight; ++x)
            if (shot.Pixel(x, y) != kBackground) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    ASSERT_GE(inkRight, 0) << "the title shows";
    // The measured box is where the title is placed; its ink lies inside it.
    const float bandCentre = static_cast<float>(freeLeft + freeRight) / 2.0f;
    switch (c.expect) {
    case Expect::Centred:
        EXPECT_GE(inkLeft, static_cast<int>(centredLeft) - 1);
        EXPECT_LE(inkRight, static_cast<int>(centredLeft + width) + 1);
        break;
    case Expect::Moved:
        EXPECT_GE(inkLeft, static_cast<int>(bandCentre - width / 2.0f) - 1);
        EXPECT_LE(inkRight, static_cast<int>(bandCentre + width / 2.0f) + 1);
        break;
    case Expect::Cut:
        // Shortened to fill the band: what is left is less than a character and the box's padding.
        EXPECT_LE(inkLeft, freeLeft + kClearance + 12);
        EXPECT_GE(inkRight, freeRight - kClearance - 40);
        break;
    }
    if (c.expect != Expect::Centred) {
        EXPECT_GE(inkLeft, freeLeft + kClearance);
        EXPECT_LT(inkRight, freeRight - kClearance);
    }
    if (HasFailure())
        shot.SavePng(WindowCapture::DiagnosticPath());
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleBandTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

namespace {

class CutTitleTest : public TitlebarFixture, public ::testing::WithParamInterface<float> {
protected:
    void TearDown() override { BASUserDefaults::SetSettingsFile(nullptr); }
};

// The first column of anything but the background right of `from`, or -1.
int FirstInk(const testsupport::WindowCapture& shot, int from, int to)
{
    for (int x = from; x < to; ++x)
        for (int y = 0; y < shot.Height(); ++y)
            if (shot.Pixel(x, y) != kBackground)
                return x;
    return -1;
}

} // namespace

// A cut title is anchored at its reading start: while the window is resized its first glyph stays where
// it is, and it keeps an ellipsis for as long as one fits.
TEST_P(CutTitleTest, ItsFirstGlyphStaysPutWhileTheBarIsResized)
{
    const float scale = GetParam();
    const WTL::DpiScale dpi(scale);
    std::ofstream file("cut-title-colours.ini", std::ios::binary | std::ios::trunc);
    file << "[url]\ncolor:font:title = #F0E010\ncolor:title:background = #102030\n"
            "color:title:background:part = #102030\n";
    file.close();
    BASUserDefaults::SetSettingsFile(L"cut-title-colours.ini");
    testsupport::ButtonImages images;
    images.AddAll(host.Images(), 24, 24);
    Gdiplus::Font* font = host.MakeGdiplusFont(L"Tahoma", 16.0f * scale, Gdiplus::FontStyleRegular);
    host.SetAnswer(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, [font](ModuleCommand& record) { record.data = font; });
    host.SetDpiScale(scale);
    ShowParent();
    // Longer than the free band of any of these bars: always cut.
    const std::wstring title = L"Quarterly report for the whole Gearloft Studio team \u2014 draft seven of nine, "
                               L"with the figures of every branch office and the notes of the review board";
    HWND bar = CreateBar(1100, dpi.Scaled(40.0f), title);
    ASSERT_NE(bar, nullptr);
    int anchored = -1;
    for (int width = 1000; width < 1012; ++width) {
        SCOPED_TRACE(testing::Message() << "scale " << scale << ", width " << width);
        host.ChangeSize(width);
        MessagePump::PumpPending();
        ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const WindowCapture shot(bar);
        LONG freeLeft = 0;
        for (int id : {5000, 5001})
            if (HWND tab = ChildWithId(bar, id))
                if (::IsWindowVisible(tab))
                    freeLeft = std::max(freeLeft, RectInParent(tab).right);
        const LONG freeRight = RectInParent(ChildWithId(bar, 0)).left;
        const int first = FirstInk(shot, freeLeft, freeRight);
        ASSERT_GE(first, 0) << "the title shows";
        if (anchored < 0)
            anchored = first;
        EXPECT_EQ(first, anchored) << "the first glyph moved";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, CutTitleTest, ::testing::Values(1.0f, 1.5f, 2.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "At" + std::to_string(static_cast<int>(info.param * 100.0f + 0.5f));
                         });
