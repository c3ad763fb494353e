#pragma once
// A window's client object read through the platform's accessibility interface, as a screen reader
// reads it: AccessibleObjectFromWindow, then the IAccessible calls on the object itself.
//
//   AccessibleProbe button(hwnd);
//   ASSERT_TRUE(button.Valid());
//   EXPECT_EQ(L"Close", button.Name());
//   EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, button.Role());
//
// COM must be initialised on the thread (ComApartment).
#include <windows.h>

#include <oleacc.h>

#include <string>

namespace testsupport {

class ComApartment {
public:
    ComApartment() : m_result(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment()
    {
        if (SUCCEEDED(m_result))
            ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    HRESULT m_result;
};

// A child of an accessible object by its number (CHILDID_SELF: the object itself), as IAccessible takes it.
inline VARIANT ChildId(long id)
{
    VARIANT child;
    ::VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}
inline VARIANT Self() { return ChildId(CHILDID_SELF); }

class AccessibleProbe {
public:
    explicit AccessibleProbe(HWND window);
    ~AccessibleProbe();
    AccessibleProbe(const AccessibleProbe&) = delete;
    AccessibleProbe& operator=(const AccessibleProbe&) = delete;

    bool Valid() const { return m_object != nullptr; }
    HRESULT ObtainResult() const { return m_obtained; }
    IAccessible* Object() const { return m_object; }

    // The answers for CHILDID_SELF; the last call's HRESULT in LastResult().
    std::wstring Name();
    long Role();  // -1 when not an integer
    long State(); // -1 when not an integer
    std::wstring DefaultAction();
    HRESULT DoDefaultAction();
    HRESULT LastResult() const { return m_last; }

private:
    IAccessible* m_object = nullptr;
    HRESULT m_obtained = E_FAIL;
    HRESULT m_last = S_OK;
};

} // namespace testsupport
