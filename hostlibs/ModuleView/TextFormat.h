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

// A centred line of `text` in `rect`, as Utils::DrawTextCenter draws it, in either reading order.
inline void DrawCentredLine(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect, const wchar_t* text,
                            Gdiplus::Font* font, const Gdiplus::Color& color, bool rightToLeft)
{
    if (!text || !*text || !font)
        return;
    Gdiplus::StringFormat format;
    MakeSingleLine(format, Gdiplus::StringAlignmentCenter, rightToLeft);
    Gdiplus::SolidBrush brush(color);
    graphics.DrawString(text, -1, font, rect, &format, &brush);
}

} // namespace textformat
