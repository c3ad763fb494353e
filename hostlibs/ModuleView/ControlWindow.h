#pragma once
// Window plumbing shared by the controls of this library: one window class per control kind,
// registered on first use with this DLL's instance (unregistered when the DLL unloads), and the
// binding of each window to its control object.
//
// Unlike the header-only framework's map, nothing here writes to the object after a handler has
// returned, so a parent may delete a control from inside the WM_COMMAND that the control sent.
#include <windows.h>

#include "winframe/CWindowImpl.h"

class ControlWindow {
public:
    ControlWindow() = default;
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

    HWND Handle() const { return m_window; }

protected:
    // The derived destructor must call DestroyControlWindow(): the window's last messages are
    // dispatched to virtual HandleMessage, which no longer exists once the base destructor runs.
    virtual ~ControlWindow();

    // Makes a visible child window of `parent` with control ID `id`, of the class `info`.
    HWND CreateControlWindow(ATL::CWndClassInfo& info, HWND parent, UINT_PTR id, DWORD extraStyle);
    void DestroyControlWindow();

    // Messages of the bound window, WM_NCCREATE to WM_NCDESTROY; an implementation passes what it does
    // not answer itself to DefaultProc.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return ::DefWindowProcW(m_window, message, wParam, lParam);
    }

    // Sends WM_COMMAND(id, code) with the control's window in lParam to its parent. Returns false when
    // the parent destroyed the control (or its window) meanwhile: then `this` must not be touched.
    bool NotifyParent(WORD code);

    // Offers a key that may take the focus out of the control (Tab, Esc, F6) to the parent first
    // (controlmessages::FocusKey). True when the parent took it, or destroyed the control meanwhile:
    // then the control does nothing more, and `this` must not be touched if the window is gone.
    bool OfferFocusKey(WPARAM key);

    // Whether the client coordinates packed in a mouse message's lParam lie inside the client area.
    bool ClientContains(LPARAM lParam) const;

    // Gives up the mouse capture when this control holds it.
    void ReleaseOwnCapture() const;

    // Whether `message` ends any press or highlight in progress: cancel mode, or the control hidden
    // (WM_SHOWWINDOW false, a move with SWP_HIDEWINDOW) or disabled.
    static bool EndsInteraction(UINT message, WPARAM wParam, LPARAM lParam);

    // The class style of every control: redraw on resize, double-clicks reported (and taken as presses).
    static constexpr UINT kClassStyle = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT HandleWithoutThrowing(ControlWindow* self, HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam);

    HWND m_window = nullptr;
};
