/*
 * Answers IAccessible calls for one control window, joining what the control says of itself with
 * what its window shows. AnswerGetObject makes or reuses the object, and Disconnect nulls the two
 * pointers its answers rest on. A getter checks its out pointer, clears the result, refuses a lost
 * control or a foreign child ID, and only then reads. Clients may still hold the object once the
 * control is gone, so no method may use m_control before such a test.
 */
#include "ControlAccessible.h"

#include <new>

#include "libTitle/host/ControlMessages.h"

namespace {

// Overwrites without freeing, so the variant must hold nothing that needs clearing: callers run
// SetEmpty first.
void SetInteger(VARIANT* variant, long value)
{
    variant->vt = VT_I4;
    variant->lVal = value;
}

// A fresh BSTR of `text`; E_OUTOFMEMORY when it cannot be made.
HRESULT MakeString(const wchar_t* text, BSTR* out)
{
    *out = ::SysAllocString(text);
    // SysAllocString also returns null for a null text, so the getters of optional texts test for
    // null before they come here.
    return *out ? S_OK : E_OUTOFMEMORY;
}

} // namespace

bool ControlAccessible::AnswerGetObject(WTL::ComRef<ControlAccessible>& kept, HWND window, AccessibleControl& control,
                                        WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Before creation or after destruction there is no window to describe, and the caller's
    // default handling takes over.
    if (!window)
        return false;
    return AccessibleBase::AnswerGetObject(kept, wParam, lParam, result, [window, &control] {
        return new (std::nothrow) ControlAccessible(window, control); // inside a window procedure: no throw
    });
}

void ControlAccessible::Disconnect(WTL::ComRef<ControlAccessible>& kept)
{
    // A control may disconnect both at WM_DESTROY and in its destructor; the second call ends
    // here.
    if (!kept)
        return;
    // Cleared before the reference goes: a client's own reference can keep the object alive, and
    // its next call must find null rather than a dead control.
    kept->m_control = nullptr;
    kept->m_window = nullptr;
    // Drops what was marshalled for clients that never asked for it; without COM it does nothing.
    ::CoDisconnectObject(static_cast<IAccessible*>(kept.get()), 0);
    kept.reset();
}

ControlAccessible::ControlAccessible(HWND window, AccessibleControl& control) : m_window(window), m_control(&control)
{
}

// Callers use m_control and m_window without further tests after S_OK. The IsWindow test covers a
// window that went while the pointer was still set.
HRESULT ControlAccessible::CheckSelf(const VARIANT& child) const
{
    if (!m_control || !::IsWindow(m_window))
        return CO_E_OBJNOTCONNECTED;
    return IsSelf(child) ? S_OK : E_INVALIDARG;
}

// --- IAccessible ---------------------------------------------------------------------------------

HRESULT ControlAccessible::get_accParent(IDispatch** parent)
{
    if (!parent)
        return E_POINTER;
    *parent = nullptr;
    if (!m_control || !::IsWindow(m_window))
        return CO_E_OBJNOTCONNECTED;
    // The holder may list the control in an object of its own (a tab in its tab list); its answer is
    // a pointer, so only a holder in this process is asked.
    const HWND holder = ::GetParent(m_window);
    DWORD holderProcess = 0;
    // A message number of 0 counts as none, and the holder is then not asked.
    const UINT ask = controlmessages::AccessibleParent();
    if (holder && ask && ::GetWindowThreadProcessId(holder, &holderProcess) &&
        holderProcess == ::GetCurrentProcessId()) {
        const LRESULT answer = ::SendMessageW(holder, ask, reinterpret_cast<WPARAM>(m_window), 0);
        // Passed on without AddRef: the holder's answer must already carry the reference that the
        // client will release.
        if (answer) {
            *parent = reinterpret_cast<IDispatch*>(answer);
            return S_OK;
        }
    }
    // The window object that contains this client object, as the platform makes it.
    return ::AccessibleObjectFromWindow(m_window, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                        reinterpret_cast<void**>(parent));
}

HRESULT ControlAccessible::get_accChildCount(long* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    // Nothing is read from the window here, so the control pointer alone decides.
    return m_control ? S_OK : CO_E_OBJNOTCONNECTED;
}

HRESULT ControlAccessible::get_accChild(VARIANT, IDispatch** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    return m_control ? E_INVALIDARG : CO_E_OBJNOTCONNECTED; // no children
}

HRESULT ControlAccessible::get_accName(VARIANT child, BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    const HRESULT self = CheckSelf(child);
    if (FAILED(self))
        return self;
    // The length is only an estimate: the text can change before it is copied, and the system may
    // report more than there is.
    const int length = ::GetWindowTextLengthW(m_window);
    if (length <= 0)
        return S_FALSE; // no name
    // Straight into the BSTR: nothing here may throw across the COM boundary.
    BSTR text = ::SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (!text)
        return E_OUTOFMEMORY;
    // SysAllocStringLen adds room for a terminator: for a length of 5 the buffer holds 6
    // characters, which is the size passed here.
    const int copied = ::GetWindowTextW(m_window, text, length + 1);
    if (copied <= 0) {
        ::SysFreeString(text);
        return S_FALSE;
    }
    // A BSTR carries its own length. With 10 reserved and 4 copied, it would still claim 10
    // characters, so a new one of 4 replaces it.
    if (copied < length) {
        // The text shrank meanwhile: hand out exactly what was copied.
        BSTR exact = ::SysAllocStringLen(text, static_cast<UINT>(copied));
        ::SysFreeString(text);
        if (!exact)
            return E_OUTOFMEMORY;
        text = exact;
    }
    *name = text;
    return S_OK;
}

