// The tab row as a screen reader and a keyboard user meet it, left to right and right to left: the tab
// list answers which tab is selected, a switch raises one selection event on the tab it selected, Home
// and End go to the first and last tab of the reading order, and accNavigate's left and right name what
// the screen shows there while next and previous keep the reading order.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libTitle/module/ModuleCommand.h"
#include "tests/accessibility/AccessibleProbe.h"
#include "tests/accessibility/TitlebarControlsFixture.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/CaptionButtonRows.h"

namespace {

using testsupport::ChildId;
using testsupport::MessagePump;

// The name of the object a VARIANT answer holds (an object, or a child of `parent` by number); empty
// for VT_EMPTY.
std::wstring NameOf(IAccessible* parent, VARIANT& answer)
{
    BSTR name = nullptr;
    if (answer.vt == VT_DISPATCH && answer.pdispVal) {
        IAccessible* object = nullptr;
        if (SUCCEEDED(answer.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&object)))) {
            object->get_accName(ChildId(CHILDID_SELF), &name);
            object->Release();
        }
    } else if (answer.vt == VT_I4) {
        parent->get_accName(answer, &name);
    }
    ::VariantClear(&answer);
    std::wstring text = name ? name : L"";
    ::SysFreeString(name);
    return text;
}

struct SelectionEvent {
    HWND window;
    LONG object;
    LONG child;
};
std::vector<SelectionEvent> g_selections;

void CALLBACK RecordSelection(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    g_selections.push_back(SelectionEvent{window, object, child});
}

class TabRowTest : public testsupport::TitlebarControlsFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        TitlebarControlsFixture::SetUp();
        images.AddAll(host.Images(), 24, 24);
        if (GetParam()) // as a right-to-left host makes its window; the bar inherits it
            ::SetWindowLongW(parent, GWL_EXSTYLE, ::GetWindowLongW(parent, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
        CreateShownBar();
        host.ChangeSize(kBarWidth);
        ::SetForegroundWindow(parent);
        MessagePump::PumpPending();
        ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(bar, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                     reinterpret_cast<void**>(&titlebar)));
        IDispatch* first = nullptr;
        ASSERT_EQ(S_OK, titlebar->get_accChild(ChildId(1), &first));
        ASSERT_EQ(S_OK, first->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&tabList)));
        first->Release();
        host.ClearReceived();
    }
    void TearDown() override
    {
        if (tabList)
            tabList->Release();
        if (titlebar)
            titlebar->Release();
    }

    bool RightToLeft() const { return GetParam(); }


    std::wstring Selection()
    {
        VARIANT selection;
        ::VariantInit(&selection);
        EXPECT_EQ(S_OK, tabList->get_accSelection(&selection));
        return NameOf(tabList, selection);
    }

    // What accNavigate on `object` names from child `from` in `direction`; empty when nothing is there.
    static std::wstring Navigate(IAccessible* object, long direction, long from)
    {
        VARIANT end;
        ::VariantInit(&end);
        const HRESULT result = object->accNavigate(direction, ChildId(from), &end);
        EXPECT_TRUE(result == S_OK || result == S_FALSE) << std::hex << result;
        return NameOf(object, end);
    }

    static std::wstring TextOf(HWND window)
    {
        wchar_t text[64] = {};
        ::GetWindowTextW(window, text, 64);
        return text;
    }

    testsupport::ButtonImages images;
    testsupport::ComApartment com;
    IAccessible* titlebar = nullptr;
    IAccessible* tabList = nullptr;
};

TEST_P(TabRowTest, HomeAndEndGoToTheFirstAndTheLastTabWithoutSelecting)
{
    Focus(5001);
    Press(VK_HOME);
    EXPECT_EQ(5000, FocusedId()) << "My Device comes first, whichever side it shows on";
    Press(VK_HOME);
    EXPECT_EQ(5000, FocusedId());
    Press(VK_END);
    EXPECT_EQ(5001, FocusedId());
    Press(VK_END);
    EXPECT_EQ(5001, FocusedId());
    EXPECT_EQ(0, host.Count("LIBTITLE_COMMAND_CHANGE_TYPE")) << "moving does not select";
}

