#pragma once
// The one-line string format that tabs measure their labels with and that centred text is drawn with,
// so that a label always fits the box it was measured for.
#include <windows.h>

#include <gdiplus.h>

namespace textformat {

// `rightToLeft`: the line reads right to left (a label in a mirrored window).
inline void MakeSingleLine(Gdiplus::StringFormat& format, Gdiplus::StringAlignment alignment, bool rightToLeft = false)
{
    format.SetAlignment(alignment);
    format.SetLineAlignment(alignment);
    format.SetFormatFlags(rightToLeft ? Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsDirectionRightToLeft
                                      : Gdiplus::StringFormatFlagsNoWrap);
    format.SetTrimming(Gdiplus::StringTrimmingNone);
}

// A centred line of `text` in `rect`, as Utils::DrawTextCenter draws it, in either reading order; the
// draw's status. A line whose format or brush could not be made whole is not drawn at all (a line at
// the wrong place is worse than none): GDI+ is handed no brush and refuses, so that the graphics' own
// status tells a caller that keeps its rendering to draw again.
inline Gdiplus::Status DrawCentredLine(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect, const wchar_t* text,
                                       Gdiplus::Font* font, const Gdiplus::Color& color, bool rightToLeft)
{
    if (!text || !*text || !font)
        return Gdiplus::Ok;
    Gdiplus::StringFormat format;
    MakeSingleLine(format, Gdiplus::StringAlignmentCenter, rightToLeft);
    Gdiplus::SolidBrush brush(color);
    const bool whole = format.GetLastStatus() == Gdiplus::Ok && brush.GetLastStatus() == Gdiplus::Ok;
    return graphics.DrawString(text, -1, font, rect, &format, whole ? &brush : nullptr);
}

} // namespace textformat
