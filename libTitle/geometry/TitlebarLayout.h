#pragma once
// The whole bar's geometry as one value: the scale, the bar's size, the reading direction, what the
// controls report about their sizes and places, the measured title and the fixed gaps in; every
// rectangle out. The bar, its set-up and the strip only apply the result, so a test checks the
// arithmetic without a window.
//
// What the controls report is an input, not a second rule: a host's own controls library may size or
// place a tab or a button differently from what it was asked, and the next step of the layout starts
// from where the control really is (its rectangle read back after it was placed).
#include <windows.h>

#include <gdiplus.h>

#include <array>
#include <vector>

#include "libTitle/geometry/CaptionButtons.h"
#include "libTitle/libTitle.h"
#include "winframe/DpiScale.h"
#include "winframe/LayoutDirection.h"

// Design sizes at 100 %, scaled only through WTL::DpiScale.
namespace TitlebarDesign {
constexpr float kStripLeft = 710.0f;      // x at which the strip is created
constexpr float kStripHeight = LIBTITLE_DESIGN_BAR_HEIGHT; // strip height, at creation and after each resize: the bar's
constexpr float kStripRightGap = 10.0f;   // gap between the strip and the bar's right edge
constexpr float kTabHMargin = 30.0f;
constexpr float kTabVMargin = 8.0f;
constexpr float kFirstTabX = 10.0f;
constexpr float kTabDrop = -2.0f;         // tabs hang below the bar so that their lowest rows are clipped
constexpr float kTitleTop = 6.0f;
constexpr float kPartExtraWidth = 10.0f;
constexpr float kPartExtraHeight = 2.0f;
constexpr float kTitleClearance = 8.0f;   // least space between a moved or cut title and the tabs or the strip
} // namespace TitlebarDesign

// Design sizes of the caption button strip at 100 %.
namespace StripDesign {
constexpr float kButtonTop = 8.0f;
constexpr float kButtonGap = 15.0f;      // fixed once per process by the first strip
constexpr float kSepLeftOffset = 4.0f;   // from the help button's right edge
constexpr float kSepRightOffset = 5.0f;
constexpr float kSepTop = 10.0f;
constexpr float kSepBottom = 28.0f;      // first row not drawn
} // namespace StripDesign

enum class ReadingDirection { LeftToRight, RightToLeft };

// The direction of what `window` draws: right to left when it is mirrored (WS_EX_LAYOUTRTL, its own or
// inherited from its parent).
inline ReadingDirection DirectionOfWindow(HWND window)
{
    return WTL::IsMirroredWindow(window) ? ReadingDirection::RightToLeft : ReadingDirection::LeftToRight;
}

// What a tab control reports. `reported` is its rectangle as its GetClientRect gives it before it is
// placed (the first tab keeps that rectangle's horizontal place); `placed`, once `isPlaced`, is its
// rectangle in the bar read back after it was placed (the next tab starts at its right edge).
struct TabReport {
    RECT reported = {};
    bool isPlaced = false;
    RECT placed = {};
};

// Each caption button slot's rectangle in the strip, read back after the button was placed.
using StripButtonRects = std::array<RECT, kStripSlotCount>;

// The two separator lines between the help and the settings button: one-pixel columns at leftX and
// rightX; `bottom` is not drawn.
struct SeparatorLines {
    int leftX;
    int rightX;
    int top;
    int bottom;
};
inline bool operator==(const SeparatorLines& a, const SeparatorLines& b)
{
    return a.leftX == b.leftX && a.rightX == b.rightX && a.top == b.top && a.bottom == b.bottom;
}

struct TitlebarLayoutInput {
    WTL::DpiScale scale = WTL::DpiScale(1.0f);
    ReadingDirection direction = ReadingDirection::LeftToRight;
    SIZE bar = {};                // the bar's client size
    std::vector<TabReport> tabs;  // in creation order, which is the order in the reading direction
    int buttonGap = 0;            // space between neighbouring buttons, fixed by the process's first strip
    int buttonsPlaced = 0;        // the slots from the first on whose buttons are placed and read back
    StripButtonRects buttons = {}; // their rectangles, read back; the others are not looked at
    Gdiplus::RectF measuredTitle; // the title's measured box; all zero before the first measurement
    RECT settingsButtonClient = {}; // the settings button's client rectangle, as the control reports it
};

// Every rectangle of the bar. Bar rectangles are in the bar's client coordinates, strip rectangles in the
// strip's. Where a window goes (the strip, the tabs, the buttons, the menu's anchor in its button) is in
// the coordinates windows are placed in, which the platform mirrors itself under a mirrored parent: the
// same in both directions. What the bar and the strip draw themselves (the part area, the title band,
// the separators) is as the user sees it: right to left, the mirror of the left-to-right one, in the
// bar's width for the bar's, in the strip's width for the strip's.
struct TitlebarLayout {
    ReadingDirection direction = ReadingDirection::LeftToRight;
    RECT stripAtCreation = {};   // where the set-up creates the strip (it stays there until a resize)
    // Where a size change puts it: at the bar's end, short of it by a gap, and never left of the bar's
    // start, so that however narrow the bar the buttons stay whole and take the clicks.
    RECT strip = {};
    std::vector<RECT> tabs;      // each tab: the ones reported so far placed, a next one at its x
    // Whether each tab shows after a size change: only whole and a clearance short of the strip; the tabs
    // give way to the buttons, never the other way round.
    std::vector<bool> tabShown;
    // The narrowest bar in which every tab and the strip still show whole.
    int minWidth = 0;
    StripButtonRects buttons = {}; // each slot: a placed button as read back, a next one at its origin
    RECT restoreSlot = {};       // the restore button's place: the maximise button's slot
    int stripWidth = 0;          // the strip's client width: up to the close button's edge (0 until placed)
    SeparatorLines separators = {};
    // The title band: the title is drawn centred in it. Where centring over the whole bar keeps the title
    // clear of the tabs and the strip, that is the measured box's X and height at trunc(6 x scale), as wide
    // as the bar. Otherwise it is the free band between the tabs and the strip, trunc(8 x scale) in from
    // each: the title centred there when it fits, and else `titleCut`: drawn shortened with an ellipsis
    // to the band's width and anchored at the band's reading start, so that its first glyph stays put
    // while the bar is resized (a band of no width shows no title).
    Gdiplus::RectF titleRect;
    bool titleCut = false;
    // The part area at the bar's leading top corner. It stays behind the title: it ends where the title's
    // box begins when it would reach under it, and never under the strip.
    RECT partRect = {};
    POINT menuAnchor = {};       // in the settings button's client coordinates: its bottom-right corner
};

TitlebarLayout ComputeTitlebarLayout(const TitlebarLayoutInput& input);

