// Where the title's pixels lie and when a copy of them shows the title at another width: the rule as a
// value, without a window.
#include <gtest/gtest.h>

#include "libTitle/geometry/TitleTile.h"

namespace {

const Gdiplus::RectF kMeasured(0.0f, 0.0f, 90.5f, 19.0f);

// The centred title of a bar `width` wide, 40 high.
TitleTileInput Centred(LONG width, bool rightToLeft = false)
{
    TitleTileInput input;
    input.bar = SIZE{width, 40};
    input.titleRect = Gdiplus::RectF(0.0f, 6.0f, static_cast<float>(width), 19.0f);
    input.measuredTitle = kMeasured;
    input.rightToLeft = rightToLeft;
    return input;
}

// The title cut to a band from `left`, `width` wide.
TitleTileInput Cut(LONG left, LONG width, bool rightToLeft = false)
{
    TitleTileInput input = Centred(1000, rightToLeft);
    input.titleRect = Gdiplus::RectF(static_cast<float>(left), 6.0f, static_cast<float>(width), 19.0f);
    input.cut = true;
    return input;
}

struct ShiftCase {
    const char* name;
    TitleTileInput kept;
    TitleTileInput now;
    bool shows;
    LONG shift;
};

TitleTileInput WithPart(TitleTileInput input, RECT part)
{
    input.partRect = part;
    return input;
}

} // namespace

TEST(TitleTileTest, ACopyShowsTheTitleOnlyWhereItLiesWholePixelsAway)
{
    const ShiftCase cases[] = {
        {"two pixels wider: a pixel along", Centred(700), Centred(702), true, 1},
        {"ten pixels narrower", Centred(700), Centred(690), true, -5},
        {"one pixel wider: half a pixel along", Centred(700), Centred(701), false, 0},
        {"the same width", Centred(700), Centred(700), true, 0},
        // 1000 and 1100 centre the line at 500 and 550: its places cross 512, where the sums round apart.
        {"across a power of two", Centred(900), Centred(1000), false, 0},
        {"its line over a power of two", Centred(1000), Centred(1002), false, 0},
        {"right to left, two pixels wider", Centred(700, true), Centred(702, true), true, 1},
        {"right to left, one pixel wider", Centred(700, true), Centred(701, true), false, 0},
        {"the part area ending at it as before, moved along", WithPart(Centred(700), RECT{0, 0, 300, 30}),
         WithPart(Centred(702), RECT{0, 0, 301, 30}), true, 1},
        {"the part area further under it", WithPart(Centred(700), RECT{0, 0, 300, 30}),
         WithPart(Centred(702), RECT{0, 0, 305, 30}), false, 0},
        {"the part area taller", WithPart(Centred(700), RECT{0, 0, 300, 30}),
         WithPart(Centred(702), RECT{0, 0, 301, 31}), false, 0},
        {"cut, the same band", Cut(300, 80), Cut(300, 80), true, 0},
        {"cut, a wider band clips it elsewhere", Cut(300, 80), Cut(300, 81), false, 0},
        {"cut, moved with its band", Cut(300, 80), Cut(302, 80), true, 2},
        {"cut right to left, the same band", Cut(300, 80, true), Cut(300, 80, true), true, 0},
        {"drawn left to right, then right to left", Centred(700), Centred(702, true), false, 0},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TitleTile kept = PlaceTitleTile(c.kept);
        const TitleTile now = PlaceTitleTile(c.now);
        LONG shift = 99;
        EXPECT_EQ(TitleTileShift(kept, now, shift), c.shows);
        if (c.shows) {
            EXPECT_EQ(shift, c.shift);
        }
    }
}

TEST(TitleTileTest, TheAreaHoldsTheMeasuredLineAndALineHeightBesideItWithinTheBarAndTheRectangle)
{
    // Centred at 350: the line from 304.75 to 395.25, a line's height of 19 on either side.
    const TitleTile centred = PlaceTitleTile(Centred(700));
    ASSERT_TRUE(centred.usable);
    EXPECT_EQ(centred.anchor, 350.0);
    EXPECT_EQ(centred.area.left, 304 - 19);
    EXPECT_EQ(centred.area.right, 396 + 19);
    EXPECT_EQ(centred.area.top, 0);
    EXPECT_EQ(centred.area.bottom, 40);
    // Cut: GDI+ clips the line to its band, which is all it can cover.
    const TitleTile cut = PlaceTitleTile(Cut(300, 80));
    ASSERT_TRUE(cut.usable);
    EXPECT_EQ(cut.area.left, 300);
    EXPECT_EQ(cut.area.right, 380);
    // Right to left GDI does not clip: a line's height beyond the band.
    const TitleTile cutRightToLeft = PlaceTitleTile(Cut(300, 80, true));
    ASSERT_TRUE(cutRightToLeft.usable);
    EXPECT_EQ(cutRightToLeft.area.left, 300 - 19);
    EXPECT_EQ(cutRightToLeft.area.right, 380 + 19);
}

TEST(TitleTileTest, NoCopyIsKeptOfWhatCannotBeMovedAlong)
{
    TitleTileInput noTitle = Centred(700);
    noTitle.measuredTitle = Gdiplus::RectF(0.0f, 0.0f, 0.0f, 0.0f);
    TitleTileInput noRectangle = Centred(700);
    noRectangle.titleRect.Width = 0.0f;
    TitleTileInput fractionalBand = Cut(300, 80);
    fractionalBand.titleRect.X = 300.5f;
    // GDI centres in whole pixels, rounding a negative remainder the other way: a box narrower than the line.
    TitleTileInput narrowRightToLeft = Centred(700, true);
    narrowRightToLeft.titleRect = Gdiplus::RectF(300.0f, 6.0f, 100.0f, 19.0f);
    const TitleTileInput inputs[] = {noTitle, noRectangle, fractionalBand, narrowRightToLeft};
    for (const TitleTileInput& input : inputs)
        EXPECT_FALSE(PlaceTitleTile(input).usable);
}
