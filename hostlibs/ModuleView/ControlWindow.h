#pragma once
// What the controls of this library share on top of the framework's window base: one window class per
// control kind, registered on first use with this DLL's instance (unregistered when the DLL unloads),
// the notifications to the parent, and the end of a press or highlight when the control is hidden,
// disabled or cancelled.
//
// A parent may delete a control from inside the WM_COMMAND that the control sent: the window base
// then touches nothing of the object after the handler, and the control's own code checks what
// NotifyParent and OfferFocusKey say before touching `this`.
#include <windows.h>

#include "winframe/CWindowImpl.h"

class ControlWindow : public ATL::CWindowImplBaseT<> {
public:
    ControlWindow() = default;
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

    HWND Handle() const { return m_hWnd; }

    // The control object bound to `window`, a window of one of the controls' classes; null while it
    // has none (it is being made or going).
    static ControlWindow* BoundTo(HWND window)
    {
        return static_cast<ControlWindow*>(reinterpret_cast<Base*>(::GetWindowLongPtrW(window, 0)));
    }

    // Ends the interactions: cancel mode, the control hidden (WM_SHOWWINDOW false, a move with
    // SWP_HIDEWINDOW) or disabled end any press or highlight in progress. Cancel mode ends here.
    BEGIN_MSG_MAP_EX(ControlWindow)
        MSG_WM_CANCELMODE(OnCancelMode)
        MSG_WM_SHOWWINDOW(OnShowWindow)
        MSG_WM_ENABLE(OnEnable)
        MSG_WM_WINDOWPOSCHANGED(OnWindowPosChanged)
    END_MSG_MAP()

protected:
    using Base = ATL::CWindowImplBaseT<>;

    // The derived destructor must call DestroyControlWindow(): the window's last messages are
    // dispatched to the virtual message map, which is no longer the derived one once the base
    // destructors run.
    ~ControlWindow() override = default;

    // Makes a visible child window of `parent` with control ID `id`, of the class `info`.
    HWND CreateControlWindow(ATL::CWndClassInfo& info, HWND parent, UINT_PTR id, DWORD extraStyle);
    void DestroyControlWindow();

    // Ends any press or highlight in progress.
    virtual void CancelInteraction() = 0;

    // Sends WM_COMMAND(id, code) with the control's window in lParam to its parent. Returns false when
    // the parent destroyed the control (or its window) meanwhile: then `this` must not be touched.
    bool NotifyParent(WORD code);

    // Offers a key that may take the focus out of the control (Tab, Esc, F6) to the parent first
    // (controlmessages::FocusKey). True when the parent took it, or destroyed the control meanwhile:
    // then the control does nothing more, and `this` must not be touched if the window is gone.
    bool OfferFocusKey(WPARAM key);

    // Whether a point in client coordinates lies inside the client area.
    bool ClientContains(POINT point) const;

    // Gives up the mouse capture when this control holds it.
    void ReleaseOwnCapture() const;

    // The class style of every control: redraw on resize, double-clicks reported (and taken as presses).
    static constexpr UINT kClassStyle = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;

private:
    // Whether `window` is still this object's window.
    bool StillBound(HWND window) const;

    void OnCancelMode() { CancelInteraction(); }
    void OnShowWindow(BOOL shown, UINT status);
    void OnEnable(BOOL enabled);
    void OnWindowPosChanged(const WINDOWPOS* position);
};
