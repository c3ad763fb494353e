// The title bar as assistive technology reads it through the DLL boundary: the name, role and state of
// every caption button and tab through the platform's accessibility interface, in English and German,
// and the default action that presses a control as a click does.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libTitle/host/I18n.h"
#include "tests/accessibility/AccessibleProbe.h"
#include "tests/accessibility/TitlebarControlsFixture.h"

namespace {

using testsupport::AccessibleProbe;
using testsupport::MessagePump;
using testsupport::NamedControl;
using testsupport::Narrow;

class AccessibleTitlebarTest : public testsupport::TitlebarControlsFixture {
protected:
    // Compares both the window text and the accessible name with the same expected string, so the
    // two cannot drift apart. An ASSERT that fails here returns from this helper only: the
    // remaining controls are skipped, but the calling test goes on.
    void ExpectNames(bool german)
    {
        for (const NamedControl& c : testsupport::kNamedControls) {
            const std::wstring expected = german ? c.german : c.english;
            SCOPED_TRACE(Narrow(c.english));
            HWND window = Control(c);
            ASSERT_NE(window, nullptr);
            // Room for 63 characters and the terminator; a longer caption would be cut and fail
            // the comparison.
            wchar_t text[64] = {};
            ::GetWindowTextW(window, text, 64);
            EXPECT_EQ(expected, std::wstring(text));
            AccessibleProbe object(window);
            ASSERT_TRUE(object.Valid()) << std::hex << object.ObtainResult();
            EXPECT_EQ(expected, object.Name());
        }
    }

    // Constructed before SetUp and destroyed after TearDown, so the apartment outlasts the probes,
    // which are locals of the test bodies and release their objects first.
    testsupport::ComApartment com;
};

TEST_F(AccessibleTitlebarTest, EveryButtonAndTabIsNamedInEnglish)
{
    CreateShownBar();
    ExpectNames(false);
}

TEST_F(AccessibleTitlebarTest, EveryButtonAndTabIsNamedInGerman)
{
    // Set before the bar exists, so the test covers the names given at creation and not a later
    // change of language.
    I18nSetLanguage(nullptr, "de");
    CreateShownBar();
    ExpectNames(true);
    // Reached even when an ASSERT in ExpectNames fails, because that leaves only the helper.
    I18nSetLanguage(nullptr, nullptr);
}

TEST_F(AccessibleTitlebarTest, RolesStatesAndActionsAfterSetUp)
{
    CreateShownBar();
    for (const NamedControl& c : testsupport::kNamedControls) {
        SCOPED_TRACE(Narrow(c.english));
        AccessibleProbe object(Control(c));
        ASSERT_TRUE(object.Valid());
        // Read once and tested bit by bit below. LastResult() must be checked before Role() or
        // DefaultAction() runs, as each of them overwrites it.
        const long state = object.State();
        EXPECT_EQ(S_OK, object.LastResult());
        if (c.inStrip) {
            EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, object.Role());
            EXPECT_EQ(L"Press", object.DefaultAction());
            // Only the restore button is hidden until the window is maximised.
            EXPECT_EQ(c.id == 5059, (state & STATE_SYSTEM_INVISIBLE) != 0);
            EXPECT_EQ(0, state & STATE_SYSTEM_PRESSED);
        } else {
            EXPECT_EQ(ROLE_SYSTEM_PAGETAB, object.Role());
            EXPECT_NE(0, state & STATE_SYSTEM_SELECTABLE);
            // "My Device" starts selected.
            EXPECT_EQ(c.id == 5000, (state & STATE_SYSTEM_SELECTED) != 0);
            EXPECT_EQ(0, state & STATE_SYSTEM_INVISIBLE);
        }
        // Expected of strip buttons and tabs alike. This includes the restore button: it is
        // invisible at this point, yet still reported as focusable and not as unavailable.
        EXPECT_NE(0, state & STATE_SYSTEM_FOCUSABLE);
        EXPECT_EQ(0, state & STATE_SYSTEM_UNAVAILABLE);
    }
}

