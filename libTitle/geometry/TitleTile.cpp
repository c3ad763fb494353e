#include "libTitle/geometry/TitleTile.h"

#include <algorithm>
#include <cmath>

namespace {

// A copy wider than this many columns is not kept (a title far wider than any screen).
constexpr double kMostColumns = 8192.0;

bool IsWhole(double value) { return value == std::floor(value); }

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int BinaryOrder(double value) { return value == 0.0 ? 0 : std::ilogb(static_cast<float>(value)); }

// Whether every value from `from` to `to` has one binary order (none is a power of two but the first, and
// none is zero or negative), and that order.
bool OneOrder(double from, double to, int& order)
{
    if (!(from > 0.0) || to < from)
        return false;
    order = BinaryOrder(from);
    return BinaryOrder(to) == order;
}

} // namespace

TitleTile PlaceTitleTile(const TitleTileInput& input)
{
    TitleTile tile;
    const Gdiplus::RectF& rect = input.titleRect;
    const float measuredWidth = input.measuredTitle.Width;
    const float lineHeight = input.measuredTitle.Height;
    const bool finite = std::isfinite(rect.X) && std::isfinite(rect.Width) && std::isfinite(measuredWidth) &&
                        std::isfinite(lineHeight);
    if (!finite || !(rect.Width > 0.0f && rect.Height > 0.0f) || !(measuredWidth > 0.0f) || !(lineHeight > 0.0f) ||
        input.bar.cx <= 0 || input.bar.cy <= 0)
        return tile;
    // No glyph reaches further from the measured box than a line's height.
    const double margin = std::ceil(static_cast<double>(lineHeight));
    const double halfWidth = static_cast<double>(measuredWidth) / 2.0;
    double inkLeft = 0.0;
    double inkRight = 0.0;
    // The columns outside which nothing is drawn: the rectangle for GDI+ (it clips), none for GDI.
    double clipLeft = -kMostColumns;
    double clipRight = static_cast<double>(input.bar.cx) + kMostColumns;
    if (input.rightToLeft) {
        // GDI's box: the rectangle's enclosing whole pixels, as the title is drawn.
        const double boxLeft = std::floor(rect.X);
        const double boxRight = std::ceil(rect.X + rect.Width);
        if (input.cut) {
            tile.anchor = boxRight; // drawn at its right edge
            inkLeft = boxLeft - margin;
            inkRight = boxRight + margin;
        } else {
            // GDI centres in whole pixels, halving what is left over: a box narrower than the line would
            // round the other way.
            if (boxRight - boxLeft < static_cast<double>(measuredWidth) + 2.0 * margin)
                return tile;
            tile.anchor = (boxLeft + boxRight) / 2.0;
            inkLeft = std::floor(tile.anchor - halfWidth) - margin;
            inkRight = std::ceil(tile.anchor + halfWidth) + margin;
        }
    } else {
        const float rectRight = rect.X + rect.Width;
        clipLeft = std::floor(rect.X);
        clipRight = std::ceil(rectRight);
        if (input.cut) {
            tile.anchor = rect.X; // drawn from its left edge
            inkLeft = clipLeft - margin;
            inkRight = clipRight + margin;
        } else {
            tile.anchor = static_cast<double>(rect.X) + static_cast<double>(rect.Width) / 2.0;
            inkLeft = std::floor(tile.anchor - halfWidth) - margin;
            inkRight = std::ceil(tile.anchor + halfWidth) + margin;
            // GDI+ rounds each glyph's place on its own, and a place on the half pixel (glyph advances in
            // thirds or halves give them) goes one way or the other by the last bit of the sums. Moved
            // by whole pixels, the sums round alike only while each stays in the same binary order (the
            // places lie in the measured box, half a pixel off with the pixel offset mode).
            if (!OneOrder(std::floor(tile.anchor - halfWidth) - 1.0, std::ceil(tile.anchor + halfWidth) + 1.0,
                          tile.runOrder) ||
                !OneOrder(rect.Width - measuredWidth - margin, rect.Width - measuredWidth + margin, tile.freeWidthOrder))
                return tile;
            tile.widthOrder = BinaryOrder(rect.Width);
        }
        // Where the rectangle cuts into the title's columns its edge must be a whole pixel's, or the
        // edge pixels would be partly covered, differently at each position.
        if ((inkLeft < clipLeft && !IsWhole(rect.X)) || (inkRight > clipRight && !IsWhole(rectRight)))
            return tile;
    }
    const double left = std::max({inkLeft, clipLeft, 0.0});
    const double right = std::min({inkRight, clipRight, static_cast<double>(input.bar.cx)});
    if (!(right > left) || right - left > kMostColumns)
        return tile;
    tile.area = RECT{static_cast<LONG>(left), 0, static_cast<LONG>(right), input.bar.cy};
    const RECT& part = input.partRect;
    const LONG partLeft = std::max(part.left, tile.area.left);
    const LONG partRight = std::min(part.right, tile.area.right);
    const LONG partTop = std::max(part.top, tile.area.top);
    const LONG partBottom = std::min(part.bottom, tile.area.bottom);
    if (partLeft < partRight && partTop < partBottom)
        tile.partInArea = RECT{partLeft - tile.area.left, partTop, partRight - tile.area.left, partBottom};
    tile.usable = true;
    return tile;
}

bool TitleTileShift(const TitleTile& kept, const TitleTile& now, LONG& shift)
{
    if (!kept.usable || !now.usable || kept.widthOrder != now.widthOrder ||
        kept.freeWidthOrder != now.freeWidthOrder || kept.runOrder != now.runOrder)
        return false;
    const double moved = now.anchor - kept.anchor;
    if (!IsWhole(moved) || std::fabs(moved) > kMostColumns)
        return false;
    const LONG by = static_cast<LONG>(moved);
    const RECT keptArea = {kept.area.left + by, kept.area.top, kept.area.right + by, kept.area.bottom};
    if (!SameRect(keptArea, now.area) || !SameRect(kept.partInArea, now.partInArea))
        return false;
    shift = by;
    return true;
}
