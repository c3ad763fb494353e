/*
 * Checks the point against the bar, then close, maximise and minimise in turn; the first match
 * decides, so close wins any overlap.
 */
#include "libTitle/geometry/CaptionHit.h"

namespace {

bool Inside(const RECT& rect, POINT point) { return ::IsRectEmpty(&rect) == FALSE && ::PtInRect(&rect, point) != FALSE; }

} // namespace

LRESULT CaptionHit(const CaptionHitInput& input)
{
    if (!Inside(input.bar, input.point))
        return HTCLIENT;
    const RECT& close = input.close;
    // An empty close must be caught before stretching: the stretched rectangle could be non-empty
    // and answer for a button not shown.
    if (input.maximized && !::IsRectEmpty(&close)) {
        const bool rightToLeft = input.direction == ReadingDirection::RightToLeft;
        // With the bar at 0 to 1920 and close at 1870 to 1910, left to right gives 1870 to 1920,
        // so x 1919 hits.
        const RECT corner = rightToLeft ? RECT{input.bar.left, input.bar.top, close.right, close.bottom}
                                        : RECT{close.left, input.bar.top, input.bar.right, close.bottom};
        if (Inside(corner, input.point))
            return HTCLOSE;
    }
    if (Inside(close, input.point))
        return HTCLOSE;
    if (Inside(input.maximize, input.point))
        return HTMAXBUTTON;
    if (Inside(input.minimize, input.point))
        return HTMINBUTTON;
    return input.overControl ? HTCLIENT : HTCAPTION;
}