TEST_F(AccessibleTitlebarTest, ButtonIsPressedOnlyWhileTheMouseHoldsIt)
{
    CreateShownBar();
    parent.Record(WM_CLOSE, true);
    HWND close = Control(5051);
    AccessibleProbe object(close);
    ASSERT_TRUE(object.Valid());
    ::SendMessageW(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
    // SendMessageW returns only after the button has handled the press, so the state can be read
    // between press and release without pumping.
    EXPECT_NE(0, object.State() & STATE_SYSTEM_PRESSED);
    // Released outside: no click, and the pressed state ends.
    ::SendMessageW(close, WM_LBUTTONUP, 0, MAKELPARAM(-20, -20));
    // Lets a posted click arrive before the check that no WM_CLOSE was recorded; without pumping,
    // that check could pass too early.
    MessagePump::PumpPending();
    EXPECT_EQ(0, object.State() & STATE_SYSTEM_PRESSED);
    EXPECT_TRUE(parent.Recorded(WM_CLOSE).empty());
}

TEST_F(AccessibleTitlebarTest, DefaultActionOfACaptionButtonIsItsClick)
{
    CreateShownBar();
    parent.Record(WM_SYSCOMMAND, true);
    parent.Record(WM_CLOSE, true);
    // The entry under the key that the home button's click is expected to look up below.
    host.Urls()["url:product"] = "https://example.com/product";

    AccessibleProbe minimise(Control(5050));
    // S_OK says only that the action was accepted. What the click does is checked after the queue
    // has been pumped.
    EXPECT_EQ(S_OK, minimise.DoDefaultAction());
    MessagePump::PumpPending();
    // An ASSERT, because the next line reads element 0, which must exist.
    ASSERT_EQ(1u, parent.Recorded(WM_SYSCOMMAND).size());
    EXPECT_EQ(static_cast<WPARAM>(SC_MINIMIZE), parent.Recorded(WM_SYSCOMMAND)[0].wParam);

    AccessibleProbe close(Control(5051));
    EXPECT_EQ(S_OK, close.DoDefaultAction());
    MessagePump::PumpPending();
    EXPECT_EQ(1u, parent.Recorded(WM_CLOSE).size());

    AccessibleProbe home(Control(5054));
    EXPECT_EQ(S_OK, home.DoDefaultAction());
    MessagePump::PumpPending();
    ASSERT_EQ(1, host.Count("LIBPLATFORM_COMMAND_FIND_URL"));
    EXPECT_EQ("url:product", host.RecordsOf("LIBPLATFORM_COMMAND_FIND_URL")[0].key);
}

TEST_F(AccessibleTitlebarTest, MaximiseByItsDefaultActionShowsRestoreInItsPlace)
{
    CreateShownBar();
    // Both probes are taken before the click and kept throughout. The changed states below
    // therefore show that an object reports its control's present state, not the one it had when
    // it was obtained.
    AccessibleProbe maximise(Control(5058));
    AccessibleProbe restore(Control(5059));
    EXPECT_EQ(S_OK, maximise.DoDefaultAction());
    MessagePump::PumpPending();
    // The counts in this test are cumulative: 1 after maximising, still 1 after the refused action
    // on the hidden button, and 2 after restoring, which sends the same command.
    EXPECT_EQ(1, host.Count("LIBTITLE_COMMAND_PRESS_MAX_OR_RESET"));
    EXPECT_NE(0, maximise.State() & STATE_SYSTEM_INVISIBLE);
    EXPECT_EQ(0, restore.State() & STATE_SYSTEM_INVISIBLE);
    EXPECT_EQ(L"Restore", restore.Name());

    // A hidden button cannot be clicked, by the mouse or by its default action.
    EXPECT_TRUE(FAILED(maximise.DoDefaultAction()));
    MessagePump::PumpPending();
    EXPECT_EQ(1, host.Count("LIBTITLE_COMMAND_PRESS_MAX_OR_RESET"));

    EXPECT_EQ(S_OK, restore.DoDefaultAction());
    MessagePump::PumpPending();
    EXPECT_EQ(2, host.Count("LIBTITLE_COMMAND_PRESS_MAX_OR_RESET"));
    EXPECT_EQ(0, maximise.State() & STATE_SYSTEM_INVISIBLE);
    EXPECT_NE(0, restore.State() & STATE_SYSTEM_INVISIBLE);
}

TEST_F(AccessibleTitlebarTest, DefaultActionOfATabSelectsIt)
{
    CreateShownBar();
    AccessibleProbe myDevice(Control(5000));
    AccessibleProbe gearloft(Control(5001));
    EXPECT_EQ(L"Switch", gearloft.DefaultAction());
    EXPECT_EQ(S_OK, gearloft.DoDefaultAction());
    MessagePump::PumpPending();
    const auto changes = host.RecordsOf("LIBTITLE_COMMAND_CHANGE_TYPE");
    // Exactly one change: the tab that loses the selection must not report one of its own.
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ(1, changes[0].Record().value);
    EXPECT_NE(0, gearloft.State() & STATE_SYSTEM_SELECTED);
    // Selection is exclusive, so the tab that was selected at the start has to lose the state.
    EXPECT_EQ(0, myDevice.State() & STATE_SYSTEM_SELECTED);
}

TEST_F(AccessibleTitlebarTest, DisabledControlsAreUnavailableAndTheirActionClicksNothing)
{
    CreateShownBar();
    parent.Record(WM_CLOSE, true);
    // One caption button and one tab, so both kinds of control are covered.
    for (int id : {5051, 5001}) {
        SCOPED_TRACE(id);
        ::EnableWindow(Control(id), FALSE);
        AccessibleProbe object(Control(id));
        const long state = object.State();
        EXPECT_NE(0, state & STATE_SYSTEM_UNAVAILABLE);
        EXPECT_EQ(0, state & STATE_SYSTEM_FOCUSABLE);
        EXPECT_TRUE(FAILED(object.DoDefaultAction()));
        // Gives a wrongly posted click the chance to be recorded before the two checks after the
        // loop.
        MessagePump::PumpPending();
    }
    EXPECT_TRUE(parent.Recorded(WM_CLOSE).empty());
    EXPECT_EQ(0, host.Count("LIBTITLE_COMMAND_CHANGE_TYPE"));
}

struct StateEvent {
    HWND window;
    LONG object;
    LONG child;
};
// Global because a WinEvent callback receives no context pointer through which a test could pass
// its own list.
std::vector<StateEvent> g_stateEvents;

// With WINEVENT_OUTOFCONTEXT the system calls this on the thread that set the hook, while that
// thread pumps messages, so the list needs no lock.
void CALLBACK RecordStateEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    g_stateEvents.push_back(StateEvent{window, object, child});
}

