// The bar's one layout value: every rectangle from the scale, the bar's size, the reading direction,
// what the controls report and the measured title. No window (white-box: the module's objects linked in).
#include <gtest/gtest.h>

#include "libTitle/geometry/TitlebarLayout.h"
#include "tests/support/GeometryPrinting.h"
#include "winframe/DpiScale.h"

using WTL::DpiScale;

namespace {

// What the controls of the bar report, the same at every scale: the library sizes its controls from
// their contents. The first tab was placed 7 pixels wider than it reported (a library that adds a
// border on placing), and the second tab must start where the first really ends.
const RECT kFirstTabReported = {10, 0, 90, 30};
const RECT kFirstTabPlacedWide = {10, 0, 97, 30}; // its vertical place is the layout's, see below
const RECT kSecondTabReported = {0, 0, 60, 30};
// The placed buttons as read back, one in each slot of the strip's table: 24 wide every 40 pixels, but the
// help button ends at 66 (where the separators start) and the close button, the last, ends at 230, the
// strip's width, however many slots lie between.
StripButtonRects PlacedButtons()
{
    StripButtonRects buttons = {};
    for (int slot = 0; slot < kStripSlotCount; ++slot)
        buttons[slot] = RECT{40 * slot, 8, 40 * slot + 24, 32};
    buttons[kSlotHelp] = RECT{40, 8, 66, 32};
    buttons[kSlotClose] = RECT{200, 8, 230, 32};
    return buttons;
}
const StripButtonRects kPlacedButtons = PlacedButtons();
const Gdiplus::RectF kMeasuredTitle(2.5f, 0.0f, 100.25f, 19.5f);
constexpr LONG kBarWidth = 1000;

struct ScaleCase {
    float scale;
    LONG barHeight; // as the host makes the bar: trunc(40 x scale)
    int gap;        // trunc(15 x scale), as the process's first strip fixes it
    int buttonTop;  // trunc(8 x scale)
    int stripCreatedX; // trunc(710 x scale)
    int stripLeft;  // 1000 - trunc(10 x scale) - 230
    int tabTop;     // bar height - 30 - trunc(-2 x scale)
    SeparatorLines separators; // from the help button's right edge, 66
    int partRight;  // trunc(100.25 + 2.5 + trunc(10 x scale))
    int partBottom; // trunc(19.5 + trunc(6 x scale) + trunc(2 x scale))
    int titleTop;   // trunc(6 x scale)
};

const ScaleCase kScales[] = {
    {1.0f, 40, 15, 8, 710, 760, 12, {70, 71, 10, 28}, 112, 27, 6},
    {1.25f, 50, 18, 10, 887, 758, 22, {71, 72, 12, 35}, 114, 28, 7},
    {1.5f, 60, 22, 12, 1065, 755, 33, {72, 73, 15, 42}, 117, 31, 9},
    {1.75f, 70, 26, 14, 1242, 753, 43, {73, 74, 17, 49}, 119, 32, 10},
    {2.0f, 80, 30, 16, 1420, 750, 54, {74, 76, 20, 56}, 122, 35, 12},
};

TitlebarLayoutInput FullInput(const ScaleCase& c, ReadingDirection direction)
{
    TitlebarLayoutInput input;
    input.scale = DpiScale(c.scale);
    input.direction = direction;
    input.bar = SIZE{kBarWidth, c.barHeight};
    TabReport first;
    first.reported = kFirstTabReported;
    first.isPlaced = true;
    first.placed = kFirstTabPlacedWide;
    TabReport second;
    second.reported = kSecondTabReported;
    input.tabs = {first, second};
    input.buttonGap = c.gap;
    input.buttonsPlaced = kStripSlotCount;
    input.buttons = kPlacedButtons;
    input.measuredTitle = kMeasuredTitle;
    input.settingsButtonClient = RECT{0, 0, 24, 24};
    return input;
}

RECT MirroredIn(const RECT& r, LONG width) { return RECT{width - r.right, r.top, width - r.left, r.bottom}; }

class TitlebarLayoutAtScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TitlebarLayoutAtScale, LeftToRightGivesEveryRectangle)
{
    const ScaleCase& c = GetParam();
    const TitlebarLayout layout = ComputeTitlebarLayout(FullInput(c, ReadingDirection::LeftToRight));
    const LONG stripHeight = c.barHeight;

