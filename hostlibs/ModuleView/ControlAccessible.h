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

class ControlAccessible final : public IAccessible {
public:
    // Answers WM_GETOBJECT for the client object of `window` with the control's accessible object,
    // made on the first request and kept in `kept`. False (the caller goes on to DefWindowProc, whose
    // default proxy still reads the window text as name) for other objects or when it cannot be handed
    // out, e.g. on a thread without COM.
    static bool AnswerGetObject(ControlAccessible*& kept, HWND window, AccessibleControl& control, WPARAM wParam,
                                LPARAM lParam, LRESULT& result);
    // Cuts the kept object loose from its control and releases the control's reference.
    static void Disconnect(ControlAccessible*& kept);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: no type information; clients call the IAccessible methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    ControlAccessible(HWND window, AccessibleControl& control);
    ~ControlAccessible() = default;
    ControlAccessible(const ControlAccessible&) = delete;
    ControlAccessible& operator=(const ControlAccessible&) = delete;

    // S_OK when the object still has its control and `child` names the object itself.
    HRESULT CheckSelf(const VARIANT& child) const;

    LONG m_references = 1;
    HWND m_window;
    AccessibleControl* m_control; // null once disconnected
};