// Counts only events for the control's client object itself; those for other parts of the window
// or for child elements are left out.
int StateEventsOf(HWND window)
{
    int count = 0;
    for (const StateEvent& e : g_stateEvents)
        if (e.window == window && e.object == OBJID_CLIENT && e.child == CHILDID_SELF)
            ++count;
    return count;
}

// A screen reader learns of a changed pressed or selected state from an event, not by polling.
TEST_F(AccessibleTitlebarTest, PressedAndSelectedChangesAreAnnounced)
{
    CreateShownBar();
    // Hooked after the bar is shown, so state changes during set-up are not counted. The range
    // holds the single event EVENT_OBJECT_STATECHANGE, from this process and any of its threads;
    // no module handle is needed for an out-of-context hook.
    const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE, nullptr,
                                                 &RecordStateEvent, ::GetCurrentProcessId(), 0,
                                                 WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    HWND close = Control(5051);
    ::SendMessageW(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
    ::SendMessageW(close, WM_LBUTTONUP, 0, MAKELPARAM(-20, -20));
    AccessibleProbe gearloft(Control(5001));
    EXPECT_EQ(S_OK, gearloft.DoDefaultAction());
    // Events arrive only while messages are pumped, and in the order they were raised. The wait
    // ends with the first event of the tab that loses the selection, so the exact counts below
    // rely on the others having been delivered by then.
    MessagePump::PumpUntil([&] { return StateEventsOf(Control(5000)) > 0; }, 2000);
    ::UnhookWinEvent(hook);
    EXPECT_EQ(2, StateEventsOf(close)) << "pressed, then released";
    EXPECT_EQ(1, StateEventsOf(Control(5001))) << "selected";
    EXPECT_EQ(1, StateEventsOf(Control(5000))) << "no longer selected";
}

// What a host's own controls library that answers no WM_GETOBJECT leaves: the platform's default proxy,
// which still reads the module's window text as the name.
LRESULT CALLBACK WithoutOwnObject(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETOBJECT)
        return ::DefWindowProcW(window, message, wParam, lParam);
    // The procedure replaced in each control is kept as a property of that window, so this one
    // function can serve all the controls although their own procedures may differ.
    const auto previous = reinterpret_cast<WNDPROC>(::GetPropW(window, L"AccessibleTitlebarTest.previous"));
    return ::CallWindowProcW(previous, window, message, wParam, lParam);
}