    EXPECT_EQ(layout.stripAtCreation, (RECT{c.stripCreatedX, 0, kBarWidth, stripHeight}));
    EXPECT_EQ(layout.stripWidth, 230);
    EXPECT_EQ(layout.strip, (RECT{c.stripLeft, 0, c.stripLeft + 230, stripHeight}));
    ASSERT_EQ(layout.tabs.size(), 2u);
    // The first tab keeps its reported x, hangs below the bar by the drop; the second starts where the
    // first really ends (97), not where it said it would (90).
    EXPECT_EQ(layout.tabs[0], (RECT{10, c.tabTop, 90, c.tabTop + 30}));
    EXPECT_EQ(layout.tabs[1], (RECT{97, c.tabTop, 157, c.tabTop + 30}));
    for (int slot = 0; slot < kStripSlotCount; ++slot)
        EXPECT_EQ(layout.buttons[slot], kPlacedButtons[slot]) << "slot " << slot << ": placed, so as read back";
    EXPECT_EQ(layout.restoreSlot, kPlacedButtons[kSlotMax]);
    EXPECT_EQ(layout.separators, c.separators);
    EXPECT_EQ(layout.titleRect, Gdiplus::RectF(2.5f, static_cast<float>(c.titleTop), 1000.0f, 19.5f));
    EXPECT_EQ(layout.partRect, (RECT{0, 0, c.partRight, c.partBottom}));
    EXPECT_EQ(layout.menuAnchor, (POINT{24, 24}));
}

// Direction is an input: right to left what the bar and the strip draw themselves is the mirror of its
// left-to-right place, the bar's in the bar's width, the strip's in the strip's. Where windows go stays
// as it is left to right: the platform mirrors a mirrored parent's children and client coordinates itself.
TEST_P(TitlebarLayoutAtScale, RightToLeftMirrorsWhatIsDrawnAndLeavesThePlacesToThePlatform)
{
    const ScaleCase& c = GetParam();
    const TitlebarLayout ltr = ComputeTitlebarLayout(FullInput(c, ReadingDirection::LeftToRight));
    const TitlebarLayout rtl = ComputeTitlebarLayout(FullInput(c, ReadingDirection::RightToLeft));
    EXPECT_EQ(rtl.direction, ReadingDirection::RightToLeft);

    // What is drawn, spelled out: the part area, the title and the separators.
    EXPECT_EQ(rtl.partRect, (RECT{kBarWidth - c.partRight, 0, kBarWidth, c.partBottom}));
    EXPECT_EQ(rtl.partRect, MirroredIn(ltr.partRect, kBarWidth));
    EXPECT_EQ(rtl.titleRect, Gdiplus::RectF(-2.5f, static_cast<float>(c.titleTop), 1000.0f, 19.5f));
    // One-pixel columns: column x mirrors to width - 1 - x.
    EXPECT_EQ(rtl.separators, (SeparatorLines{229 - c.separators.leftX, 229 - c.separators.rightX,
                                              c.separators.top, c.separators.bottom}));

    // Every window's place, and the menu's anchor in its button, as left to right.
    EXPECT_EQ(rtl.strip, ltr.strip);
    EXPECT_EQ(rtl.stripAtCreation, ltr.stripAtCreation);
    ASSERT_EQ(rtl.tabs.size(), ltr.tabs.size());
    for (size_t i = 0; i < ltr.tabs.size(); ++i)
        EXPECT_EQ(rtl.tabs[i], ltr.tabs[i]) << "tab " << i;
    for (int slot = 0; slot < kStripSlotCount; ++slot)
        EXPECT_EQ(rtl.buttons[slot], ltr.buttons[slot]) << "slot " << slot;
    EXPECT_EQ(rtl.restoreSlot, ltr.restoreSlot);
    EXPECT_EQ(rtl.stripWidth, ltr.stripWidth);
    EXPECT_EQ(rtl.menuAnchor, (POINT{24, 24}));
}

