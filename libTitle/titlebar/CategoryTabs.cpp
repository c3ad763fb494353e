#include "libTitle/titlebar/CategoryTabs.h"

#include "libTitle/host/I18n.h"
#include "libTitle/host/Utils.h"
#include "libTitle/services/AccessibleText.h"
#include "libTitle/services/HostKeys.h"
#include "libTitle/services/TranslationKeys.h"

namespace {

// The tabs' "disabled" look; both tabs get the same fixed pair.
constexpr COLORREF kTabDisableBackground = 0x008FCA62;
constexpr COLORREF kTabDisableText = 0x00000000;

} // namespace

void CategoryTabs::MakeMyDevice(HWND bar, Gdiplus::Font* font, const TabColours& colours, const WTL::DpiScale& scale)
{
    m_myDeviceLabel = wxGetTranslation(TranslationKeys::kMyDevice, HostKeys::kTranslationDomain);
    m_btnMyDevice.SetDpiScale(scale.Factor());
    m_hasFont = font != nullptr;
    m_btnMyDevice.CreateButton(bar, font, static_cast<UINT>(ID_TAB_MY_DEVICE));
    SetUpMyDevice(colours, scale);
}

void CategoryTabs::MakeGearloft(HWND bar, Gdiplus::Font* font, const TabColours& colours, const WTL::DpiScale& scale,
                                int x)
{
    m_gearloftLabel = wxGetTranslation(TranslationKeys::kGearloft, HostKeys::kTranslationDomain);
    // Lives as long as the title bar, which lives as long as the process.
    m_secondTab = std::make_unique<DhSwitchButton>();
    m_secondTab->CreateButton(bar, font, static_cast<UINT>(ID_TAB_GEARLOFT));
    SetUpGearloft(colours, scale, x);
}

bool CategoryTabs::SetUpMyDevice(const TabColours& colours, const WTL::DpiScale& scale)
{
    m_tabReports.push_back(TabReport());
    // The disabled look and the margins before the border and background: the second tab has them after.
    return SetUp(m_btnMyDevice, m_myDeviceLabel, colours, scale, scale.Scaled(TitlebarDesign::kFirstTabX), true);
}

bool CategoryTabs::SetUpGearloft(const TabColours& colours, const WTL::DpiScale& scale, int x)
{
    return SetUp(*m_secondTab, m_gearloftLabel, colours, scale, x, false);
}

bool CategoryTabs::SetUp(DhSwitchButton& tab, const std::wstring& label, const TabColours& colours,
                         const WTL::DpiScale& scale, int x, bool disabledLookFirst)
{
    using namespace TitlebarDesign;
    const auto disabledLookAndMargins = [&] {
        tab.SetColorDisable(kTabDisableBackground, kTabDisableText)
            .SetHMargin(scale.Scaled(kTabHMargin))
            .SetVMargin(scale.Scaled(kTabVMargin));
    };
    if (disabledLookFirst)
        disabledLookAndMargins();
    tab.SetColorBorder(colours.background);
    tab.SetBackgroundColor(colours.background);
    if (!disabledLookFirst)
        disabledLookAndMargins();
    tab.Init(x, 0, label.c_str(), colours.background, colours.text, colours.selectedBackground,
             colours.selectedText);
    // The label again as window text, for assistive technology; the tab paints its own copy.
    ::SetWindowTextW(tab, label.c_str());
    SetAccessibleText(tab, controlmessages::kDefaultAction,
                      wxGetTranslation(TranslationKeys::kSwitch, HostKeys::kTranslationDomain));
    SetAccessibleText(tab, controlmessages::kKeyboardShortcut,
                      wxGetTranslation(TranslationKeys::kOutOfTheBar, HostKeys::kTranslationDomain)); // out of the bar
    RECT& reported = m_tabReports.back().reported;
    const bool read = tab.GetClientRect(&reported) != FALSE;
    m_newest = &tab;
    // A tab is its label's width and its margins: with a label and a font, one no wider than its margins
    // is one whose label could not be measured.
    const bool measured = !m_hasFont || label.empty() || reported.right - reported.left > 2 * scale.Scaled(kTabHMargin);
    return read && measured;
}

bool CategoryTabs::PlaceNewest(const TitlebarLayout& layout)
{
    if (!m_newest || layout.tabs.empty())
        return true;
    RECT place = layout.tabs.back();
    const bool moved = m_newest->MoveWindow(&place, FALSE) != FALSE;
    Join(m_newest);
    return moved;
}

void CategoryTabs::Join(DhSwitchButton* tab)
{
    for (DhSwitchButton* joined : m_tabs)
        if (joined == tab)
            return;
    m_tabGroup.AddButton(tab);
    m_tabs.push_back(tab);
}

