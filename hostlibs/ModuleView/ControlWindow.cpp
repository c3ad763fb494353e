/*
 * Makes and destroys a control's child window, carries its notifications to the parent, and
 * cancels a press or highlight when the window is hidden or disabled. Whatever is sent to the
 * parent may delete the object, so the handle is copied to a local first and StillBound then tells
 * whether members may be touched.
 */
#include "ControlWindow.h"

#include "libTitle/host/ControlMessages.h"

HWND ControlWindow::CreateControlWindow(ATL::CWndClassInfo& info, HWND parent, UINT_PTR id, DWORD extraStyle)
{
    // A second call returns the existing window; without a parent the answer is null.
    if (m_hWnd || !parent)
        return m_hWnd;
    RECT none = {0, 0, 0, 0};
    // m_hWnd is set by the first message; a failed creation has cleared it again at WM_NCDESTROY.
    return CreateOfClass(info, parent, none, nullptr, WS_CHILD | WS_VISIBLE | extraStyle, 0,
                         reinterpret_cast<HMENU>(id), nullptr);
}

void ControlWindow::DestroyControlWindow()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

bool ControlWindow::StillBound(HWND window) const
{
    // Compares the pointer only: the object may be gone.
    return ::IsWindow(window) &&
           ::GetWindowLongPtrW(window, 0) == reinterpret_cast<LONG_PTR>(static_cast<const Base*>(this));
}

bool ControlWindow::NotifyParent(WORD code)
{
    const HWND window = m_hWnd;
    const HWND parent = window ? ::GetParent(window) : nullptr;
    // Nothing was sent, so the object is surely still there.
    if (!parent)
        return true;
    // WM_COMMAND has 16 bits for the ID: 0x10005 arrives as 5.
    const WORD id = static_cast<WORD>(::GetDlgCtrlID(window));
    ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(window));
    return StillBound(window);
}

bool ControlWindow::OfferFocusKey(WPARAM key)
{
    const HWND window = m_hWnd;
    const HWND parent = window ? ::GetParent(window) : nullptr;
    const UINT message = controlmessages::FocusKey();
    if (!parent || !message)
        return false;
    const bool taken = ::SendMessageW(parent, message, key, reinterpret_cast<LPARAM>(window)) != 0;
    // StillBound is asked only when the key was not taken.
    return taken || !StillBound(window);
}

bool ControlWindow::ClientContains(POINT point) const
{
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    return ::PtInRect(&client, point) != FALSE;
}

void ControlWindow::ReleaseOwnCapture() const
{
    // ReleaseCapture would also end a capture held by another window of this thread.
    if (m_hWnd && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void ControlWindow::OnShowWindow(BOOL shown, UINT)
{
    if (!shown)
        CancelInteraction();
    SetMsgHandled(FALSE);
}

void ControlWindow::OnEnable(BOOL enabled)
{
    if (!enabled)
        CancelInteraction();
    SetMsgHandled(FALSE);
}

void ControlWindow::OnWindowPosChanged(const WINDOWPOS* position)
{
    // Without the structure nothing was hidden.
    if (position && (position->flags & SWP_HIDEWINDOW) != 0)
        CancelInteraction();
    // Left unhandled because DefWindowProc sends WM_SIZE and WM_MOVE from this message.
    SetMsgHandled(FALSE);
}
