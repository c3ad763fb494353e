#include "libTitle/geometry/TitlebarLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

using WTL::ClampToInt;
using WTL::TruncateToInt;

namespace {

long long Sum(long long a, long long b) { return a + b; }

// Moves `tab` vertically so that its bottom lies trunc(2 x scale) pixels below the bar's bottom edge;
// its height, left and right stay.
RECT PlaceTabVertically(RECT tab, LONG barHeight, const WTL::DpiScale& scale)
{
    const int drop = scale.Scaled(TitlebarDesign::kTabDrop);
    const long long height = static_cast<long long>(tab.bottom) - tab.top;
    // Saturated so that the tab keeps its height even when a huge scale pushes it to the range's end.
    const long long highestTop = static_cast<long long>(INT_MAX) - (height > 0 ? height : 0);
    const long long top = std::min(static_cast<long long>(barHeight) - height - drop, highestTop);
    tab.top = ClampToInt(top);
    tab.bottom = ClampToInt(top + height);
    return tab;
}

// `tab` shifted horizontally so that its left edge is at x, width kept.
RECT ShiftTabToX(RECT tab, int x)
{
    const long long width = static_cast<long long>(tab.right) - tab.left;
    tab.left = x;
    tab.right = ClampToInt(x + width);
    return tab;
}

// The first tab keeps the horizontal place its control reports; each next one starts at the right edge
// of the one before it as that one really is.
void LayOutTabs(const TitlebarLayoutInput& input, TitlebarLayout& layout)
{
    for (size_t i = 0; i < input.tabs.size(); ++i) {
        RECT tab = input.tabs[i].reported;
        if (i > 0) {
            const TabReport& before = input.tabs[i - 1];
            tab = ShiftTabToX(tab, before.isPlaced ? before.placed.right : layout.tabs[i - 1].right);
        }
        layout.tabs.push_back(PlaceTabVertically(tab, input.bar.cy, input.scale));
    }
}

// The row: buttons at trunc(8 x scale), the first at x 0, each next one the gap right of where its left
// neighbour really ends. A slot not yet placed gets its origin and no size.
void LayOutButtons(const TitlebarLayoutInput& input, TitlebarLayout& layout)
{
    const int top = input.scale.Scaled(StripDesign::kButtonTop);
    const int placed = std::max(0, std::min(input.buttonsPlaced, static_cast<int>(kStripSlotCount)));
    int x = 0;
    for (int slot = 0; slot < kStripSlotCount; ++slot) {
        RECT& button = layout.buttons[slot];
        button = slot < placed ? input.buttons[slot] : RECT{x, top, x, top};
        x = ClampToInt(Sum(button.right, input.buttonGap));
    }
    layout.restoreSlot = RECT{layout.buttons[kSlotMax].left, layout.buttons[kSlotMax].top,
                              layout.buttons[kSlotMax].left, layout.buttons[kSlotMax].top};
    if (placed > kSlotMax)
        layout.restoreSlot = layout.buttons[kSlotMax];
    layout.stripWidth = placed > kSlotClose ? layout.buttons[kSlotClose].right : 0;
    const int helpRight = layout.buttons[kSlotHelp].right;
    layout.separators =
        SeparatorLines{ClampToInt(Sum(helpRight, input.scale.Scaled(StripDesign::kSepLeftOffset))),
                       ClampToInt(Sum(helpRight, input.scale.Scaled(StripDesign::kSepRightOffset))),
                       input.scale.Scaled(StripDesign::kSepTop), input.scale.Scaled(StripDesign::kSepBottom)};
    const RECT& setting = input.settingsButtonClient;
    layout.menuAnchor = POINT{ClampToInt(static_cast<long long>(setting.right) - setting.left),
                              ClampToInt(static_cast<long long>(setting.bottom) - setting.top)};
}

// The strip at the bar's end, a gap short of it, and at the bar's start once the bar is narrower than
// the strip and its gap. The tabs give way to it: a tab that does not end a clearance short of the strip
// is hidden.
void LayOutStrip(const TitlebarLayoutInput& input, TitlebarLayout& layout)
{
    using namespace TitlebarDesign;
    const int height = input.scale.Scaled(kStripHeight);
    const int gap = input.scale.Scaled(kStripRightGap);
    const int clearance = input.scale.Scaled(kTitleClearance);
    layout.stripAtCreation = RECT{input.scale.Scaled(kStripLeft), 0, input.bar.cx, height};
    const long long left = std::max<long long>(0, static_cast<long long>(input.bar.cx) - gap - layout.stripWidth);
    layout.strip = RECT{ClampToInt(left), 0, ClampToInt(left + layout.stripWidth), height};
    long long tabsRight = 0;
    for (const RECT& tab : layout.tabs) {
        tabsRight = std::max<long long>(tabsRight, tab.right);
        layout.tabShown.push_back(static_cast<long long>(tab.right) + clearance <= left);
    }
    const long long tabsNeed = layout.tabs.empty() ? 0 : tabsRight + clearance;
    layout.minWidth = ClampToInt(tabsNeed + layout.stripWidth + gap);
}

// Where the title centred over the whole bar would run under a tab or the strip, it goes to the free band
// between them instead, a clearance in from each side; one that does not fit there is cut to the band.
// Left to right: the tabs and the strip are already laid out.
void PlaceTitleInTheFreeBand(const TitlebarLayoutInput& input, TitlebarLayout& layout)
{
    const Gdiplus::RectF& measured = input.measuredTitle;
    if (measured.Width <= 0.0f)
        return; // nothing to show
    long long freeLeft = 0;
    for (size_t i = 0; i < layout.tabs.size(); ++i)
        if (layout.tabShown[i])
            freeLeft = std::max<long long>(freeLeft, layout.tabs[i].right);
    const long long freeRight = layout.strip.left;
    const float centredLeft = measured.X + (static_cast<float>(input.bar.cx) - measured.Width) / 2.0f;
    const float centredRight = centredLeft + measured.Width;
    if (centredLeft >= static_cast<float>(freeLeft) && centredRight <= static_cast<float>(freeRight))
        return; // clear of both: where it always was
    const int clearance = input.scale.Scaled(TitlebarDesign::kTitleClearance);
    const long long bandLeft = freeLeft + clearance;
    const long long bandWidth = std::max<long long>(0, freeRight - clearance - bandLeft);
    layout.titleRect.X = static_cast<float>(bandLeft);
    layout.titleRect.Width = static_cast<float>(bandWidth);
    layout.titleCut = measured.Width > static_cast<float>(bandWidth);
}

// Where the title's box begins as drawn: centred in its band, or at the band's start when cut.
float TitleBoxLeft(const TitlebarLayout& layout, const Gdiplus::RectF& measured)
{
    const Gdiplus::RectF& band = layout.titleRect;
    if (layout.titleCut)
        return band.X;
    return band.X + (band.Width - measured.Width) / 2.0f;
}

// The title band: the measured box's X and height at trunc(6 x scale), as wide as the bar; the part
// area from the box. Sums in single precision in this order, then truncated. The part area then ends
// where the drawn title begins, if it reached further, and where the strip begins.
void LayOutTitle(const TitlebarLayoutInput& input, TitlebarLayout& layout)
{
    using namespace TitlebarDesign;
    const Gdiplus::RectF& measured = input.measuredTitle;
    const int titleTop = input.scale.Scaled(kTitleTop);
    layout.titleRect = measured;
    layout.titleRect.Y = static_cast<float>(titleTop);
    layout.titleRect.Width = static_cast<float>(input.bar.cx);
    PlaceTitleInTheFreeBand(input, layout);
    const float right = measured.Width + measured.X + static_cast<float>(input.scale.Scaled(kPartExtraWidth));
    const float bottom =
        measured.Height + static_cast<float>(titleTop) + static_cast<float>(input.scale.Scaled(kPartExtraHeight));
    int partRight = TruncateToInt(right);
    const bool titleShows = measured.Width > 0.0f && layout.titleRect.Width > 0.0f;
    if (titleShows) {
        const float titleLeft = std::floor(TitleBoxLeft(layout, measured));
        if (static_cast<float>(partRight) > titleLeft)
            partRight = std::max(0, TruncateToInt(titleLeft));
    }
    partRight = std::min<int>(partRight, layout.strip.left);
    layout.partRect = RECT{0, 0, std::max(0, partRight), TruncateToInt(bottom)};
}

RECT Mirrored(const RECT& r, LONG width)
{
    return RECT{ClampToInt(static_cast<long long>(width) - r.right), r.top,
                ClampToInt(static_cast<long long>(width) - r.left), r.bottom};
}

int MirroredColumn(int x, LONG width) { return ClampToInt(static_cast<long long>(width) - 1 - x); }

// What is drawn, as the user sees it right to left. Windows' places stay: the platform mirrors them.
void MirrorWhatIsDrawn(TitlebarLayout& layout, LONG barWidth)
{
    layout.partRect = Mirrored(layout.partRect, barWidth);
    layout.titleRect.X = static_cast<float>(barWidth) - (layout.titleRect.X + layout.titleRect.Width);
    const LONG stripWidth = layout.stripWidth;
    layout.separators.leftX = MirroredColumn(layout.separators.leftX, stripWidth);
    layout.separators.rightX = MirroredColumn(layout.separators.rightX, stripWidth);
}

} // namespace

TitlebarLayout ComputeTitlebarLayout(const TitlebarLayoutInput& input)
{
    TitlebarLayout layout;
    layout.direction = input.direction;
    LayOutTabs(input, layout);
    LayOutButtons(input, layout);
    LayOutStrip(input, layout);
    LayOutTitle(input, layout);
    if (input.direction == ReadingDirection::RightToLeft)
        MirrorWhatIsDrawn(layout, input.bar.cx);
    return layout;
}

