#pragma once
// What every accessible object of the bar and of its controls answers alike: reference counting (the
// object is made with one reference, for its maker), IDispatch without type information (clients call
// the IAccessible methods directly), the properties none of them has (value, help, keyboard shortcut),
// the setters none of them takes, and the WM_GETOBJECT answer. Header-only: the module and the controls'
// library each compile it, so that neither imports it from the other.
#include <windows.h>

#include <oleacc.h>

#include "winframe/ComRef.h"

namespace WTL {

class AccessibleBase : public IAccessible {
public:
    AccessibleBase(const AccessibleBase&) = delete;
    AccessibleBase& operator=(const AccessibleBase&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_references)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = ::InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override
    {
        if (info)
            *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible: what no object here has or takes.
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        if (!value)
            return E_POINTER;
        *value = nullptr;
        const HRESULT self = CheckSelf(child);
        return FAILED(self) ? self : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        if (!help)
            return E_POINTER;
        *help = nullptr;
        const HRESULT self = CheckSelf(child);
        return FAILED(self) ? self : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        if (!file || !topic)
            return E_POINTER;
        *file = nullptr;
        *topic = -1;
        const HRESULT self = CheckSelf(child);
        return FAILED(self) ? self : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        if (!shortcut)
            return E_POINTER;
        *shortcut = nullptr;
        const HRESULT self = CheckSelf(child);
        return FAILED(self) ? self : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

protected:
    AccessibleBase() = default;
    virtual ~AccessibleBase() = default;

    // S_OK when the object is still connected and `child` names the object itself; CO_E_OBJNOTCONNECTED
    // once it is cut loose, E_INVALIDARG for any other child.
    virtual HRESULT CheckSelf(const VARIANT& child) const = 0;

    static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
    static void SetEmpty(VARIANT* variant)
    {
        if (variant)
            ::VariantInit(variant);
    }

    // Answers WM_GETOBJECT for the client object with `kept`, made by `make` on the first request (null:
    // it could not be; `make` must not throw, it runs inside a window procedure). False for other
    // objects, or when the object cannot be handed out (a thread without COM): the caller goes on to
    // the default procedure.
    template <class Object, class Make>
    static bool AnswerGetObject(ComRef<Object>& kept, WPARAM wParam, LPARAM lParam, LRESULT& result, Make make)
    {
        // The identifier is a 32-bit value in the low half whatever the size of LPARAM.
        if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT)
            return false;
        if (!kept)
            kept.reset(make());
        if (!kept)
            return false;
        const LRESULT answer = ::LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(kept.get()));
        if (FAILED(static_cast<HRESULT>(answer)))
            return false;
        result = answer;
        return true;
    }

private:
    LONG m_references = 1;
};

} // namespace WTL