TEST_F(AccessibleTitlebarTest, WithoutTheLibrarysObjectsTheDefaultProxyStillNamesThem)
{
    I18nSetLanguage(nullptr, "de");
    CreateShownBar();
    for (const NamedControl& c : testsupport::kNamedControls) {
        SCOPED_TRACE(Narrow(c.english));
        HWND window = Control(c);
        // The property has to be in place before the probe sends anything, since WithoutOwnObject
        // needs it for every message except WM_GETOBJECT. For the same reason the old procedure is
        // put back before the property is removed.
        const LONG_PTR previous =
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WithoutOwnObject));
        ::SetPropW(window, L"AccessibleTitlebarTest.previous", reinterpret_cast<HANDLE>(previous));
        {
            // The inner scope releases the proxy object before the control gets its own procedure
            // back.
            AccessibleProbe object(window);
            ASSERT_TRUE(object.Valid());
            EXPECT_EQ(std::wstring(c.german), object.Name());
            // The role proves that the proxy answered: the controls' own objects report a push
            // button or a page tab.
            EXPECT_EQ(ROLE_SYSTEM_CLIENT, object.Role());
        }
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, previous);
        ::RemovePropW(window, L"AccessibleTitlebarTest.previous");
    }
    I18nSetLanguage(nullptr, nullptr);
}

TEST_F(AccessibleTitlebarTest, ObjectHeldPastItsWindowAnswersNotConnected)
{
    CreateShownBar();
    // The probes' references keep both objects alive after the windows are gone, which is the
    // situation under test.
    AccessibleProbe close(Control(5051));
    AccessibleProbe tab(Control(5000));
    ASSERT_TRUE(close.Valid());
    ASSERT_TRUE(tab.Valid());
    ::DestroyWindow(bar);
    MessagePump::PumpPending();
    // An empty name could also be a valid answer, so the HRESULT is checked as well. The same
    // holds for the -1 that Role() returns for the tab.
    EXPECT_EQ(L"", close.Name());
    EXPECT_EQ(CO_E_OBJNOTCONNECTED, close.LastResult());
    EXPECT_EQ(CO_E_OBJNOTCONNECTED, close.DoDefaultAction());
    EXPECT_EQ(-1, tab.Role());
    EXPECT_EQ(CO_E_OBJNOTCONNECTED, tab.LastResult());
}

} // namespace

// A host that never initialised COM on its thread (the reference host does not) still hands out the
// controls' own objects: the platform here marshals them without an apartment.
class AccessibleTitlebarWithoutComTest : public TitlebarFixture {};

// This fixture has no ComApartment member, so the test itself does not initialise COM before using
// the probes.
TEST_F(AccessibleTitlebarWithoutComTest, ControlsAnswerWithTheirOwnObjects)
{
    ShowParent();
    HWND bar = CreateBar();
    ASSERT_NE(bar, nullptr);
    HWND close = nullptr;
    // The close button is not a direct child of the bar as the tabs are, so it is looked for
    // inside each of the bar's children.
    for (HWND child : Children(bar))
        if (HWND found = ChildWithId(child, 5051))
            close = found;
    ASSERT_NE(close, nullptr);
    AccessibleProbe tab(ChildWithId(bar, 5000));
    ASSERT_TRUE(tab.Valid()) << std::hex << tab.ObtainResult();
    // A tab or button role, rather than ROLE_SYSTEM_CLIENT, shows that the control's own object
    // came back and not the default proxy, which could have supplied the same name.
    EXPECT_EQ(ROLE_SYSTEM_PAGETAB, tab.Role());
    EXPECT_EQ(L"My Device", tab.Name());
    AccessibleProbe button(close);
    ASSERT_TRUE(button.Valid()) << std::hex << button.ObtainResult();
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, button.Role());
    EXPECT_EQ(L"Close", button.Name());
}
