#pragma once
// The custom title bar: background, part area and centred title, category tabs on the left, the caption
// button strip on the right; dragging it moves the top-level window, a double-click toggles maximise.
#include <windows.h>

#include <gdiplus.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libTitle/host/ControlMessages.h"
#include "libTitle/libTitle.h"
#include "libTitle/host/DhSwitchButton.h"
#include "libTitle/services/BarThread.h"
#include "libTitle/rightwindow/DhTitlebarRightWindow.h"
#include "libTitle/titlebar/CategoryTabs.h"
#include "libTitle/titlebar/KeptTitles.h"
#include "libTitle/titlebar/NonClientCaption.h"
#include "libTitle/titlebar/TitleText.h"
#include "libTitle/geometry/TitlebarLayout.h"
#include "libTitle/titlebar/TitlebarAccessible.h"
#include "libTitle/geometry/TitlebarLook.h"
#include "winframe/CWindowImpl.h"
#include "winframe/GdiHandle.h"
#include "winframe/RenderedLook.h"

class DhTitlebarDelegate
    : public ATL::CWindowImpl<DhTitlebarDelegate, ATL::CWindow, ATL::CControlWinTraits> {
public:
    // At the host's `scale`, with the host's option bits (fixed from now on).
    DhTitlebarDelegate(float scale, uint32_t options);

    BEGIN_MSG_MAP_EX(DhTitlebarDelegate)
        MSG_WM_PAINT(OnPaint)
        MSG_WM_DESTROY(OnDestroy)
        MSG_WM_CREATE(OnCreate)
        MSG_WM_CTLCOLORSTATIC_AND_BTN(OnCtlColor)
        MSG_WM_LBUTTONDOWN(OnLButtonDown)
        MSG_WM_LBUTTONDBLCLK(OnLButtonDblClk)
        MSG_WM_RBUTTONUP(OnRButtonUp)
        MSG_WM_ERASEBKGND(OnEraseBkgnd)
        COMMAND_ID_HANDLER_EX(ID_TAB_MY_DEVICE, OnChangeType)
        COMMAND_ID_HANDLER_EX(ID_TAB_GEARLOFT, OnChangeType)
        COMMAND_ID_HANDLER_EX(ID_TAB_RESERVED_2, OnChangeType)
        COMMAND_ID_HANDLER_EX(ID_TAB_RESERVED_3, OnChangeType)
        MSG_WM_GETOBJECT(OnGetObject)
        MESSAGE_HANDLER_EX(DhTitlebarRightWindow::kObjectRequest, OnStripGetObject)
        REGISTERED_MESSAGE_HANDLER_EX(controlmessages::FocusKey(), OnFocusKey)
        REGISTERED_MESSAGE_HANDLER_EX(controlmessages::AccessibleParent(), OnAccessibleParent)
        REGISTERED_MESSAGE_HANDLER_EX(BarThread::WakeMessage(), OnRunQueued)
        MESSAGE_HANDLER_EX(WM_SETTINGCHANGE, OnSystemLookChange)
        MESSAGE_HANDLER_EX(WM_SYSCOLORCHANGE, OnSystemLookChange)
        MESSAGE_HANDLER_EX(WM_THEMECHANGED, OnSystemLookChange)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    // What the module's command handler asks of the title bar.

    // One-time set-up after the window exists: title, strip window, tabs, initial selection.
    void Init(std::wstring title);
    // Resizes the bar to `newWidth`, moves the strip to its right end and places the title anew.
    void ChangeSize(int newWidth);
    // Takes a copy of `title` (null: empty) and lays it out and paints it as a bar made with it would.
    void SetTitle(const wchar_t* title);
    // Shows the bar as its window is: active, or dimmed (title and caption icons) while it is not.
    void SetActive(bool active);
    // Presses the "My Device" tab and makes it the category, as a click on it would.
    void SelectMyDevice();
    // The host may be asked to check for updates once more from the menu.
    void AllowUpdateCheckAgain();
    // Tells assistive technology the outcome of the host's update check (LIBTITLE_UPDATE_...); false for
    // an outcome it does not know.
    bool AnnounceUpdateCheck(int64_t outcome);
    // Puts the keyboard focus on the selected tab, remembering the window that had it; when the focus
    // is in the bar already, gives it back instead (F6 moves between panes). False when there is no
    // bar or nothing in it can take the focus.
    bool ToggleKeyboardFocus();
    // At `scale`: the fonts asked for again, the images taken afresh, the bar moved to `place` (parent's
    // client coordinates; null: where it is) and laid out as a bar made at that scale and size would be.
    // Afterwards nothing refers to the fonts and images of before. False when nothing was carried out.
    bool ChangeDpi(float scale, const RECT* place);
    // The narrowest client width at which every tab and the strip show whole (the title gives way
    // first); 0 without a window.
    int MinWidth() const;

private:
    friend class DhTitlebarDelegateTestApi; // white-box tests read the state

    static void AdoptScale(float scale);

    LRESULT OnPaint();
    void OnDestroy();
    LRESULT OnCreate(const CREATESTRUCTW* create);
    HBRUSH OnCtlColor(HDC dc, HWND control);
    void OnLButtonDown(UINT keys, POINT point);
    void OnLButtonDblClk(UINT keys, POINT point);
    void OnRButtonUp(UINT keys, POINT point);
    BOOL OnEraseBkgnd(HDC dc);
    void OnChangeType(UINT notifyCode, int id, HWND control);
    // Commands kept for the bar's thread (sent from other threads) are carried out here.
    LRESULT OnRunQueued(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnGetObject(WPARAM flags, LONG objectId);
    LRESULT OnStripGetObject(UINT message, WPARAM flags, LPARAM objectId);
    LRESULT OnFocusKey(UINT message, WPARAM key, LPARAM control);
    LRESULT OnAccessibleParent(UINT message, WPARAM control, LPARAM lParam);
    // The system's look changed (high contrast, its colours, the theme, the focus border), as the host's
    // top-level window passes it on: the bar follows it.
    LRESULT OnSystemLookChange(UINT message, WPARAM wParam, LPARAM lParam);

    // The keyboard: the tab row's one stop (the selected tab, else the first that can take the focus;
    // null when none can), the whole order, and the way out.
    HWND TabRowStop() const;
    std::vector<HWND> KeyboardStops() const;
    void MoveFocusAlong(HWND from, bool backwards);
    void GiveFocusBack();

    // What the accessible objects read from the bar.
    class AccessibleSource final : public TitlebarAccessible::Source {
    public:
        explicit AccessibleSource(const DhTitlebarDelegate& bar) : m_bar(bar) {}
        HWND BarWindow() const override { return m_bar.m_hWnd; }
        // The bar's window text, which follows the title: read through the window, from any thread.
        std::wstring Title() const override;
        std::vector<HWND> Tabs() const override;
        std::vector<HWND> StripButtons() const override;
        const wchar_t* TabListName() const override;
        HWND StripWindow() const override { return m_bar.m_rightWindow.m_hWnd; }
        const wchar_t* Translated(const wchar_t* key) const override;

    private:
        const DhTitlebarDelegate& m_bar;
    };

    // The steps of Init, in order.
    void UseBackgroundForWindowClass();
    void CreateStrip(const RECT& bar);
    void ReadCategoryColours();
    void CreateMyDeviceTab(const RECT& bar);
    bool IsGearloftLoaded();
    void CreateGearloftTab();

    // The host's title and tab fonts, asked for on one record.
    static void AskForFonts(Gdiplus::Font*& titleFont, Gdiplus::Font*& tabFont);
    // The x at which the next tab starts, the tab set up last reported as placed where it is (`read`
    // false when it could not be read).
    int NextTabX(bool& read);
    int NextTabX();
    // The tab set up last placed by the layout of a bar of client size `bar`; false when it could not be moved.
    bool PlaceNewestTab(SIZE bar);
    // The steps of ChangeDpi that the set-up has not; false when the window could not be moved.
    bool MoveTo(const RECT& place);

    // What ChangeSize, SetTitle and ChangeDpi ask, applied from what was asked last (m_requestedWidth,
    // m_title, the scale, m_place). Each answers false and keeps its flag when a step failed: the next
    // WM_PAINT applies it again, so a shortage that has passed leaves nothing of it behind.
    // ApplyLayout: the requested width, the title's measure and place, the strip's place, the tabs shown.
    bool ApplyLayout();
    // ApplyScale: the place, the strip's buttons, the tabs' windows, sizes and places, then the layout.
    bool ApplyScale();

    // Measures the title and places it and the part area for a bar of client size `bar`, into `layout`
    // for the caller to apply the rest; false when the title could not be measured or shortened.
    bool LayOutTitle(SIZE bar, TitlebarLayout& layout);

    // Reads every colour again, as a bar made now would, passes the change on to the windows in the bar
    // and repaints the whole of it.
    void FollowSystemLook(UINT message, WPARAM wParam, LPARAM lParam);
    // The bar's own colours from the host's store, as the create reads them.
    void ReadBarColours();

    // Makes `tab` the selected one and, if the selection changed, tells the host the category of `id`.
    void ChangeCategory(WORD id, HWND tab);

    // The layout's inputs as they stand, for a bar of client size `bar`, in the bar's direction, and the
    // one layout of them that the bar, the strip and the tabs apply.
    TitlebarLayoutInput LayoutInput(SIZE bar) const;
    TitlebarLayout LayoutFor(SIZE bar) const;
    SIZE ClientSize() const;

    // What the bar's own pixels depend on now, and their rendering into `dc` (the whole client area):
    // false when a call of it failed.
    TitlebarLook CurrentLook(const RECT& client) const;
    COLORREF TitleColor() const { return m_active ? m_titleFontColor : m_titleInactiveFontColor; }
    // An unselected tab's label dims with the title while the window is not active.
    COLORREF UnselectedTabTextColor() const { return m_active ? m_categoryUnselectFontColor : m_titleInactiveFontColor; }
    // The tabs' colours of the moment, and the tabs given them, each where it is.
    TabColours CurrentTabColours() const;
    void RecolourTabs();
    bool Render(HDC dc, const TitlebarLook& look);

    DhTitlebarRightWindow m_rightWindow;
    bool m_windowMenu = false; // a right-click on the free bar opens the window menu (the host's option)
    bool m_captionHitTest = false; // the top-level window's hit test answers the caption (the host's option)
    NonClientCaption m_nonClientCaption;
    bool m_created = false; // WM_CREATE has run
    ReadingDirection m_direction = ReadingDirection::LeftToRight; // taken from the parent at WM_CREATE
    std::wstring m_title;
    WTL::Borrowed<HBRUSH> m_nullBrush; // a stock object
    WTL::CBrush m_bkgBrush;         // also the class background of both window classes
    COLORREF m_bkgColor = 0;
    WTL::CBrush m_partBrush;
    Gdiplus::RectF m_titleRect;
    RECT m_partRect = {};
    WTL::Borrowed<Gdiplus::Font*> m_titleFont; // the host's
    WTL::Borrowed<Gdiplus::Font*> m_tabFont;   // the host's
    COLORREF m_categoryUnselectFontColor = 0;
    COLORREF m_categorySelectBkgColor = 0;
    COLORREF m_categorySelectFontColor = 0;
    COLORREF m_titleFontColor = 0;
    bool m_active = true;
    bool m_inactiveColorRead = false;     // read when the bar first goes inactive
    COLORREF m_titleInactiveFontColor = 0;
    CategoryTabs m_categoryTabs;         // made by Init, the second tab when its module is loaded
    unsigned m_titleVersion = 0;         // raised with each new m_title
    bool m_laidOut = false;              // ChangeSize has placed the title at least once
    int m_requestedWidth = 0;            // the client width the host asked for last
    bool m_resizePending = false;        // not yet given to the window
    bool m_layoutPending = false;        // ApplyLayout failed: done again at the next paint
    bool m_scalePending = false;         // ApplyScale failed: done again at the next paint
    bool m_movePending = false;          // m_place not yet given to the window
    RECT m_place = {};                   // the place the last DPI change gave the bar
    bool m_remakeTabs = false;           // the tabs' windows are to be made anew (a new tab font)
    WTL::Borrowed<HFONT> m_stripFont;    // the host's, from the last DPI change
    bool m_titleCut = false;             // the title does not fit its band: m_shownTitle is drawn instead
    std::wstring m_shownTitle;           // the title shortened with an ellipsis to its band
    TitleText m_titleText;               // the title's measurement, kept per title and font
    Gdiplus::RectF m_measuredTitle;      // its box at the last size change
    RenderedLook<TitlebarLook> m_rendered; // the last rendering; repaints of an unchanged bar copy it
    KeptTitles m_keptTitles;             // the title at its two half-pixel positions; resize steps copy it
    LONG m_titleDrawnWidth = 0;          // the bar's width when its title was last rendered (0: never)
    HWND m_focusReturn = nullptr;        // who had the keyboard focus before LIBTITLE_COMMAND_FOCUS
    AccessibleSource m_accessibleSource{*this};
    WTL::ComRef<TitlebarAccessible> m_accessible; // made on the first request
};
