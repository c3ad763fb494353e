// The strip's row, its separator lines and the menu's anchor as values: no window.
#include <gtest/gtest.h>

#include <climits>

#include "libTitle/rightwindow/StripLayout.h"
#include "tests/support/GeometryPrinting.h"
#include "winframe/CMenu.h"
#include "winframe/DpiScale.h"

using WTL::DpiScale;

namespace {

// Buttons of different widths, so that a slot given the wrong size shows.
StripButtonSizes MixedSizes()
{
    return StripButtonSizes{SIZE{20, 20}, SIZE{22, 21}, SIZE{24, 22}, SIZE{26, 23}, SIZE{30, 25}, SIZE{32, 26}};
}

TEST(StripLayoutValueTest, RowAtOneHundredPercent)
{
    const StripLayout layout = ComputeStripLayout(DpiScale(1.0f), 15, MixedSizes(), 40);
    const StripLayout expected = {
        {RECT{0, 8, 20, 28}, RECT{35, 8, 57, 29}, RECT{72, 8, 96, 30}, RECT{111, 8, 137, 31},
         RECT{152, 8, 182, 33}, RECT{197, 8, 229, 34}},
        POINT{152, 8},
        SIZE{229, 40},
        SeparatorLines{61, 62, 10, 28},
    };
    EXPECT_EQ(layout, expected);
}

// At each scale: y = trunc(8 x scale), the process's gap between neighbours, the strip as wide as the row
// up to the close button and as high as it was made, the restore button in the maximise slot.
TEST(StripLayoutValueTest, RowAtEachScale)
{
    struct Case {
        float scale;
        int top;
        int gap; // trunc(15 x scale), as the first strip of a process fixes it
    };
    // At 1.4 the single product 15 x 1.4f is exactly 21 while the exact one lies just below it.
    const Case cases[] = {
        {1.0f, 8, 15}, {1.25f, 10, 18}, {1.4f, 11, 21}, {1.5f, 12, 22}, {1.75f, 14, 26}, {2.0f, 16, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const DpiScale scale(c.scale);
        ASSERT_EQ(scale.Scaled(StripDesign::kButtonGap), c.gap);
        const StripButtonSizes sizes = MixedSizes();
        const int height = scale.Scaled(40.0f);
        const StripLayout layout = ComputeStripLayout(scale, c.gap, sizes, height);
        int left = 0;
        for (int slot = 0; slot < kStripSlotCount; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(layout.buttons[slot],
                      (RECT{left, c.top, left + sizes[slot].cx, c.top + sizes[slot].cy}));
            left += sizes[slot].cx + c.gap;
        }
        EXPECT_EQ(layout.resetOrigin, (POINT{layout.buttons[kSlotMax].left, c.top}));
        EXPECT_EQ(layout.size, (SIZE{layout.buttons[kSlotClose].right, height}));
        EXPECT_EQ(layout.separators, ComputeSeparatorLines(scale, layout.buttons[kSlotHelp].right));
    }
}

// A later strip in the process keeps the first one's gap while its top follows the scale of the moment.
TEST(StripLayoutValueTest, TheGapIsGivenNotScaled)
{
    const StripLayout layout = ComputeStripLayout(DpiScale(2.0f), 15, MixedSizes(), 80);
    EXPECT_EQ(layout.buttons[kSlotHome].top, 16);
    EXPECT_EQ(layout.buttons[kSlotHelp].left - layout.buttons[kSlotHome].right, 15);
}

// A button's place depends only on the buttons left of it: the strip places each one before the library
// has sized the next.
TEST(StripLayoutValueTest, APlaceDependsOnlyOnTheButtonsToItsLeft)
{
    const StripButtonSizes sizes = MixedSizes();
    const StripLayout full = ComputeStripLayout(DpiScale(1.5f), 22, sizes, 60);
    for (int slot = 0; slot < kStripSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        StripButtonSizes known = {};
        for (int left = 0; left < slot; ++left)
            known[left] = sizes[left];
        const StripLayout partial = ComputeStripLayout(DpiScale(1.5f), 22, known, 60);
        EXPECT_EQ(partial.buttons[slot].left, full.buttons[slot].left);
        EXPECT_EQ(partial.buttons[slot].top, full.buttons[slot].top);
        if (slot == kSlotMax) {
            EXPECT_EQ(partial.resetOrigin, full.resetOrigin);
        }
    }
}

// Buttons without images have no size: they still take their place in the row, gaps included.
TEST(StripLayoutValueTest, EmptyButtonsKeepTheirGaps)
{
    const StripLayout layout = ComputeStripLayout(DpiScale(1.0f), 15, StripButtonSizes{}, 40);
    EXPECT_EQ(layout.buttons[kSlotClose], (RECT{75, 8, 75, 8}));
    EXPECT_EQ(layout.size, (SIZE{75, 40}));
}

TEST(StripLayoutValueTest, SeparatorLinesAtEachScale)
{
    struct Case {
        float scale;
        SeparatorLines lines; // for the help button's right edge at 100
    };
    // At 2.0 one column of background stays between the two lines.
    const Case cases[] = {
        {1.0f, {104, 105, 10, 28}},
        {1.25f, {105, 106, 12, 35}},
        {1.5f, {106, 107, 15, 42}},
        {2.0f, {108, 110, 20, 56}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(ComputeSeparatorLines(DpiScale(c.scale), 100), c.lines);
    }
    EXPECT_EQ(ComputeSeparatorLines(DpiScale(1.0f), INT_MAX - 4).rightX, INT_MAX);
}

TEST(StripLayoutValueTest, MenuAnchorIsTheButtonsBottomRightCorner)
{
    EXPECT_EQ(SettingsMenuAnchor(POINT{1000, 60}, RECT{0, 0, 30, 24}), (POINT{1030, 84}));
    // Only the client rectangle's size counts.
    EXPECT_EQ(SettingsMenuAnchor(POINT{-1900, -10}, RECT{5, 5, 35, 29}), (POINT{-1870, 14}));
}

// Right to left the button's client origin on the screen is its right edge: the anchor is its bottom-left
// corner, where the mirrored menu's top-right corner goes.
TEST(StripLayoutValueTest, RightToLeftMenuAnchorIsTheButtonsBottomLeftCorner)
{
    const auto rtl = WTL::ReadingDirection::RightToLeft;
    EXPECT_EQ(SettingsMenuAnchor(POINT{1000, 60}, RECT{0, 0, 30, 24}, rtl), (POINT{970, 84}));
    EXPECT_EQ(SettingsMenuAnchor(POINT{-1900, -10}, RECT{5, 5, 35, 29}, rtl), (POINT{-1930, 14}));
}

// Right to left each separator column is mirrored within the strip: the pair keeps its gap, the left
// pen's line comes to lie right of the right pen's.
TEST(StripLayoutValueTest, RightToLeftSeparatorsAreMirroredColumns)
{
    const auto rtl = WTL::ReadingDirection::RightToLeft;
    for (float factor : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f}) {
        SCOPED_TRACE(factor);
        const SeparatorLines ltr = ComputeSeparatorLines(DpiScale(factor), 100);
        const SeparatorLines mirrored = SeparatorLinesInDirection(ltr, 300, rtl);
        EXPECT_EQ(mirrored.leftX, 299 - ltr.leftX);
        EXPECT_EQ(mirrored.rightX, 299 - ltr.rightX);
        EXPECT_EQ(mirrored.leftX - mirrored.rightX, ltr.rightX - ltr.leftX);
        EXPECT_EQ(mirrored.top, ltr.top);
        EXPECT_EQ(mirrored.bottom, ltr.bottom);
        EXPECT_EQ(SeparatorLinesInDirection(ltr, 300, WTL::ReadingDirection::LeftToRight), ltr);
    }
}

// The off-screen correction from the monitor answers: on a monitor the anchor stays; on none its x is
// pulled into the nearest monitor's work area, and y is never changed.
TEST(StripLayoutValueTest, MenuCorrectionPullsAnOffScreenAnchorIntoTheWorkArea)
{
    // A work area narrower than its monitor (a task bar at the right), on a second monitor left of the
    // primary one.
    const RECT work = {-1920, 0, -200, 1040};
    struct Case {
        const char* name;
        POINT anchor;
        WTL::MenuAnchorMonitor monitor;
        int x;
    };
    const Case cases[] = {
        {"on a monitor, even outside the work area", {-100, 500}, {true, false, {}}, -100},
        {"right of the work area", {50, 500}, {false, true, work}, -200},
        {"on the work area's right edge", {-200, 500}, {false, true, work}, -200},
        {"left of the work area", {-5000, 500}, {false, true, work}, -1920},
        {"below, x inside", {-1000, 3000}, {false, true, work}, -1000},
        {"no nearest monitor", {5000, 500}, {false, false, {}}, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WTL::CorrectedMenuX(c.anchor, c.monitor), c.x);
    }
}

} // namespace