// While the strip is being made, each next button is placed the gap right of where the one before it
// really ends, at trunc(8 x scale); the restore button waits in the maximise slot.
TEST_P(TitlebarLayoutAtScale, TheNextButtonStartsFromTheLastOneReadBack)
{
    const ScaleCase& c = GetParam();
    TitlebarLayoutInput input = FullInput(c, ReadingDirection::LeftToRight);
    input.buttonsPlaced = 2; // home and help; help was placed ending at 66
    const TitlebarLayout layout = ComputeTitlebarLayout(input);
    const int next = 66 + c.gap;
    EXPECT_EQ(layout.buttons[kSlotSetting], (RECT{next, c.buttonTop, next, c.buttonTop}));
    // Slots not placed have no width yet: each further one is a gap on.
    const int restore = next + (kSlotMax - kSlotSetting) * c.gap;
    EXPECT_EQ(layout.restoreSlot, (RECT{restore, c.buttonTop, restore, c.buttonTop}));
    EXPECT_EQ(layout.stripWidth, 0) << "no width until the close button is placed";

    input.buttonsPlaced = 0;
    const TitlebarLayout first = ComputeTitlebarLayout(input);
    EXPECT_EQ(first.buttons[kSlotHome], (RECT{0, c.buttonTop, 0, c.buttonTop}));
}

INSTANTIATE_TEST_SUITE_P(Scales, TitlebarLayoutAtScale, ::testing::ValuesIn(kScales),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             return "Scale" + std::to_string(static_cast<int>(info.param.scale * 100.0f));
                         });

// While the second tab is not yet reported (its control is made at the x the layout gives it), the
// layout already knows that x.
TEST(TitlebarLayout, ASecondTabNotYetReportedGetsItsX)
{
    TitlebarLayoutInput input = FullInput(kScales[0], ReadingDirection::LeftToRight);
    input.tabs[1] = TabReport();
    const TitlebarLayout layout = ComputeTitlebarLayout(input);
    EXPECT_EQ(layout.tabs[1].left, 97);
    // The first tab not yet read back: the second starts at the first's place from the layout.
    input.tabs[0].isPlaced = false;
    EXPECT_EQ(ComputeTitlebarLayout(input).tabs[1].left, 90);
}

// Only the bar's height places a tab vertically, and a library that reports a tab with another origin
// keeps that origin's x.
TEST(TitlebarLayout, TabsHangBelowTheBarWhateverTheirReportedTop)
{
    TitlebarLayoutInput input;
    input.scale = DpiScale(1.5f);
    input.bar = SIZE{500, 60};
    TabReport tab;
    tab.reported = RECT{0, 5, 50, 25};
    input.tabs = {tab};
    EXPECT_EQ(ComputeTitlebarLayout(input).tabs[0], (RECT{0, 43, 50, 63}));
}

