#pragma once
// The accessible object of one control window (IAccessible, handed out through WM_GETOBJECT with
// LresultFromObject): name from the window text, role and control states from the control, visibility,
// availability, focus and place from the window. The platform's default proxy of a window
// (CreateStdAccessibleProxy) is not there to delegate to, so this object answers everything itself.
//
// The object may outlive its control: a client can hold it after the window is gone. The control
// disconnects it when its window is destroyed; from then on every call answers CO_E_OBJNOTCONNECTED.
#include <windows.h>

#include <oleacc.h>

#include "AccessibleControl.h"
#include "winframe/AccessibleBase.h"

class ControlAccessible final : public WTL::AccessibleBase {
public:
    // Answers WM_GETOBJECT for the client object of `window` with the control's accessible object,
    // made on the first request and kept in `kept`. False (the caller goes on to DefWindowProc, whose
    // default proxy still reads the window text as name) for other objects or when it cannot be handed
    // out, e.g. on a thread without COM.
    static bool AnswerGetObject(WTL::ComRef<ControlAccessible>& kept, HWND window, AccessibleControl& control, WPARAM wParam,
                                LPARAM lParam, LRESULT& result);
    // Cuts the kept object loose from its control and releases the control's reference.
    static void Disconnect(WTL::ComRef<ControlAccessible>& kept);

    // IAccessible (the rest: WTL::AccessibleBase)
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;

private:
    ControlAccessible(HWND window, AccessibleControl& control);
    ~ControlAccessible() override = default;

    // S_OK when the object still has its control and `child` names the object itself.
    HRESULT CheckSelf(const VARIANT& child) const override;

    HWND m_window;
    AccessibleControl* m_control; // null once disconnected
};
