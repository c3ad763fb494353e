#pragma once
// White-box view of the title bar's private state for the tests that link the module's objects:
//
//   DhTitlebarDelegateTestApi bar(*g_titlebar);
//   EXPECT_EQ(bar.Tabs().size(), 2u);
#include <string>
#include <vector>

#include "libTitle/titlebar/DhTitlebarDelegate.h"
#include "tests/rightwindow/DhTitlebarRightWindowTestApi.h"

class DhTitlebarDelegateTestApi {
public:
    explicit DhTitlebarDelegateTestApi(DhTitlebarDelegate& titlebar) : m_titlebar(titlebar) {}

    DhTitlebarRightWindow& Strip() const { return m_titlebar.m_rightWindow; }
    DhTitlebarRightWindowTestApi StripState() const { return DhTitlebarRightWindowTestApi(m_titlebar.m_rightWindow); }
    const std::wstring& Title() const { return m_titlebar.m_title; }
    // What is drawn of a title that does not fit its band: its start with an ellipsis.
    bool TitleCut() const { return m_titlebar.m_titleCut; }
    const std::wstring& ShownTitle() const { return m_titlebar.m_shownTitle; }
    HBRUSH NullBrush() const { return m_titlebar.m_nullBrush; }
    HBRUSH BkgBrush() const { return m_titlebar.m_bkgBrush.get(); }
    COLORREF BkgColor() const { return m_titlebar.m_bkgColor; }
    const Gdiplus::RectF& TitleRect() const { return m_titlebar.m_titleRect; }
    const RECT& PartRect() const { return m_titlebar.m_partRect; }
    const Gdiplus::RectF& MeasuredTitle() const { return m_titlebar.m_measuredTitle; }
    COLORREF TitleColor() const { return m_titlebar.TitleColor(); }
    Gdiplus::Font* TitleFont() const { return m_titlebar.m_titleFont; }
    Gdiplus::Font* TabFont() const { return m_titlebar.m_tabFont; }
    DhSwitchButton& MyDevice() const { return m_titlebar.m_categoryTabs.m_btnMyDevice; }
    DhSwitchButtonGroup& TabGroup() const { return m_titlebar.m_categoryTabs.m_tabGroup; }
    const std::vector<DhSwitchButton*>& Tabs() const { return m_titlebar.m_categoryTabs.m_tabs; }
    // For tests that change what the bar shows behind its back, then compare repaints.
    RenderedLook<TitlebarLook>& Rendered() const { return m_titlebar.m_rendered; }
    KeptTitles& KeptTitleCopies() const { return m_titlebar.m_keptTitles; }
    std::wstring& MutableTitle() const { return m_titlebar.m_title; }
    WTL::CBrush& BkgBrushOwner() const { return m_titlebar.m_bkgBrush; }
    WTL::CBrush& PartBrushOwner() const { return m_titlebar.m_partBrush; }

private:
    DhTitlebarDelegate& m_titlebar;
};
