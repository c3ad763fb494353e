#pragma once
// The category tabs at the bar's leading end: "My Device" and, when the host has its module loaded, the
// second tab; their looks, their selection and what each tab's control reports of its size and place.
// Where they go is the bar's layout: the tabs compute no geometry, they apply what the bar hands them.
#include <windows.h>

#include <gdiplus.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libTitle/geometry/TitlebarLayout.h"
#include "libTitle/host/DhSwitchButton.h"
#include "libTitle/libTitle.h"
#include "libTitle/titlebar/DhSwitchButtonGroup.h"
#include "winframe/DpiScale.h"

// Control IDs of the category tabs; 5002 and 5003 are routed like them but carry no tab here.
enum : WORD {
    ID_TAB_MY_DEVICE = LIBTITLE_ID_TAB_MY_DEVICE,
    ID_TAB_GEARLOFT = LIBTITLE_ID_TAB_GEARLOFT,
    ID_TAB_RESERVED_2 = 5002,
    ID_TAB_RESERVED_3 = 5003,
};

// The colours a tab takes with its label.
struct TabColours {
    COLORREF background = 0;         // the bar's: the tab's border and fill
    COLORREF text = 0;               // an unselected tab's label
    COLORREF selectedBackground = 0;
    COLORREF selectedText = 0;
};

class CategoryTabs {
public:
    // The set-up, tab by tab: each is made (or set up again) at `scale` and its control reports its size;
    // the bar's layout then places it (PlaceNewest), and only then is it one of the row. The second tab
    // starts at `x`, where the layout puts the first one's end (ReportNewestPlaced first). The set-ups
    // answer false when the tab's size could not be read or its label not measured.
    void MakeMyDevice(HWND bar, Gdiplus::Font* font, const TabColours& colours, const WTL::DpiScale& scale);
    void MakeGearloft(HWND bar, Gdiplus::Font* font, const TabColours& colours, const WTL::DpiScale& scale, int x);
    bool SetUpMyDevice(const TabColours& colours, const WTL::DpiScale& scale);
    bool SetUpGearloft(const TabColours& colours, const WTL::DpiScale& scale, int x);
    // The tab set up last goes where `layout` puts it; false when it could not be moved.
    bool PlaceNewest(const TitlebarLayout& layout);
    // The tab set up last as it really is: the next one starts at its right edge. False when its place
    // could not be read.
    bool ReportNewestPlaced();
    // The layout's part of the tabs: what each control reported, in the tabs' order.
    void AddReportsTo(TitlebarLayoutInput& input) const;
    // "My Device" pressed and selected; the host is not told (it starts on it too).
    void StartWithMyDevice();

    // After a size change: the tabs that fit show, those that give way to the strip hide. A tab that had
    // the keyboard focus as it hid is handed to `focusGaveWay`, which moves the focus on.
    void Apply(const TitlebarLayout& layout, const std::function<void(HWND)>& focusGaveWay);
    // The library takes a tab's colours with its label: each tab is given them again where `layout` puts it.
    void Recolour(const TitlebarLayout& layout, const TabColours& colours);
    // The bar's colour, anew, as each tab's border and background (after a change of the system's look).
    void TakeBackground(COLORREF background);

    // A DPI change. The tab's library scale is the first tab's only (the second keeps the one it was made
    // with); the reports start anew, as the set-up's. A new font needs new windows: `RemakeWindows` makes
    // every tab's window anew (`all`) or those of the tabs that have none; false when one could not be made.
    void BeginDpiChange(float scale);
    bool RemakeWindows(HWND bar, Gdiplus::Font* font, bool all);
    bool HasGearloft() const { return m_secondTab && m_tabs.size() > 1; }

    // The selection: `tab` made the selected one; false when it already was (or is no tab).
    bool Select(HWND tab);
    // The selected tab's window; null before the first selection.
    HWND Selected() const { return m_tabGroup.m_selected.empty() ? nullptr : m_tabGroup.m_selected.front(); }
    // "My Device" found by its control ID, as the window system knows it, and pressed; null without it.
    HWND PressMyDevice();

    bool IsTab(HWND window) const;
    // The tabs of the row in their order, which is the order in the reading direction.
    const std::vector<DhSwitchButton*>& Tabs() const { return m_tabs; }

private:
    friend class DhTitlebarDelegateTestApi; // white-box tests read the state

    // Looks, label, texts for assistive technology and the report of a made tab at `x`.
    bool SetUp(DhSwitchButton& tab, const std::wstring& label, const TabColours& colours, const WTL::DpiScale& scale,
               int x, bool disabledLookFirst);
    void Join(DhSwitchButton* tab);
    bool RemakeWindow(HWND bar, Gdiplus::Font* font, DhSwitchButton& tab);

    std::wstring m_myDeviceLabel;        // the tabs' labels, translated once at the create
    std::wstring m_gearloftLabel;
    DhSwitchButton m_btnMyDevice;
    DhSwitchButtonGroup m_tabGroup;
    std::vector<DhSwitchButton*> m_tabs; // not owning: m_btnMyDevice, then the second tab if made
    std::unique_ptr<DhSwitchButton> m_secondTab; // made when its module is loaded
    std::vector<TabReport> m_tabReports; // what each tab's control reported, in m_tabs' order
    DhSwitchButton* m_newest = nullptr;  // the tab set up last, placed by PlaceNewest
    bool m_hasFont = false;              // the tabs' windows were made with a font: their labels show
};