bool CategoryTabs::ReportNewestPlaced()
{
    if (!m_newest || m_tabReports.empty())
        return true;
    // The tab before it as it really is; the new one starts at its right edge. A live tab is never
    // empty: an empty rectangle is one that could not be read.
    m_tabReports.back().placed = Utils::GetWindowRelativeRect(*m_newest);
    m_tabReports.back().isPlaced = true;
    const bool read = !::IsRectEmpty(&m_tabReports.back().placed);
    m_tabReports.push_back(TabReport());
    return read;
}

void CategoryTabs::AddReportsTo(TitlebarLayoutInput& input) const
{
    input.tabs = m_tabReports;
}

void CategoryTabs::StartWithMyDevice()
{
    m_btnMyDevice.SetPressedStatus();
    bool changed = false;
    m_tabGroup.Select(m_btnMyDevice, changed);
}

void CategoryTabs::Apply(const TitlebarLayout& layout, const std::function<void(HWND)>& focusGaveWay)
{
    for (size_t i = 0; i < m_tabs.size() && i < layout.tabShown.size(); ++i) {
        const HWND tab = *m_tabs[i];
        // The tab's own flag: the bar's window may not show yet.
        const bool shown = (::GetWindowLongW(tab, GWL_STYLE) & WS_VISIBLE) != 0;
        if (!tab || shown == layout.tabShown[i])
            continue;
        // A tab that gives way takes the keyboard focus along: it goes to the bar's next stop.
        const bool focused = !layout.tabShown[i] && ::GetFocus() == tab;
        ::ShowWindow(tab, layout.tabShown[i] ? SW_SHOWNA : SW_HIDE);
        if (focused)
            focusGaveWay(tab);
    }
}

void CategoryTabs::Recolour(const TitlebarLayout& layout, const TabColours& colours)
{
    const std::wstring* labels[] = {&m_myDeviceLabel, &m_gearloftLabel};
    for (size_t i = 0; i < m_tabs.size() && i < layout.tabs.size() && i < 2; ++i) {
        DhSwitchButton& tab = *m_tabs[i];
        if (!static_cast<HWND>(tab))
            continue;
        RECT place = layout.tabs[i];
        tab.Init(place.left, place.top, labels[i]->c_str(), colours.background, colours.text,
                 colours.selectedBackground, colours.selectedText);
        tab.MoveWindow(&place, FALSE);
        ::InvalidateRect(tab, nullptr, FALSE);
    }
}

void CategoryTabs::TakeBackground(COLORREF background)
{
    for (DhSwitchButton* tab : m_tabs) {
        tab->SetColorBorder(background);
        tab->SetBackgroundColor(background);
    }
}

void CategoryTabs::BeginDpiChange(float scale)
{
    m_tabReports.clear();
    m_btnMyDevice.SetDpiScale(scale);
}

bool CategoryTabs::RemakeWindows(HWND bar, Gdiplus::Font* font, bool all)
{
    bool made = true;
    for (DhSwitchButton* tab : m_tabs)
        if (all || !static_cast<HWND>(*tab))
            made = RemakeWindow(bar, font, *tab) && made;
    if (all)
        m_hasFont = font != nullptr;
    return made;
}

bool CategoryTabs::RemakeWindow(HWND bar, Gdiplus::Font* font, DhSwitchButton& tab)
{
    // A tab whose window could not be made the last time is made now: its ID is the tab's own.
    const HWND old = tab;
    const UINT id = &tab == &m_btnMyDevice ? ID_TAB_MY_DEVICE : ID_TAB_GEARLOFT;
    // The new window takes the old one's place among the bar's children, and its keyboard focus.
    const HWND above = old ? ::GetWindow(old, GW_HWNDPREV) : nullptr;
    const bool focused = old && ::GetFocus() == old;
    if (old)
        ::DestroyWindow(old);
    const HWND made = tab.CreateButton(bar, font, id);
    if (!made)
        return false;
    ::SetWindowPos(made, above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_tabGroup.ReplaceWindow(old, &tab);
    if (focused)
        ::SetFocus(made);
    return true;
}

bool CategoryTabs::Select(HWND tab)
{
    bool changed = false;
    m_tabGroup.Select(tab, changed);
    return changed;
}

HWND CategoryTabs::PressMyDevice()
{
    for (DhSwitchButton* tab : m_tabs) {
        HWND window = *tab;
        if (::GetWindowLongW(window, GWL_ID) != ID_TAB_MY_DEVICE)
            continue;
        tab->SetPressedStatus();
        return window;
    }
    return nullptr;
}

bool CategoryTabs::IsTab(HWND window) const
{
    for (DhSwitchButton* tab : m_tabs)
        if (window && static_cast<HWND>(*tab) == window)
            return true;
    return false;
}
