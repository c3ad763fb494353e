#pragma once
// The custom title bar: background, part area and centred title, category tabs on the left, the caption
// button strip on the right; dragging it moves the top-level window, a double-click toggles maximise.
#include <windows.h>

#include <gdiplus.h>

#include <string>
#include <vector>

#include "libTitle/host/DhSwitchButton.h"
#include "libTitle/rightwindow/DhTitlebarRightWindow.h"
#include "libTitle/titlebar/DhSwitchButtonGroup.h"
#include "libTitle/titlebar/TitleText.h"
#include "libTitle/titlebar/TitlebarLook.h"
#include "winframe/CWindowImpl.h"
#include "winframe/GdiHandle.h"
#include "winframe/RenderedLook.h"

// Control IDs of the category tabs; 5002 and 5003 are routed like them but carry no tab here.
enum : WORD {
    ID_TAB_MY_DEVICE = 5000,
    ID_TAB_GEARLOFT = 5001,
    ID_TAB_RESERVED_2 = 5002,
    ID_TAB_RESERVED_3 = 5003,
};

class DhTitlebarDelegate
    : public ATL::CWindowImpl<DhTitlebarDelegate, ATL::CWindow, ATL::CWinTraits<0x56000000, 0>> {
public:
    DhTitlebarDelegate();

    BEGIN_MSG_MAP_EX(DhTitlebarDelegate)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER2(WM_CTLCOLORSTATIC, WM_CTLCOLORBTN, OnCtlColor)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnLButtonDblClk)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBkgnd)
        COMMAND_ID_HANDLER(ID_TAB_MY_DEVICE, OnChangeType)
        COMMAND_ID_HANDLER(ID_TAB_GEARLOFT, OnChangeType)
        COMMAND_ID_HANDLER(ID_TAB_RESERVED_2, OnChangeType)
        COMMAND_ID_HANDLER(ID_TAB_RESERVED_3, OnChangeType)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    // One-time set-up after the window exists: title, strip window, tabs, initial selection.
    void Init(std::wstring title);
    // Resizes the bar to `newWidth`, moves the strip to its right end and places the title anew.
    void ChangeSize(int newWidth);

    LRESULT OnPaint(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnCtlColor(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnLButtonDblClk(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnEraseBkgnd(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnChangeType(WORD notifyCode, WORD id, HWND control, BOOL& handled);

    // What the bar's own pixels depend on now, and their rendering into `dc` (the whole client area).
    TitlebarLook CurrentLook(const RECT& client) const;
    void Render(HDC dc, const RECT& client);

    DhTitlebarRightWindow m_rightWindow;
    std::wstring m_title;
    HBRUSH m_nullBrush = nullptr;   // stock object
    WTL::CBrush m_bkgBrush;         // also the class background of both window classes
    COLORREF m_bkgColor = 0;
    WTL::CBrush m_partBrush;
    Gdiplus::RectF m_titleRect;
    RECT m_partRect = {};
    Gdiplus::Font* m_titleFont = nullptr; // the host's
    Gdiplus::Font* m_tabFont = nullptr;   // the host's
    COLORREF m_categoryUnselectFontColor = 0;
    COLORREF m_categorySelectBkgColor = 0;
    COLORREF m_categorySelectFontColor = 0;
    COLORREF m_titleFontColor = 0;
    DhSwitchButton m_btnMyDevice;
    DhSwitchButtonGroup m_tabGroup;
    std::vector<DhSwitchButton*> m_tabs; // not owning: m_btnMyDevice, then the second tab if made
    unsigned m_titleVersion = 0;         // raised with each new m_title
    TitleText m_titleText;               // the title's measurement, kept per title and font
    RenderedLook<TitlebarLook> m_rendered; // the last rendering; repaints of an unchanged bar copy it
};
