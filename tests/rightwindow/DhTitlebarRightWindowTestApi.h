#pragma once
// White-box view of the caption button strip's private state for the tests that link the module's objects:
//
//   EXPECT_TRUE(StripState(strip).Maximized());
//   StripState(strip).UpdateCheckBusy() = false; // what the host's re-enabling does
#include <windows.h>

#include "libTitle/rightwindow/DhTitlebarRightWindow.h"

class DhTitlebarRightWindowTestApi {
public:
    explicit DhTitlebarRightWindowTestApi(DhTitlebarRightWindow& strip) : m_strip(strip) {}

    bool& UpdateCheckBusy() const { return m_strip.m_updateCheckBusy; }
    bool Maximized() const { return m_strip.m_maximized; }
    int HelpRight() const { return m_strip.m_helpRight; }
    WTL::Borrowed<HFONT>& Font() const { return m_strip.m_font; }
    COLORREF BkgColor() const { return m_strip.m_bkgColor; }
    // For tests that change what the strip shows behind its back, then compare repaints.
    WTL::CBrush& BkgBrush() const { return m_strip.m_bkgBrush; }
    WTL::CPen& SepPenLeft() const { return m_strip.m_sepPenLeft; }
    WTL::CPen& SepPenRight() const { return m_strip.m_sepPenRight; }
    RenderedLook<StripLook>& Rendered() const { return m_strip.m_rendered; }

private:
    DhTitlebarRightWindow& m_strip;
};

inline DhTitlebarRightWindowTestApi StripState(DhTitlebarRightWindow& strip)
{
    return DhTitlebarRightWindowTestApi(strip);
}
