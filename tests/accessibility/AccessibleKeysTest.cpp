// The keys a screen reader reads out, in English, German and Hebrew: the title bar tells F6 (into the
// bar), each tab and caption button Esc (out of it); the strip's own window object is named, placed
// where the strip shows, holds the caption buttons and tells Alt+Space (the window menu, which has the
// same window commands).
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>

#include "libTitle/host/I18n.h"
#include "tests/accessibility/AccessibleProbe.h"
#include "tests/accessibility/TitlebarControlsFixture.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/CaptionButtonRows.h"

namespace {

using testsupport::ChildId;
using testsupport::MessagePump;

std::wstring Taken(BSTR text)
{
    std::wstring taken = text ? text : L"";
    ::SysFreeString(text);
    return taken;
}

std::wstring ShortcutOf(IAccessible* object)
{
    BSTR shortcut = nullptr;
    EXPECT_EQ(S_OK, object->get_accKeyboardShortcut(ChildId(CHILDID_SELF), &shortcut));
    return Taken(shortcut);
}

std::wstring NameOf(IAccessible* object)
{
    BSTR name = nullptr;
    object->get_accName(ChildId(CHILDID_SELF), &name);
    return Taken(name);
}

long RoleOf(IAccessible* object)
{
    VARIANT role;
    ::VariantInit(&role);
    object->get_accRole(ChildId(CHILDID_SELF), &role);
    return role.vt == VT_I4 ? role.lVal : -1;
}

IAccessible* ClientObject(HWND window)
{
    IAccessible* object = nullptr;
    EXPECT_EQ(S_OK, ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&object)));
    return object;
}

IAccessible* AsAccessible(IDispatch* dispatch)
{
    IAccessible* object = nullptr;
    if (dispatch) {
        dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&object));
        dispatch->Release();
    }
    return object;
}

struct KeysCase {
    const char* language;
    const wchar_t* windowMenu;
    const wchar_t* stripName;
};

const KeysCase kKeysCases[] = {
    {"en", L"Alt+Space", L"Window controls"},
    {"de", L"Alt+Leertaste", L"Fenstersteuerung"},
    {"he", L"Alt+\u05E8\u05D5\u05D5\u05D7", L"\u05E4\u05E7\u05D3\u05D9 \u05D4\u05D7\u05DC\u05D5\u05DF"},
};

class AccessibleKeysTest : public testsupport::TitlebarControlsFixture,
                           public ::testing::WithParamInterface<KeysCase> {
protected:
    void SetUp() override
    {
        TitlebarControlsFixture::SetUp();
        I18nSetLanguage(nullptr, GetParam().language);
        images.AddAll(host.Images(), 24, 24);
        CreateShownBar();
        host.ChangeSize(kBarWidth);
        MessagePump::PumpPending();
    }
    void TearDown() override { I18nSetLanguage(nullptr, nullptr); }

    testsupport::ButtonImages images;
    testsupport::ComApartment com;
};

TEST_P(AccessibleKeysTest, TheBarTellsF6AndEachOfItsStopsEsc)
{
    IAccessible* titlebar = ClientObject(bar);
    ASSERT_NE(titlebar, nullptr);
    EXPECT_EQ(ROLE_SYSTEM_TITLEBAR, RoleOf(titlebar));
    EXPECT_EQ(L"F6", ShortcutOf(titlebar));
    titlebar->Release();
    for (const testsupport::NamedControl& c : testsupport::kNamedControls) {
        SCOPED_TRACE(c.id);
        testsupport::AccessibleProbe control(Control(c));
        ASSERT_TRUE(control.Valid());
        EXPECT_EQ(L"Esc", ShortcutOf(control.Object()));
    }
}

TEST_P(AccessibleKeysTest, TheStripsWindowObjectIsNamedPlacedAndHoldsTheCaptionButtons)
{
    IAccessible* object = ClientObject(strip);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(ROLE_SYSTEM_GROUPING, RoleOf(object));
    EXPECT_EQ(std::wstring(GetParam().stripName), NameOf(object));
    EXPECT_EQ(std::wstring(GetParam().windowMenu), ShortcutOf(object));
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(S_OK, object->accLocation(&left, &top, &width, &height, ChildId(CHILDID_SELF)));
    RECT place = {};
    ::GetWindowRect(strip, &place);
    EXPECT_EQ(place.left, left);
    EXPECT_EQ(place.top, top);
    EXPECT_EQ(place.right - place.left, width);
    EXPECT_EQ(place.bottom - place.top, height);
    long count = 0;
    ASSERT_EQ(S_OK, object->get_accChildCount(&count));
    const std::vector<int> order = testsupport::CaptionButtonIds(); // the strip's rows, left to right
    ASSERT_EQ(static_cast<long>(order.size()), count);
    for (long i = 0; i < count; ++i) {
        SCOPED_TRACE(order[i]);
        IDispatch* dispatch = nullptr;
        ASSERT_EQ(S_OK, object->get_accChild(ChildId(i + 1), &dispatch));
        IAccessible* button = AsAccessible(dispatch);
        ASSERT_NE(button, nullptr);
        wchar_t text[64] = {};
        ::GetWindowTextW(Control(order[i]), text, 64);
        EXPECT_EQ(std::wstring(text), NameOf(button));
        button->Release();
    }
    IDispatch* up = nullptr;
    ASSERT_EQ(S_OK, object->get_accParent(&up));
    IAccessible* parentObject = AsAccessible(up);
    ASSERT_NE(parentObject, nullptr);
    EXPECT_EQ(ROLE_SYSTEM_TITLEBAR, RoleOf(parentObject));
    parentObject->Release();
    object->Release();
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessibleKeysTest, ::testing::ValuesIn(kKeysCases),
                         [](const ::testing::TestParamInfo<KeysCase>& info) {
                             return std::string(info.param.language);
                         });

} // namespace
