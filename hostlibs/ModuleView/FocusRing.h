#pragma once
// The keyboard focus cue of the controls: a solid ring inside the control's edge, thick enough to be
// seen at every scale and at least as thick as the user's own focus border, in a colour that stands
// out from both the control's fill and the bar around it. The system's dotted rectangle is none of
// these: one pixel, inverted, and lost on a highlighted fill.
#include <windows.h>

#include <algorithm>
#include <climits>

#include "winframe/DpiScale.h"
#include "winframe/GdiColor.h"

class FocusRing {
public:
    // Thickness at 100 %, which is also the least at any scale.
    static constexpr float kDesignThickness = 2.0f;
    static constexpr int kLeastThickness = 2;
    // What a ring needs against the colours on either side to be seen (the guidelines' non-text contrast).
    static constexpr double kLeastContrast = 3.0;

    FocusRing() = default; // no ring: the control does not have the focus

    // The ring of a focused control at `scale`, `inset` pixels inside its edge. `ink` is the control's
    // own foreground (CLR_INVALID: none), taken when it reaches kLeastContrast against both `fill` and
    // `bar`; otherwise black or white, whichever stands out more from the nearer of the two.
    static FocusRing Make(const WTL::DpiScale& scale, int inset, COLORREF ink, COLORREF fill, COLORREF bar)
    {
        FocusRing ring;
        ring.m_shown = true;
        ring.m_colour = ColourAgainst(ink, fill, bar);
        ring.m_inset = std::max(0, inset);
        const int thickness = Thickness(scale);
        ring.m_sideWidth = std::max(thickness, UserFocusBorder(SPI_GETFOCUSBORDERWIDTH));
        ring.m_edgeHeight = std::max(thickness, UserFocusBorder(SPI_GETFOCUSBORDERHEIGHT));
        return ring;
    }

    static int Thickness(const WTL::DpiScale& scale)
    {
        return std::max(kLeastThickness, scale.Scaled(kDesignThickness));
    }

    static COLORREF ColourAgainst(COLORREF ink, COLORREF fill, COLORREF bar)
    {
        const auto weakest = [fill, bar](COLORREF colour) {
            return std::min(WTL::ContrastRatio(colour, fill), WTL::ContrastRatio(colour, bar));
        };
        if (ink != CLR_INVALID && weakest(ink) >= kLeastContrast)
            return ink;
        constexpr COLORREF kBlack = RGB(0, 0, 0);
        constexpr COLORREF kWhite = RGB(255, 255, 255);
        return weakest(kBlack) >= weakest(kWhite) ? kBlack : kWhite;
    }

    bool Shown() const { return m_shown; }
    COLORREF Colour() const { return m_colour; }

    // Draws the ring into `dc` over the control's client area `client`; nothing when it is not shown.
    // A control too small for the inset gets the ring at its edge. False when a band could not be drawn.
    bool Paint(HDC dc, const RECT& client) const
    {
        if (!m_shown)
            return true;
        RECT outer = client;
        ::InflateRect(&outer, -m_inset, -m_inset);
        if (outer.right <= outer.left || outer.bottom <= outer.top)
            outer = client;
        const LONG side = std::min<LONG>(m_sideWidth, outer.right - outer.left);
        const LONG edge = std::min<LONG>(m_edgeHeight, outer.bottom - outer.top);
        const RECT bands[] = {
            {outer.left, outer.top, outer.right, outer.top + edge},
            {outer.left, outer.bottom - edge, outer.right, outer.bottom},
            {outer.left, outer.top, outer.left + side, outer.bottom},
            {outer.right - side, outer.top, outer.right, outer.bottom},
        };
        bool drawn = true;
        for (const RECT& band : bands)
            drawn = WTL::FillSolidRect(dc, band, m_colour) && drawn;
        return drawn;
    }

    bool operator==(const FocusRing& other) const
    {
        return m_shown == other.m_shown && m_colour == other.m_colour && m_inset == other.m_inset &&
               m_sideWidth == other.m_sideWidth && m_edgeHeight == other.m_edgeHeight;
    }
    bool operator!=(const FocusRing& other) const { return !(*this == other); }

private:
    // The user's focus border in pixels (SPI_GETFOCUSBORDERWIDTH or ...HEIGHT); 0 when unknown. Paint
    // keeps a border of any size inside the control.
    static int UserFocusBorder(UINT which)
    {
        UINT pixels = 0;
        if (!::SystemParametersInfoW(which, 0, &pixels, 0))
            return 0;
        return static_cast<int>(std::min<UINT>(pixels, INT_MAX));
    }

    bool m_shown = false;
    COLORREF m_colour = 0;
    int m_inset = 0;
    int m_sideWidth = 0;  // of the left and right sides
    int m_edgeHeight = 0; // of the top and bottom edges
};
