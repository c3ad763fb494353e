#pragma once
// Where the title's pixels lie in the bar, and when a copy of them taken at one width shows the title at
// another. A centred title moves by half a pixel when the bar grows by one, so its antialiased pixels
// differ from width to width; but two widths whose title positions differ by whole pixels show the same
// pixels, moved. A resize then draws the title once for each of the two half-pixel positions and
// copies it from there on.
//
// What is drawn where: left to right, GDI+ draws the line in the title rectangle and clips it to the
// rectangle; right to left, GDI draws it unclipped in the rectangle's enclosing whole pixels. Either way
// no glyph reaches further from the measured box than a line's height, and only the bar's fills lie
// under the title.
#include <windows.h>

#include <gdiplus.h>

struct TitleTileInput {
    SIZE bar = {};                // the bar's client size
    Gdiplus::RectF titleRect;     // where the title is drawn, as the user sees it
    Gdiplus::RectF measuredTitle; // the whole title's measured box
    bool cut = false;             // drawn from the rectangle's reading start (a shortened title)
    bool rightToLeft = false;     // drawn by GDI in right-to-left reading order
    RECT partRect = {};           // the part area, as the user sees it
};

struct TitleTile {
    bool usable = false; // false: the title is drawn anew at every width
    // The x that the title's pixels move with: from one width to another whose anchor is a whole number
    // of pixels away, the pixels are those of before, that many pixels along.
    double anchor = 0.0;
    RECT area = {};       // the columns the title may cover, over the bar's height
    RECT partInArea = {}; // the part area within `area`, from area's left edge; empty: none there
    // Left to right and centred, the binary orders of the single-precision values that GDI+ places the
    // glyphs with: the rectangle's width, what the line leaves of it, and every glyph's place (one order
    // for the whole line). Within the same orders its sums round alike, moved by whole pixels.
    int widthOrder = 0;
    int freeWidthOrder = 0;
    int runOrder = 0;
};

TitleTile PlaceTitleTile(const TitleTileInput& input);

// How many pixels the title's pixels, kept for `kept`, are to be moved to show `now`; false when they
// do not show it (another half-pixel position, another cut by the rectangle's edges or the bar's, the
// part area otherwise under it).
bool TitleTileShift(const TitleTile& kept, const TitleTile& now, LONG& shift);