// The title's sums in single precision, in the order W + X + gap and H + top + extra.
TEST(TitlebarLayout, PartAreaSumsInSinglePrecisionInTheirOrder)
{
    struct Case {
        const char* name;
        float scale;
        Gdiplus::RectF measured;
        RECT part;
    };
    const Case cases[] = {
        {"no font: the margins alone", 1.0f, Gdiplus::RectF(0.0f, 0.0f, 0.0f, 0.0f), RECT{0, 0, 10, 8}},
        // 2^24 + 1 is not representable, so the sum stays at 2^24.
        {"beyond 2^24", 1.0f, Gdiplus::RectF(1.0f, 0.0f, 16777216.0f - 10.0f, 1.0f), RECT{0, 0, 16777216, 9}},
        // W + X = 16777214.5 rounds to 16777214 (ties to even), plus 1 gives 16777215; W + (X + 1), or the
        // exact sum rounded once, would give 16777216.
        {"width order", 0.1f, Gdiplus::RectF(0.5f, 0.0f, 16777214.0f, 1.0f), RECT{0, 0, 16777215, 1}},
        // H + 3 = 8388610.5 rounds to 8388610, plus 1 gives 8388611; H + (3 + 1) would give 8388612.
        {"height order", 0.5f, Gdiplus::RectF(0.0f, 0.0f, 100.0f, 8388607.5f), RECT{0, 0, 105, 8388611}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TitlebarLayoutInput input;
        input.scale = DpiScale(c.scale);
        // So wide that the centred title starts right of the part area, which then keeps its sums.
        input.bar = SIZE{1 << 30, 40};
        input.measuredTitle = c.measured;
        const TitlebarLayout layout = ComputeTitlebarLayout(input);
        EXPECT_EQ(layout.partRect, c.part);
    }
}

// The title band: centred over the bar where that keeps it clear of the tabs and the strip (unchanged),
// else the free band between them, trunc(8 x scale) in from each, with the title centred there or cut.
TEST(TitlebarLayout, TheTitleBandKeepsTheTitleClearOfTabsAndStrip)
{
    struct Case {
        const char* name;
        float scale;
        LONG barWidth;
        float titleX;
        float titleWidth;
        Gdiplus::RectF band; // y and height are the title top and the measured height
        bool cut;
    };
    // Tabs end at 157 (see FullInput); the strip, 230 wide, starts trunc(10 x scale) + 230 short of the end.
    const Case cases[] = {
        {"centred and clear", 1.0f, 1000, 2.5f, 100.25f, Gdiplus::RectF(2.5f, 6.0f, 1000.0f, 19.5f), false},
        // -293 + (1000 - 100) / 2 = 157 exactly: touching the tab is still clear of it.
        {"touching the tab", 1.0f, 1000, -293.0f, 100.0f, Gdiplus::RectF(-293.0f, 6.0f, 1000.0f, 19.5f), false},
        // A pixel further left runs under it: into the band from 157 + 8 to 760 - 8, centred there.
        {"a pixel under the tab", 1.0f, 1000, -294.0f, 100.0f, Gdiplus::RectF(165.0f, 6.0f, 587.0f, 19.5f), false},
        // At 600 the strip starts at 360: 225 to 375 runs under it; the band is 165 to 352.
        {"under the strip at 600", 1.0f, 600, 0.0f, 150.0f, Gdiplus::RectF(165.0f, 6.0f, 187.0f, 19.5f), false},
        {"centred and clear at 600", 1.0f, 600, 0.0f, 120.0f, Gdiplus::RectF(0.0f, 6.0f, 600.0f, 19.5f), false},
        {"as wide as the band", 1.0f, 600, 0.0f, 187.0f, Gdiplus::RectF(165.0f, 6.0f, 187.0f, 19.5f), false},
        {"wider than the band", 1.0f, 600, 0.0f, 187.5f, Gdiplus::RectF(165.0f, 6.0f, 187.0f, 19.5f), true},
        {"wider than the bar", 1.0f, 600, 0.0f, 4000.0f, Gdiplus::RectF(165.0f, 6.0f, 187.0f, 19.5f), true},
        // At 200 % the clearance is 16 and the strip's gap 20: 157 + 16 to 600 - 250 - 16.
        {"at 200 %", 2.0f, 600, 0.0f, 120.0f, Gdiplus::RectF(173.0f, 12.0f, 161.0f, 19.5f), false},
        // Right of the strip's start: under the strip.
        {"under the strip", 1.0f, 1000, 600.0f, 100.0f, Gdiplus::RectF(165.0f, 6.0f, 587.0f, 19.5f), false},
        // At 380 the strip starts at 140: the second tab (97 to 157) gives way; the first ends at 90 as the
        // layout places it, so the band is 98 to 132.
        {"the second tab gives way", 1.0f, 380, 0.0f, 50.0f, Gdiplus::RectF(98.0f, 6.0f, 34.0f, 19.5f), true},
        // At 250 the strip starts at 10: both tabs give way, and there is no room left.
        {"no room", 1.0f, 250, 0.0f, 50.0f, Gdiplus::RectF(8.0f, 6.0f, 0.0f, 19.5f), true},
        {"no title", 1.0f, 380, 0.0f, 0.0f, Gdiplus::RectF(0.0f, 6.0f, 380.0f, 19.5f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScaleCase scale = kScales[0];
        scale.scale = c.scale;
        TitlebarLayoutInput input = FullInput(scale, ReadingDirection::LeftToRight);
        input.bar.cx = c.barWidth;
        input.measuredTitle = Gdiplus::RectF(c.titleX, 0.0f, c.titleWidth, 19.5f);
        const TitlebarLayout layout = ComputeTitlebarLayout(input);
        EXPECT_EQ(layout.titleRect, c.band);
        EXPECT_EQ(layout.titleCut, c.cut);
        // Right to left the band is mirrored with the rest.
        input.direction = ReadingDirection::RightToLeft;
        const TitlebarLayout rtl = ComputeTitlebarLayout(input);
        EXPECT_EQ(rtl.titleRect.X, static_cast<float>(c.barWidth) - (c.band.X + c.band.Width));
        EXPECT_EQ(rtl.titleCut, c.cut);
    }
}

// However narrow the bar, the strip stays whole: at its end down to the strip's width plus the gap, then
// at the bar's start; the tabs give way first, each once it no longer ends trunc(8 x scale) short of the
// strip, and the narrowest width that shows everything is what the tabs, the clearance and the strip need.
TEST(TitlebarLayout, TheStripStaysWholeAndTheTabsGiveWay)
{
    struct Case {
        float scale;
        LONG barWidth;
        LONG stripLeft;
        bool firstShown;
        bool secondShown;
    };
    // The tabs end at 90 and 157 as the layout places them (see FullInput), the strip is 230 wide.
    const Case cases[] = {
        {1.0f, 1000, 760, true, true},
        // 157 + 8 + 230 + 10 = 405: the narrowest bar with both tabs.
        {1.0f, 405, 165, true, true},
        {1.0f, 404, 164, true, false},
        // 90 + 8 + 230 + 10 = 338.
        {1.0f, 338, 98, true, false},
        {1.0f, 337, 97, false, false},
        // The strip and its gap: 240; narrower still, the strip stays at the bar's start.
        {1.0f, 240, 0, false, false},
        {1.0f, 239, 0, false, false},
        {1.0f, 0, 0, false, false},
        // At 200 % the clearance is 16 and the gap 20: 157 + 16 + 230 + 20 = 423.
        {2.0f, 423, 173, true, true},
        {2.0f, 422, 172, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", width " << c.barWidth);
        ScaleCase scale = kScales[0];
        scale.scale = c.scale;
        TitlebarLayoutInput input = FullInput(scale, ReadingDirection::LeftToRight);
        input.bar.cx = c.barWidth;
        const TitlebarLayout layout = ComputeTitlebarLayout(input);
        EXPECT_EQ(layout.strip.left, c.stripLeft);
        EXPECT_EQ(layout.strip.right - layout.strip.left, 230);
        ASSERT_EQ(layout.tabShown.size(), 2u);
        EXPECT_EQ(layout.tabShown[0], c.firstShown);
        EXPECT_EQ(layout.tabShown[1], c.secondShown);
        EXPECT_EQ(layout.minWidth, c.scale == 1.0f ? 405 : 423);
        // The part area never reaches under the strip.
        EXPECT_LE(layout.partRect.right, layout.strip.left);
        // Right to left the same tabs give way and the strip takes the same place (the platform mirrors it).
        input.direction = ReadingDirection::RightToLeft;
        const TitlebarLayout rtl = ComputeTitlebarLayout(input);
        EXPECT_EQ(rtl.tabShown, layout.tabShown);
        EXPECT_EQ(rtl.strip, layout.strip);
    }
}

// The part area stays behind the title: as before where it ends left of the centred title, otherwise it
// ends where the drawn title's box begins, whatever the title's length.
TEST(TitlebarLayout, ThePartAreaEndsWhereTheTitleBegins)
{
    struct Case {
        const char* name;
        LONG barWidth;
        float titleWidth;
        LONG partRight;
    };
    // Measured X 2.5; the part area would end at trunc(W + 2.5 + 10).
    const Case cases[] = {
        // Centred at 449.875 and clear of everything: the part area ends at 112, as before.
        {"short title", 1000, 100.25f, 112},
        // Centred and clear (157 to 760), but the part area (to 462) would reach under it (from 277.5).
        {"long centred title", 1000, 450.0f, 277},
        // Moved into the band 165 to 752, centred there: it begins at 165 + (587 - 560) / 2 = 178.5.
        {"moved title", 1000, 560.0f, 178},
        // Cut: drawn from the band's start.
        {"cut title", 1000, 4000.0f, 165},
        {"cut title in a narrow bar", 380, 4000.0f, 98},
        // No band left: the part area still ends at the strip.
        {"no band", 250, 4000.0f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TitlebarLayoutInput input = FullInput(kScales[0], ReadingDirection::LeftToRight);
        input.bar.cx = c.barWidth;
        input.measuredTitle = Gdiplus::RectF(2.5f, 0.0f, c.titleWidth, 19.5f);
        const TitlebarLayout layout = ComputeTitlebarLayout(input);
        EXPECT_EQ(layout.partRect.right, c.partRight);
        EXPECT_LE(layout.partRect.right, layout.strip.left);
        input.direction = ReadingDirection::RightToLeft;
        EXPECT_EQ(ComputeTitlebarLayout(input).partRect.left, c.barWidth - c.partRight);
    }
}

// Without a strip window nothing was placed: the strip has no width and ends short of the bar's end.
TEST(TitlebarLayout, WithoutPlacedButtonsTheStripHasNoWidth)
{
    TitlebarLayoutInput input;
    input.bar = SIZE{1000, 40};
    input.buttonGap = 15;
    const TitlebarLayout layout = ComputeTitlebarLayout(input);
    EXPECT_EQ(layout.stripWidth, 0);
    EXPECT_EQ(layout.strip, (RECT{990, 0, 990, 40}));
}

} // namespace
