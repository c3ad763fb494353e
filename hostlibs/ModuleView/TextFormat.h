#pragma once
// The one-line string format that tabs measure their labels with and that centred text is drawn with,
// so that a label always fits the box it was measured for.
#include <windows.h>

#include <gdiplus.h>

namespace textformat {

inline void MakeSingleLine(Gdiplus::StringFormat& format, Gdiplus::StringAlignment alignment)
{
    format.SetAlignment(alignment);
    format.SetLineAlignment(alignment);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    format.SetTrimming(Gdiplus::StringTrimmingNone);
}

} // namespace textformat
