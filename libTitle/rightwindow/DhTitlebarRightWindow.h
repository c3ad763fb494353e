#pragma once
// The caption button strip at the right end of the title bar: home, help, settings, minimise,
// maximise/restore and close, two separator lines, and the help and settings menu.
#include <windows.h>

#include "libTitle/host/DhImgButton.h"
#include "libTitle/module/CaptionButtons.h"
#include "libTitle/rightwindow/StripLook.h"
#include "libTitle/titlebar/TitlebarLayout.h"
#include "winframe/COwnerDraw.h"
#include "winframe/CWindowImpl.h"
#include "winframe/GdiHandle.h"
#include "winframe/RenderedLook.h"

class DhTitlebarRightWindow
    : public ATL::CWindowImpl<DhTitlebarRightWindow, ATL::CWindow, ATL::CControlWinTraits>,
      public WTL::COwnerDraw<DhTitlebarRightWindow> {
public:
    DhTitlebarRightWindow();
    ~DhTitlebarRightWindow() override;

    BEGIN_MSG_MAP_EX(DhTitlebarRightWindow)
        MSG_WM_CREATE(OnCreate)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBkgnd)
        MESSAGE_HANDLER(WM_RBUTTONUP, OnRButtonUp)
        COMMAND_ID_HANDLER(ID_BTN_MIN, OnMin)
        COMMAND_ID_HANDLER(ID_BTN_CLOSE, OnClose)
        COMMAND_ID_HANDLER(ID_BTN_SETTING, OnSetting)
        COMMAND_ID_HANDLER(ID_BTN_HOME, OnHome)
        COMMAND_ID_HANDLER(ID_BTN_HELP, OnHelp)
        COMMAND_ID_HANDLER(ID_BTN_MAX, OnMaxOrReset)
        COMMAND_ID_HANDLER(ID_BTN_RESET, OnMaxOrReset)
        CHAIN_MSG_MAP(WTL::COwnerDraw<DhTitlebarRightWindow>)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    LRESULT OnCreate(const CREATESTRUCTW* create);
    LRESULT OnPaint(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnEraseBkgnd(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnRButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnMin(WORD notifyCode, WORD id, HWND control, BOOL& handled);
    LRESULT OnClose(WORD notifyCode, WORD id, HWND control, BOOL& handled);
    LRESULT OnSetting(WORD notifyCode, WORD id, HWND control, BOOL& handled);
    LRESULT OnHome(WORD notifyCode, WORD id, HWND control, BOOL& handled);
    LRESULT OnHelp(WORD notifyCode, WORD id, HWND control, BOOL& handled);
    LRESULT OnMaxOrReset(WORD notifyCode, WORD id, HWND control, BOOL& handled);

    // The maximise/restore toggle of the maximise and restore buttons and of the title bar's double-click.
    void ToggleMaximized();
    // Shows the restore button when `topLevel` is maximised and the maximise button when it is not, however
    // it got there; nothing is sent. A minimised window leaves the buttons as they are.
    void FollowWindowState(HWND topLevel);
    // Shows the restore button (maximised) or the maximise button, keeping a keyboard user's focus on the toggle.
    void ShowMaximized(bool maximized);
    // Lets the menu's update check act once more.
    void AllowUpdateCheck();

    // Owner-draw of the menu items.
    void MeasureItem(LPMEASUREITEMSTRUCT item);
    void DrawItem(LPDRAWITEMSTRUCT item);

    bool m_created = false;         // WM_CREATE has run
    WTL::CBrush m_bkgBrush;         // owned; set by the title bar before the window is made
    COLORREF m_bkgColor = 0;
    bool m_maximized = false;
    bool m_updateCheckBusy = true;  // guard of the menu's update check; cleared by the host
    bool m_menuOpen = false;        // the settings menu's modal loop is running
    DhImgButton m_btnSetting;
    DhImgButton m_btnMin;
    DhImgButton m_btnMax;
    DhImgButton m_btnReset;
    DhImgButton m_btnClose;
    DhImgButton m_btnHome;
    DhImgButton m_btnHelp;
    WTL::CPen m_sepPenLeft;
    WTL::CPen m_sepPenRight;
    WTL::Borrowed<HFONT> m_font;    // the host's
    int m_menuTextWidth = 0;        // the widest item text of the open menu, measured in m_font
    int m_helpRight = 0;
    int m_buttonGap = 0;            // the process's gap between neighbouring buttons
    int m_buttonsPlaced = 0;        // slots, from the first, whose buttons are placed
    StripButtonRects m_placedButtons = {}; // each placed button's rectangle, read back

    // The strip's part of the bar's layout input: the scale of the moment and the row as placed.
    TitlebarLayoutInput RowInput() const;
    void AddRowTo(TitlebarLayoutInput& input) const;
    RenderedLook<StripLook> m_rendered; // the last rendering; repaints of an unchanged strip copy it

    // The member that holds the caption button of control ID `id` (a row of kCaptionButtons).
    DhImgButton& ButtonOf(WORD id);

    // What the strip's own pixels depend on now, and their rendering into `dc` (the whole client area).
    StripLook CurrentLook(const RECT& client) const;
    void Render(HDC dc, const RECT& client);
};
