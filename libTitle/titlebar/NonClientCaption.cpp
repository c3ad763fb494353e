#include "libTitle/titlebar/NonClientCaption.h"

#include <commctrl.h>
#include <windowsx.h>

#include "libTitle/geometry/CaptionButtons.h"
#include "libTitle/geometry/CaptionHit.h"
#include "libTitle/host/DhImgButton.h"
#include "libTitle/rightwindow/DhTitlebarRightWindow.h"
#include "libTitle/services/SystemMenu.h"

namespace {

constexpr UINT_PTR kTopLevelSubclass = 0x4C544E43;   // "LTNC"
constexpr UINT_PTR kPassThroughSubclass = 0x4C545054; // "LTPT"

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

RECT ShownRect(HWND window)
{
    RECT rect = {};
    if (window && ::IsWindowVisible(window))
        ::GetWindowRect(window, &rect);
    return rect;
}

bool IsButtonPart(WPARAM part) { return part == HTMINBUTTON || part == HTMAXBUTTON || part == HTCLOSE; }

// A hit-test answer that makes the point the top-level window's non-client area.
bool IsNonClient(LRESULT hit) { return hit != HTCLIENT && hit != HTNOWHERE && hit != HTTRANSPARENT && hit != HTERROR; }

} // namespace

bool NonClientCaption::Attach(HWND bar, DhTitlebarRightWindow& strip, bool windowMenu)
{
    // The caption is the window the bar lies in, whoever owns that window.
    const HWND top = bar ? ::GetAncestor(bar, GA_ROOT) : nullptr;
    if (!top || top == bar || ::GetWindowThreadProcessId(top, nullptr) != ::GetCurrentThreadId())
        return false;
    if (!::SetWindowSubclass(top, &TopLevelProc, kTopLevelSubclass, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    m_top = top;
    m_bar = bar;
    m_strip = &strip;
    m_windowMenu = windowMenu;
    const HWND passing[] = {bar,
                            strip.m_hWnd,
                            strip.ButtonWindow(ID_BTN_MIN),
                            strip.ButtonWindow(ID_BTN_MAX),
                            strip.ButtonWindow(ID_BTN_RESET),
                            strip.ButtonWindow(ID_BTN_CLOSE)};
    for (HWND window : passing)
        if (window)
            ::SetWindowSubclass(window, &PassThroughProc, kPassThroughSubclass, reinterpret_cast<DWORD_PTR>(this));
    return true;
}

LRESULT NonClientCaption::PartAt(POINT screen) const
{
    if (!m_bar || !::IsWindowVisible(m_bar) || !m_strip)
        return HTCLIENT;
    CaptionHitInput input;
    input.point = screen;
    ::GetWindowRect(m_bar, &input.bar);
    input.minimize = ShownRect(m_strip->ButtonWindow(ID_BTN_MIN));
    input.maximize = ShownRect(ButtonOf(HTMAXBUTTON)); // maximise or restore, whichever shows
    input.close = ShownRect(m_strip->ButtonWindow(ID_BTN_CLOSE));
    input.maximized = m_top && ::IsZoomed(m_top);
    input.direction = DirectionOfWindow(m_bar);
    input.overControl = OverControl(screen);
    return CaptionHit(input);
}

bool NonClientCaption::InBar(POINT screen) const
{
    RECT bar = {};
    return m_bar && ::GetWindowRect(m_bar, &bar) && ::PtInRect(&bar, screen);
}

bool NonClientCaption::IsCaptionButton(HWND window) const
{
    if (!window || !m_strip)
        return false;
    for (WORD id : {ID_BTN_MIN, ID_BTN_MAX, ID_BTN_RESET, ID_BTN_CLOSE})
        if (window == m_strip->ButtonWindow(id))
            return true;
    return false;
}

bool NonClientCaption::OverControl(POINT screen) const
{
    // The deepest shown window of the bar under the point; disabled controls are controls still.
    HWND deepest = m_bar;
    for (int depth = 0; depth < 8; ++depth) {
        POINT inWindow = screen;
        ::ScreenToClient(deepest, &inWindow);
        const HWND child = ::ChildWindowFromPointEx(deepest, inWindow, CWP_SKIPINVISIBLE);
        if (!child || child == deepest)
            break;
        deepest = child;
    }
    return deepest != m_bar && deepest != m_strip->m_hWnd && !IsCaptionButton(deepest);
}

HWND NonClientCaption::ButtonOf(WPARAM part) const
{
    if (!m_strip)
        return nullptr;
    switch (part) {
    case HTMINBUTTON:
        return m_strip->ButtonWindow(ID_BTN_MIN);
    case HTMAXBUTTON:
        return ::IsWindowVisible(m_strip->ButtonWindow(ID_BTN_RESET)) ? m_strip->ButtonWindow(ID_BTN_RESET)
                                                                       : m_strip->ButtonWindow(ID_BTN_MAX);
    case HTCLOSE:
        return m_strip->ButtonWindow(ID_BTN_CLOSE);
    default:
        return nullptr;
    }
}

void NonClientCaption::Hover(HWND button)
{
    static const UINT message = ::RegisterWindowMessageW(DHIMGBUTTON_SET_HOVER);
    const HWND before = m_hovered;
    m_hovered = button;
    if (!message)
        return;
    if (before && before != button && ::IsWindow(before))
        ::SendMessageW(before, message, FALSE, 0);
    // Each time: a button drops the look by itself when it is hidden or pressed.
    if (button)
        ::SendMessageW(button, message, TRUE, 0);
}

void NonClientCaption::Press(HWND button)
{
    // At its centre: the press may lie in the part the caption gives the button beyond its rectangle.
    RECT client = {};
    ::GetClientRect(button, &client);
    ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON,
                   MAKELPARAM(static_cast<WORD>(client.right / 2), static_cast<WORD>(client.bottom / 2)));
}

LRESULT NonClientCaption::OnTopLevel(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    switch (message) {
    case WM_NCHITTEST: {
        handled = true;
        // The host's answer first (the frame's resize borders, parts of its own); the bar where it says client.
        const LRESULT hit = ::DefSubclassProc(window, message, wParam, lParam);
        if (hit != HTCLIENT)
            return hit;
        return PartAt(PointOf(lParam));
    }
    case WM_NCMOUSEMOVE:
        Hover(ButtonOf(wParam));
        if (!m_trackingLeave) {
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE | TME_NONCLIENT, window, 0};
            m_trackingLeave = ::TrackMouseEvent(&track) != FALSE;
        }
        return 0;
    case WM_NCMOUSELEAVE:
        m_trackingLeave = false;
        Hover(nullptr);
        return 0;
    case WM_MOUSEMOVE:
        Hover(nullptr); // the client area below the bar
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // Instead of the system's own tracking of caption buttons it does not draw.
        if (const HWND button = ButtonOf(wParam)) {
            handled = true;
            Hover(nullptr);
            Press(button);
            return 0;
        }
        // Maximising is the host's work: the bar's own double-click, as without the option.
        if (message == WM_NCLBUTTONDBLCLK && wParam == HTCAPTION && InBar(PointOf(lParam)) && m_strip) {
            handled = true;
            m_strip->ToggleMaximized();
            return 0;
        }
        return 0;
    case WM_NCLBUTTONUP:
        handled = ButtonOf(wParam) != nullptr;
        return 0;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
        // The right-click on the bar, as without the option: the window menu when asked for, otherwise the
        // host's WM_CONTEXTMENU from the bar (the default procedure would hit-test the window's own frame).
        if (!InBar(PointOf(lParam)) || !(wParam == HTCAPTION || IsButtonPart(wParam)))
            return 0;
        handled = true;
        if (message == WM_NCRBUTTONUP && m_windowMenu)
            SystemMenu::Open(window, PointOf(lParam)); // a modal loop; this object outlives it
        else if (message == WM_NCRBUTTONUP)
            ::SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_bar), lParam);
        return 0;
    default:
        return 0;
    }
}