TEST_P(TabRowTest, TheTabListAnswersItsSelectionAndEachSwitchRaisesOneSelectionEventOnTheNewTab)
{
    EXPECT_EQ(TextOf(Control(5000)), Selection());
    const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_SELECTION, EVENT_OBJECT_SELECTION, nullptr,
                                                 &RecordSelection, ::GetCurrentProcessId(), 0,
                                                 WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    struct Step {
        const char* what;
        int selects; // the tab a selection event names; 0: none
    };
    g_selections.clear();
    Focus(5000);
    Press(RightToLeft() ? VK_LEFT : VK_RIGHT);
    ASSERT_EQ(5001, FocusedId());
    for (const Step& step : {Step{"Space on Gearloft", 5001}, Step{"Space again: no switch", 0}}) {
        SCOPED_TRACE(step.what);
        g_selections.clear();
        Press(VK_SPACE);
        MessagePump::PumpFor(40);
        if (step.selects == 0) {
            EXPECT_TRUE(g_selections.empty());
            continue;
        }
        ASSERT_EQ(1u, g_selections.size());
        EXPECT_EQ(Control(step.selects), g_selections[0].window);
        EXPECT_EQ(OBJID_CLIENT, g_selections[0].object);
        EXPECT_EQ(CHILDID_SELF, g_selections[0].child);
        IAccessible* object = nullptr;
        VARIANT child;
        ::VariantInit(&child);
        ASSERT_EQ(S_OK, ::AccessibleObjectFromEvent(g_selections[0].window, g_selections[0].object,
                                                    g_selections[0].child, &object, &child));
        BSTR name = nullptr;
        object->get_accName(child, &name);
        EXPECT_EQ(TextOf(Control(step.selects)), std::wstring(name ? name : L""));
        ::SysFreeString(name);
        object->Release();
    }
    EXPECT_EQ(TextOf(Control(5001)), Selection());
    // The host's switch is announced alike.
    g_selections.clear();
    host.SendToModule("LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE");
    MessagePump::PumpFor(40);
    ASSERT_EQ(1u, g_selections.size());
    EXPECT_EQ(Control(5000), g_selections[0].window);
    EXPECT_EQ(TextOf(Control(5000)), Selection());
    ::UnhookWinEvent(hook);
}

TEST_P(TabRowTest, LeftAndRightNameWhatTheScreenShowsThereNextAndPreviousKeepTheReadingOrder)
{
    const std::wstring myDevice = TextOf(Control(5000));
    const std::wstring gearloft = TextOf(Control(5001));
    // "My Device" is child 1 and shows left of "Gearloft", or right of it right to left.
    EXPECT_EQ(RightToLeft() ? L"" : gearloft, Navigate(tabList, NAVDIR_RIGHT, 1));
    EXPECT_EQ(RightToLeft() ? gearloft : L"", Navigate(tabList, NAVDIR_LEFT, 1));
    EXPECT_EQ(RightToLeft() ? myDevice : L"", Navigate(tabList, NAVDIR_RIGHT, 2));
    EXPECT_EQ(RightToLeft() ? L"" : myDevice, Navigate(tabList, NAVDIR_LEFT, 2));
    EXPECT_EQ(gearloft, Navigate(tabList, NAVDIR_NEXT, 1));
    EXPECT_EQ(myDevice, Navigate(tabList, NAVDIR_PREVIOUS, 2));
    // The bar: the tab list (child 1) and home (child 2) are neighbours; the caption buttons show on the
    // tabs' right, or right to left on their left. The hidden restore button is never a neighbour.
    const std::wstring home = TextOf(Control(5054));
    EXPECT_EQ(RightToLeft() ? L"" : home, Navigate(titlebar, NAVDIR_RIGHT, 1));
    EXPECT_EQ(RightToLeft() ? home : L"", Navigate(titlebar, NAVDIR_LEFT, 1));
    EXPECT_EQ(home, Navigate(titlebar, NAVDIR_NEXT, 1));
    const std::wstring minimise = TextOf(Control(5050));
    const std::wstring maximise = TextOf(Control(5058));
    // The bar's children: the tab list (1), then the buttons in their rows' order. Restore, hidden, lies
    // between minimise and maximise.
    const long minimiseChild = 2 + testsupport::CaptionButtonRow(5050);
    const long maximiseChild = 2 + testsupport::CaptionButtonRow(5058);
    EXPECT_EQ(maximise, Navigate(titlebar, RightToLeft() ? NAVDIR_LEFT : NAVDIR_RIGHT, minimiseChild));
    EXPECT_EQ(minimise, Navigate(titlebar, RightToLeft() ? NAVDIR_RIGHT : NAVDIR_LEFT, maximiseChild));
}

INSTANTIATE_TEST_SUITE_P(Directions, TabRowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "RightToLeft" : "LeftToRight");
                         });

} // namespace