HRESULT ControlAccessible::get_accDescription(VARIANT child, BSTR* description)
{
    if (!description)
        return E_POINTER;
    *description = nullptr;
    const HRESULT self = CheckSelf(child);
    if (FAILED(self))
        return self;
    const wchar_t* text = m_control->AccessibleDescription();
    return text ? MakeString(text, description) : S_FALSE;
}

HRESULT ControlAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    if (!role)
        return E_POINTER;
    SetEmpty(role);
    const HRESULT self = CheckSelf(child);
    if (FAILED(self))
        return self;
    SetInteger(role, m_control->AccessibleRole());
    return S_OK;
}

HRESULT ControlAccessible::get_accState(VARIANT child, VARIANT* state)
{
    if (!state)
        return E_POINTER;
    SetEmpty(state);
    const HRESULT self = CheckSelf(child);
    if (FAILED(self))
        return self;
    // The window's bits are added to the control's own. A pressed, visible, enabled and focused
    // control gives 0x8 | 0x100000 | 0x4 = 0x10000C.
    long bits = m_control->AccessibleState();
    if (!::IsWindowVisible(m_window))
        bits |= STATE_SYSTEM_INVISIBLE;
    if (!::IsWindowEnabled(m_window))
        bits |= STATE_SYSTEM_UNAVAILABLE;
    else
        bits |= STATE_SYSTEM_FOCUSABLE;
    // GetFocus sees only the calling thread's message queue, so this relies on the call running on
    // the control's thread.
    if (::GetFocus() == m_window)
        bits |= STATE_SYSTEM_FOCUSED;
    SetInteger(state, bits);
    return S_OK;
}

HRESULT ControlAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    if (!shortcut)
        return E_POINTER;
    *shortcut = nullptr;
    const HRESULT self = CheckSelf(child);
    if (FAILED(self))
        return self;
    const wchar_t* text = m_control->AccessibleKeyboardShortcut();
    return text ? MakeString(text, shortcut) : S_FALSE;
}

HRESULT ControlAccessible::get_accFocus(VARIANT* focus)
{
    if (!focus)
        return E_POINTER;
    SetEmpty(focus);
    if (!m_control || !::IsWindow(m_window))
        return CO_E_OBJNOTCONNECTED;
    if (::GetFocus() != m_window)
        return S_FALSE;
    // CHILDID_SELF is 0 stored as VT_I4, which a client can tell from the empty variant that goes
    // with S_FALSE.
    SetInteger(focus, CHILDID_SELF);
    return S_OK;
}

HRESULT ControlAccessible::get_accSelection(VARIANT* selection)
{
    if (!selection)
        return E_POINTER;
    SetEmpty(selection);
    return m_control ? S_FALSE : CO_E_OBJNOTCONNECTED; // no selectable children
}

HRESULT ControlAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (!action)
        return E_POINTER;
    *action = nullptr;
    const HRESULT self = CheckSelf(child);
    if (FAILED(self))
        return self;
    return MakeString(m_control->AccessibleDefaultAction(), action);
}

HRESULT ControlAccessible::accSelect(long flags, VARIANT child)
{
    const HRESULT self = CheckSelf(child);
    if (FAILED(self))
        return self;
    // Compared whole, not bit by bit: SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION (1 | 2 = 3) is
    // refused too.
    if (flags != SELFLAG_TAKEFOCUS)
        return DISP_E_MEMBERNOTFOUND; // nothing inside to select
    if (!::IsWindowVisible(m_window) || !::IsWindowEnabled(m_window))
        return S_FALSE;
    ::SetFocus(m_window);
    return S_OK;
}

HRESULT ControlAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (!left || !top || !width || !height)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    const HRESULT self = CheckSelf(child);
    if (FAILED(self))
        return self;
    // Screen coordinates, turned from edges into a size: 100, 50, 148, 74 is answered as 100, 50,
    // 48, 24. If the rectangle cannot be read, all four stay 0.
    RECT rect = {};
    ::GetWindowRect(m_window, &rect);
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT ControlAccessible::accNavigate(long, VARIANT start, VARIANT* end)
{
    if (!end)
        return E_POINTER;
    SetEmpty(end);
    const HRESULT self = CheckSelf(start);
    return FAILED(self) ? self : E_NOTIMPL; // neighbours are the parent's to tell
}

HRESULT ControlAccessible::accHitTest(long x, long y, VARIANT* child)
{
    if (!child)
        return E_POINTER;
    SetEmpty(child);
    if (!m_control || !::IsWindow(m_window))
        return CO_E_OBJNOTCONNECTED;
    RECT rect = {};
    ::GetWindowRect(m_window, &rect);
    const POINT point = {x, y};
    // PtInRect leaves out the right and bottom edges: in a window from 100 to 148, x = 147 hits
    // and 148 misses.
    if (!::IsWindowVisible(m_window) || !::PtInRect(&rect, point))
        return S_FALSE;
    SetInteger(child, CHILDID_SELF);
    return S_OK;
}

HRESULT ControlAccessible::accDoDefaultAction(VARIANT child)
{
    const HRESULT self = CheckSelf(child);
    if (FAILED(self))
        return self;
    // What a mouse cannot click, the action does not click either.
    if (!::IsWindowVisible(m_window) || !::IsWindowEnabled(m_window))
        return E_FAIL;
    // S_OK means that the action is queued, not done. The control may be hidden or disabled before
    // the message arrives, so its handler has to test again.
    return ::PostMessageW(m_window, kAccessibleDefaultAction, 0, 0) ? S_OK : E_FAIL;
}