LRESULT CALLBACK NonClientCaption::TopLevelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                DWORD_PTR data)
{
    NonClientCaption* self = reinterpret_cast<NonClientCaption*>(data);
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(window, &TopLevelProc, kTopLevelSubclass);
        self->m_top = nullptr;
        self->m_hovered = nullptr;
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
    bool handled = false;
    const LRESULT result = self->OnTopLevel(window, message, wParam, lParam, handled);
    return handled ? result : ::DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK NonClientCaption::PassThroughProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                   DWORD_PTR data)
{
    const NonClientCaption* self = reinterpret_cast<const NonClientCaption*>(data);
    if (message == WM_NCHITTEST) {
        // Where the top-level window answers a part of its caption, the mouse is over that window.
        if (self->m_top && IsNonClient(::SendMessageW(self->m_top, WM_NCHITTEST, 0, lParam)))
            return HTTRANSPARENT;
    } else if ((message == WM_MOUSEMOVE || message == WM_LBUTTONUP) && ::GetCapture() == window &&
               self->IsCaptionButton(window)) {
        // A pressed caption button holds the mouse: where the caption answers its part (a maximised
        // window's Close reaches the corner), the mouse counts as over it.
        POINT screen = PointOf(lParam);
        ::ClientToScreen(window, &screen);
        if (self->ButtonOf(self->PartAt(screen)) == window) {
            RECT client = {};
            ::GetClientRect(window, &client);
            lParam = MAKELPARAM(static_cast<WORD>(client.right / 2), static_cast<WORD>(client.bottom / 2));
        }
    } else if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(window, &PassThroughProc, kPassThroughSubclass);
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}
