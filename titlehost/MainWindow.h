#pragma once
// The host's borderless, resizable main window. The title bar child covers its top; the window
// paints only the area below it (WS_CLIPCHILDREN keeps the bar out of its paint), so a live resize
// does not flicker. The frame is libTitle::Frame's: no caption, the whole window client area, resize
// borders and corners at the scale (over the bar too, once AttachBar has it), the maximised window on the
// work area, Alt+Space and snapping as the system gives them.
#include <windows.h>

#include <string>

#include "libTitle/frame/TitleFrame.h"
#include "winframe/CWindowImpl.h"
#include "winframe/DpiScale.h"
#include "winframe/GdiHandle.h"

class MainWindow
    : public ATL::CWindowImpl<MainWindow, ATL::CWindow, ATL::CWinTraits<LIBTITLE_FRAME_STYLE, WS_EX_APPWINDOW>> {
public:
    // Posted to itself on LIBTITLE_COMMAND_PRESS_MAX_OR_RESET so that the window changes after the
    // module's send returned.
    static constexpr UINT WM_APP_TOGGLE_MAXIMIZE = WM_APP + 1;
    // Posted to itself when it becomes active: the keyboard focus goes back to the control that had it
    // once the activation has settled (the system gives the window itself the focus meanwhile).
    static constexpr UINT WM_APP_FOCUS_BACK = WM_APP + 2;
    // WM_DPICHANGED (Windows 8.1 and later; the headers name it only for such targets).
    static constexpr UINT kDpiChanged = 0x02E0;

    class Listener {
    public:
        virtual void OnClientResized(int width, int height) = 0;
        virtual void OnHostTimer(UINT_PTR id) = 0;
        // The window became active, or stopped being active (WM_ACTIVATE).
        virtual void OnActivationChanged(bool active) = 0;
        // The window reached a monitor of `dpi` (WM_DPICHANGED); `suggested` is the window rectangle the
        // system proposes for it there. The listener moves the window.
        virtual void OnDpiChanged(UINT dpi, const RECT& suggested) = 0;

    protected:
        ~Listener() = default;
    };

    // What the content area shows, set by the host.
    struct Content {
        std::wstring category;      // the chosen category's name
        std::wstring status;        // last notification or update check
        std::wstring details;       // module, scale, language
    };

    MainWindow(Listener& listener, HFONT headingFont, HFONT textFont);

    // Creates the hidden window with a client area of `clientWidth` x `clientHeight`, centred on the
    // primary monitor's work area, and gives it the frame at the scale.
    HWND CreateMain(const std::wstring& title, int clientWidth, int clientHeight);
    // The resize borders reach over the bar and its buttons (after the create).
    void AttachBar(HWND bar) { LibTitleFrame_AttachBar(bar); }
    // The narrowest width the user can drag the window to (the bar's), above the window's own minimum.
    void SetMinWidth(int width) { LibTitleFrame_SetMinWidth(m_hWnd, width); }
    // The content's fonts, borrowed (a DPI change brings new ones).
    void SetFonts(HFONT headingFont, HFONT textFont);
    // Height of the title bar child at the top, which the window never paints over.
    void SetBarHeight(int height) { m_barHeight = height; }
    // Scale of the content area's margins and of the frame's resize borders.
    void SetScale(WTL::DpiScale scale);
    // Before CreateMain: the window is mirrored (WS_EX_LAYOUTRTL), its children with it, and its text
    // reads right to left.
    void SetRightToLeft(bool rightToLeft) { m_rightToLeft = rightToLeft; }
    void SetContent(const Content& content);
    void ToggleMaximize();
    // Paints the content area into `dc` (window coordinates); also the screenshot-free test entry.
    void PaintContent(HDC dc, const RECT& client) const;

    BEGIN_MSG_MAP_EX(MainWindow)
        MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_ACTIVATE, OnActivate)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
        MESSAGE_HANDLER(WM_APP_FOCUS_BACK, OnFocusBack)
        MESSAGE_HANDLER(kDpiChanged, OnDpiChanged)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_TIMER, OnTimer)
        MESSAGE_HANDLER(WM_APP_TOGGLE_MAXIMIZE, OnToggleMaximize)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    END_MSG_MAP()

private:
    LRESULT OnGetMinMaxInfo(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnSize(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnActivate(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnSetFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnSysCommand(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnFocusBack(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    // Keeps the control that has the keyboard focus (one of the bar's too) for when the window is active
    // again; the window itself having it keeps none.
    void RememberFocus();
    LRESULT OnDpiChanged(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnEraseBackground(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnPaint(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnTimer(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnToggleMaximize(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);

    Listener& m_listener;
    WTL::Borrowed<HFONT> m_headingFont; // the host's font table owns both
    WTL::Borrowed<HFONT> m_textFont;
    int m_barHeight = 0;
    WTL::DpiScale m_scale;
    bool m_rightToLeft = false;
    Content m_content;
    HWND m_focusBack = nullptr; // the control that had the focus when the window went inactive
};
