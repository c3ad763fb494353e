#pragma once
// The custom title bar: background, part area and centred title, category tabs on the left, the caption
// button strip on the right; dragging it moves the top-level window, a double-click toggles maximise.
#include <windows.h>

#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "libTitle/host/DhSwitchButton.h"
#include "libTitle/rightwindow/DhTitlebarRightWindow.h"
#include "libTitle/titlebar/DhSwitchButtonGroup.h"
#include "winframe/CWindowImpl.h"
#include "winframe/GdiHandle.h"

// Control IDs of the category tabs; 5002 and 5003 are routed like them but carry no tab here.
enum : WORD {
    ID_TAB_MY_DEVICE = 5000,
    ID_TAB_GEARLOFT = 5001,
    ID_TAB_RESERVED_2 = 5002,
    ID_TAB_RESERVED_3 = 5003,
};

class DhTitlebarDelegate
    : public ATL::CWindowImpl<DhTitlebarDelegate, ATL::CWindow, ATL::CControlWinTraits> {
public:
    DhTitlebarDelegate();

    BEGIN_MSG_MAP_EX(DhTitlebarDelegate)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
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
    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnCtlColor(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnLButtonDblClk(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnEraseBkgnd(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnChangeType(WORD notifyCode, WORD id, HWND control, BOOL& handled);

    DhTitlebarRightWindow m_rightWindow;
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
    DhSwitchButton m_btnMyDevice;
    DhSwitchButtonGroup m_tabGroup;
    std::vector<DhSwitchButton*> m_tabs; // not owning: m_btnMyDevice, then the second tab if made
    std::unique_ptr<DhSwitchButton> m_secondTab; // made by Init when its module is loaded
};
