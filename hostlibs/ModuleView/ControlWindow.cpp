#include "ControlWindow.h"

#include <windowsx.h>

#include "libTitle/host/ControlMessages.h"

ControlWindow::~ControlWindow()
{
    // Normally already gone (DestroyControlWindow); never leave a window pointing at a dead object.
    if (m_window && ::IsWindow(m_window))
        ::SetWindowLongPtrW(m_window, 0, 0);
}

HWND ControlWindow::CreateControlWindow(ATL::CWndClassInfo& info, HWND parent, UINT_PTR id, DWORD extraStyle)
{
    if (m_window || !parent)
        return m_window;
    const ATOM atom = info.Register(WindowProc);
    if (!atom)
        return nullptr;
    ::CreateWindowExW(0, MAKEINTATOM(atom), nullptr, WS_CHILD | WS_VISIBLE | extraStyle, 0, 0, 0, 0, parent,
                      reinterpret_cast<HMENU>(id), ATL::CWindow::ModuleInstance(), this);
    // m_window was set by WM_NCCREATE; a failed creation has cleared it again at WM_NCDESTROY.
    return m_window;
}

void ControlWindow::DestroyControlWindow()
{
    if (m_window && ::IsWindow(m_window))
        ::DestroyWindow(m_window);
    m_window = nullptr;
}

bool ControlWindow::NotifyParent(WORD code)
{
    const HWND window = m_window;
    const HWND parent = window ? ::GetParent(window) : nullptr;
    if (!parent)
        return true;
    const WORD id = static_cast<WORD>(::GetDlgCtrlID(window));
    ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(window));
    return ::IsWindow(window) && ::GetWindowLongPtrW(window, 0) == reinterpret_cast<LONG_PTR>(this);
}

bool ControlWindow::OfferFocusKey(WPARAM key)
{
    const HWND window = m_window;
    const HWND parent = window ? ::GetParent(window) : nullptr;
    const UINT message = controlmessages::FocusKey();
    if (!parent || !message)
        return false;
    const bool taken = ::SendMessageW(parent, message, key, reinterpret_cast<LPARAM>(window)) != 0;
    const bool alive = ::IsWindow(window) && ::GetWindowLongPtrW(window, 0) == reinterpret_cast<LONG_PTR>(this);
    return taken || !alive;
}

bool ControlWindow::ClientContains(LPARAM lParam) const
{
    RECT client = {};
    ::GetClientRect(m_window, &client);
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return ::PtInRect(&client, point) != FALSE;
}

void ControlWindow::ReleaseOwnCapture() const
{
    if (m_window && ::GetCapture() == m_window)
        ::ReleaseCapture();
}

bool ControlWindow::EndsInteraction(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CANCELMODE:
        return true;
    case WM_SHOWWINDOW:
    case WM_ENABLE:
        return !wParam;
    case WM_WINDOWPOSCHANGED: {
        // Any in-process sender can leave the structure out; without it nothing was hidden.
        const WINDOWPOS* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        return position && (position->flags & SWP_HIDEWINDOW) != 0;
    }
    default:
        return false;
    }
}

LRESULT CALLBACK ControlWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<ControlWindow*>(::GetWindowLongPtrW(window, 0));
    if (!self && message == WM_NCCREATE && lParam) {
        self = static_cast<ControlWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (self) {
            self->m_window = window;
            ::SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(self));
        }
    }
    if (!self)
        return ::DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window's last message: the object forgets it (and may outlive it).
        const LRESULT result = HandleWithoutThrowing(self, window, message, wParam, lParam);
        ::SetWindowLongPtrW(window, 0, 0);
        self->m_window = nullptr;
        return result;
    }
    return HandleWithoutThrowing(self, window, message, wParam, lParam);
}

LRESULT ControlWindow::HandleWithoutThrowing(ControlWindow* self, HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam)
{
    // An exception cannot pass the window manager's frames: it would end the process. A handler that
    // throws (an allocation failure) leaves its message to the default procedure.
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}
