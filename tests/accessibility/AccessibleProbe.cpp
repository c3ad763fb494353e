#include "tests/accessibility/AccessibleProbe.h"

namespace testsupport {

namespace {

// Takes over the BSTR and frees it. A null one gives an empty string, so a text alone does not
// tell a failure from an empty answer.
std::wstring Take(BSTR text)
{
    std::wstring out = text ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
    ::SysFreeString(text);
    return out;
}

// A VARIANT left at VT_EMPTY gives -1; the number is read before VariantClear resets it.
long IntegerOf(VARIANT& value)
{
    const long out = value.vt == VT_I4 ? value.lVal : -1;
    ::VariantClear(&value);
    return out;
}

} // namespace

AccessibleProbe::AccessibleProbe(HWND window)
{
    m_obtained = ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                              reinterpret_cast<void**>(&m_object));
    if (FAILED(m_obtained))
        m_object = nullptr;
}

AccessibleProbe::~AccessibleProbe()
{
    if (m_object)
        m_object->Release();
}

std::wstring AccessibleProbe::Name()
{
    BSTR name = nullptr;
    m_last = m_object ? m_object->get_accName(Self(), &name) : E_POINTER;
    return Take(name);
}

long AccessibleProbe::Role()
{
    VARIANT role;
    ::VariantInit(&role);
    m_last = m_object ? m_object->get_accRole(Self(), &role) : E_POINTER;
    return IntegerOf(role);
}

long AccessibleProbe::State()
{
    VARIANT state;
    ::VariantInit(&state);
    m_last = m_object ? m_object->get_accState(Self(), &state) : E_POINTER;
    return IntegerOf(state);
}

std::wstring AccessibleProbe::DefaultAction()
{
    BSTR action = nullptr;
    m_last = m_object ? m_object->get_accDefaultAction(Self(), &action) : E_POINTER;
    return Take(action);
}

HRESULT AccessibleProbe::DoDefaultAction()
{
    m_last = m_object ? m_object->accDoDefaultAction(Self()) : E_POINTER;
    return m_last;
}

} // namespace testsupport
