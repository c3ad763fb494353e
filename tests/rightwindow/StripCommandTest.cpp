// What the caption buttons do: minimise and close on the top-level window, the maximise/restore
// toggle, home and help through the host's web addresses, and what the map leaves to reflection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libTitle/host/BASUtilityApp.h"
#include "tests/rightwindow/StripFixture.h"
#include "tests/support/MessagePump.h"
#include "tests/support/RecordChecks.h"

using testsupport::MessagePump;
using testsupport::TestWindow;

namespace {

// Addresses handed to the URL sink, in call order. It is a global because the sink is a plain
// function pointer that can carry no test object; StripUrlTest::SetUp empties it, so a test sees
// only its own openings.
std::vector<std::string> g_opened;
void __cdecl RecordOpenedUrl(const char* url)
{
    // Building a std::string from a null pointer is undefined, so a null address is stored as a
    // visible marker and still counts as an opening.
    g_opened.push_back(url ? url : "<null>");
}

// The application's windows: an optional owner, the main window, the title bar inside it.
class StripWalkTest : public StripFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Builds the chain from the outside in, because each window needs the handle of the one before
    // it. With the parameter true the chain is owner, main, titlebar, strip; with false it starts
    // at main and owner stays null, which the tests use to tell the two cases apart.
    void SetUp() override
    {
        if (GetParam()) {
            owner = std::make_unique<TestWindow>();
            TestWindow::Options options;
            options.owner = *owner;
            main = std::make_unique<TestWindow>(options);
        } else {
            main = std::make_unique<TestWindow>();
        }
        TestWindow::Options bar;
        bar.style = WS_CHILD | WS_VISIBLE;
        bar.owner = *main;
        titlebar = std::make_unique<TestWindow>(bar);
        Target().Record(WM_SYSCOMMAND, true);
        Target().Record(WM_CLOSE, true);
        // In the owned case main is only a stop on the way. It records too, so that the tests can
        // show the command passed it by.
        if (owner) {
            main->Record(WM_SYSCOMMAND, true);
            main->Record(WM_CLOSE, true);
        }
        AddAllImages();
        CreateStrip(1.0f, *titlebar);
    }
    // Goes from the innermost window outwards. Destroying a window also destroys its children and
    // the windows it owns, so the opposite order would take windows away from TestWindow objects
    // that still hold them.
    void TearDown() override
    {
        ::DestroyWindow(strip);
        titlebar.reset();
        main.reset();
        owner.reset();
    }
    // The window where the strip's walk should end: the owner if main has one, otherwise main
    // itself.
    TestWindow& Target() { return owner ? *owner : *main; }

    std::unique_ptr<TestWindow> owner;
    std::unique_ptr<TestWindow> main;
    std::unique_ptr<TestWindow> titlebar;
};

TEST_P(StripWalkTest, MinimiseIsSentToTheEndOfTheWalk)
{
    SendCommand(ID_BTN_MIN);
    // Sent: there before any message is dispatched.
    const auto got = Target().Recorded(WM_SYSCOMMAND);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(SC_MINIMIZE));
    EXPECT_EQ(got[0].lParam, 0);
    if (owner) {
        EXPECT_TRUE(main->Recorded(WM_SYSCOMMAND).empty());
    }
    EXPECT_TRUE(titlebar->Recorded(WM_SYSCOMMAND).empty());
}

TEST_P(StripWalkTest, CloseIsPostedToTheEndOfTheWalk)
{
    SendCommand(ID_BTN_CLOSE);
    // This check has to come before the pump. A posted message is still in the queue here, while a
    // sent one would already have been recorded.
    EXPECT_TRUE(Target().Recorded(WM_CLOSE).empty()) << "posted, not sent";
    MessagePump::PumpPending();
    const auto got = Target().Recorded(WM_CLOSE);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, 0u);
    EXPECT_EQ(got[0].lParam, 0);
    if (owner) {
        EXPECT_TRUE(main->Recorded(WM_CLOSE).empty());
    }
    // Closing must not pass through the maximise toggle on its way.
    EXPECT_TRUE(host.RecordsOf(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET).empty());
}

// Bool() runs every StripWalkTest once with false and once with true, and the lambda turns the
// value into a readable test name.
INSTANTIATE_TEST_SUITE_P(Owners, StripWalkTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "OwnedMainWindow" : "MainWindow");
                         });

struct ToggleCase {
    const char* name;
    // Button IDs in the order they are pressed. The expected state depends only on how many
    // presses came before, not on the IDs.
    std::vector<WORD> presses;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const ToggleCase& c, std::ostream* os)
{
    *os << c.name;
}

// The WM_SHOWWINDOW messages that reach the watched windows while a hook of this thread is installed.
class ShowWindowLog {
public:
    // The hook is limited to the current thread and sees sent messages before their window
    // procedure does. The callback reaches the object through s_log, so only one log may be alive
    // at a time.
    ShowWindowLog(HWND first, HWND second)
    {
        s_log = this;
        m_watched[0] = first;
        m_watched[1] = second;
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &ShowWindowLog::Hook, nullptr, ::GetCurrentThreadId());
    }
    // The hook is removed before the pointer is cleared, so the callback has no further use for
    // the object being destroyed.
    ~ShowWindowLog()
    {
        ::UnhookWindowsHookEx(m_hook);
        s_log = nullptr;
    }
    struct Shown {
        HWND window;
        bool show;
    };
    std::vector<Shown> entries;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The structure is read only after the code is known to be HC_ACTION. For WM_SHOWWINDOW a
        // nonzero wParam means the window is being shown, zero that it is being hidden.
        if (code == HC_ACTION && s_log && sent->message == WM_SHOWWINDOW &&
            (sent->hwnd == s_log->m_watched[0] || sent->hwnd == s_log->m_watched[1]))
            s_log->entries.push_back(Shown{sent->hwnd, sent->wParam != 0});
        // Windows ignores the first argument, so the hook's handle is not needed here.
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    // Static because a hook procedure receives no user data through which it could find its
    // object.
    static ShowWindowLog* s_log;
    HWND m_watched[2] = {};
    HHOOK m_hook = nullptr;
};
ShowWindowLog* ShowWindowLog::s_log = nullptr;

class StripToggleTest : public StripFixture, public ::testing::WithParamInterface<ToggleCase> {};

// Either ID flips the strip's own state; which button was pressed does not matter.
TEST_P(StripToggleTest, EachPressFlipsButtonsAndTellsTheHost)
{
    AddAllImages();
    CreateStrip(1.0f);
    host.ClearReceived();
    HWND max = ButtonWindow(ID_BTN_MAX);
    HWND reset = ButtonWindow(ID_BTN_RESET);
    // What the host could see from inside its answer: the buttons are swapped before it is told.
    bool resetShownAtSend = false;
    bool maxShownAtSend = false;
    // The answer runs while the command is being sent, so both flags hold the buttons' styles at
    // that moment and not after the press has finished.
    host.SetAnswer(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET, [&](ModuleCommand&) {
        resetShownAtSend = HasVisibleStyle(reset);
        maxShownAtSend = HasVisibleStyle(max);
    });
    bool maximized = false;
    int sent = 0;
    // With ResetWhileMaxShown, the first press of the reset button makes maximized true although
    // the maximise button was showing, and the second makes it false again.
    for (WORD id : GetParam().presses) {
        SCOPED_TRACE(::testing::Message() << "press " << sent + 1 << " id " << id);
        // A new log for each press, so that its entries belong to that press alone and must number
        // exactly two.
        ShowWindowLog log(reset, max);
        EXPECT_EQ(SendCommand(id), 0);
        maximized = !maximized;
        ++sent;
        EXPECT_EQ(StripState(strip).Maximized(), maximized);
        EXPECT_EQ(HasVisibleStyle(reset), maximized);
        EXPECT_EQ(HasVisibleStyle(max), !maximized);
        EXPECT_EQ(resetShownAtSend, maximized);
        EXPECT_EQ(maxShownAtSend, !maximized);
        // The button that takes the place shows before the other hides, in both directions: a focused
        // toggle hands the focus on before it hides.
        ASSERT_EQ(log.entries.size(), 2u);
        EXPECT_EQ(log.entries[0].window, maximized ? reset : max);
        EXPECT_TRUE(log.entries[0].show);
        EXPECT_EQ(log.entries[1].window, maximized ? max : reset);
        EXPECT_FALSE(log.entries[1].show);
        const auto records = host.RecordsOf(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET);
        // The host is not cleared between presses, so its records pile up: after the third press
        // there must be three, and the last one is the newest.
        ASSERT_EQ(static_cast<int>(records.size()), sent);
        ExpectZeroExcept(records.back(), {Field::Command});
    }
    // Counts commands of every kind, so a press that sent anything besides the toggle command
    // would fail here.
    EXPECT_EQ(static_cast<int>(host.Received().size()), sent);
}

INSTANTIATE_TEST_SUITE_P(Presses, StripToggleTest,
                         ::testing::Values(ToggleCase{"MaxThenReset", {ID_BTN_MAX, ID_BTN_RESET, ID_BTN_MAX}},
                                           ToggleCase{"ResetWhileMaxShown", {ID_BTN_RESET, ID_BTN_RESET}},
                                           ToggleCase{"MaxTwice", {ID_BTN_MAX, ID_BTN_MAX}}),
                         [](const ::testing::TestParamInfo<ToggleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(StripFixture, TitlebarDoubleClickToggleIsTheSame)
{
    AddAllImages();
    CreateStrip(1.0f);
    host.ClearReceived();
    // Calls the toggle directly, without a WM_COMMAND, and expects the same state, buttons and
    // single command as a first press.
    strip.ToggleMaximized();
    EXPECT_TRUE(StripState(strip).Maximized());
    EXPECT_TRUE(HasVisibleStyle(ButtonWindow(ID_BTN_RESET)));
    EXPECT_FALSE(HasVisibleStyle(ButtonWindow(ID_BTN_MAX)));
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET), 1);
}

struct UrlCase {
    const char* name;
    WORD id;
    const char* key;
    const char* address; // what the host holds for the key; null: nothing
    bool opened;         // whether OpenUrl accepts it
};

void PrintTo(const UrlCase& c, std::ostream* os)
{
    *os << c.name;
}

class StripUrlTest : public StripFixture, public ::testing::WithParamInterface<UrlCase> {
protected:
    void SetUp() override
    {
        g_opened.clear();
        BASUtilityApp::SetOpenUrlSink(&RecordOpenedUrl);
    }
    void TearDown() override { BASUtilityApp::SetOpenUrlSink(nullptr); }
};

TEST_P(StripUrlTest, AsksTheHostAndOpensWhatOpenUrlAccepts)
{
    const UrlCase c = GetParam();
    // A null address leaves the key out of the host's list; assigning a null pointer to a string
    // would be undefined.
    if (c.address)
        host.Urls()[c.key] = c.address;
    // A decoy: a strip that opened some other address than the one asked for would be caught, even
    // when the requested key has none.
    host.Urls()["url:other"] = "https://other.example.com/";
    AddAllImages();
    CreateStrip(1.0f);
    // Drops whatever the host received while the strip was being created, so the counts below
    // cover the button press alone.
    host.ClearReceived();

    EXPECT_EQ(SendCommand(c.id), 0);

    const auto records = host.RecordsOf(LIBPLATFORM_COMMAND_FIND_URL);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].key, c.key);
    ExpectZeroExcept(records[0], {Field::Command, Field::Key});
    EXPECT_EQ(host.Received().size(), 1u);
    // The lookup above is expected once in every case. Only the opening depends on the address: a
    // missing one and a file path must both leave the list empty.
    if (c.opened)
        EXPECT_EQ(g_opened, std::vector<std::string>{c.address});
    else
        EXPECT_TRUE(g_opened.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, StripUrlTest,
    ::testing::Values(UrlCase{"Home", ID_BTN_HOME, "url:product", "https://www.example.com/product", true},
                      UrlCase{"Help", ID_BTN_HELP, "url:help", "http://help.example.com/guide?x=1", true},
                      UrlCase{"HomeWithoutAddress", ID_BTN_HOME, "url:product", nullptr, false},
                      UrlCase{"HelpNotAWebAddress", ID_BTN_HELP, "url:help", "C:\\Windows\\notepad.exe", false}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

// A control window that answers reflected messages, to see what the strip passes back.
class ReflectTarget {
public:
    explicit ReflectTarget(HWND parent, int id)
    {
        // The class is registered once, on first construction, and later objects reuse the atom;
        // registering the same name again would fail.
        static const ATOM atom = [] {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = &ReflectTarget::WindowProc;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.lpszClassName = L"StripReflectTarget";
            return ::RegisterClassW(&wc);
        }();
        // For a child window the menu argument carries the control ID, by which a parent can find
        // the control when a message brings no window handle.
        m_window = ::CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_CHILD, 0, 0, 1, 1, parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        // The list is shared by all objects, so it is emptied here to start each new target from
        // nothing.
        s_received.clear();
    }
    ~ReflectTarget() { ::DestroyWindow(m_window); }
    operator HWND() const { return m_window; }
    static std::vector<UINT> s_received;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // A reflected message arrives as its original number plus OCM_BASE, so WM_COMMAND, 0x111,
        // comes in as OCM_BASE + 0x111 and is stored as 0x111 again. The distinctive result lets
        // the test see that the strip hands the control's own answer back to the sender.
        if (message >= ATL::OCM_BASE && message < ATL::OCM_BASE + 0x400) {
            s_received.push_back(message - ATL::OCM_BASE);
            return 0x77;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    HWND m_window;
};
std::vector<UINT> ReflectTarget::s_received;

TEST_F(StripFixture, ControlOwnerDrawAndUnknownCommandsGoToReflection)
{
    AddAllImages();
    CreateStrip(1.0f);
    host.ClearReceived();
    constexpr int kControlId = 4242;
    ReflectTarget control(strip, kControlId);

    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = kControlId;
    draw.hwndItem = control;
    EXPECT_EQ(::SendMessageW(strip, WM_DRAWITEM, kControlId, reinterpret_cast<LPARAM>(&draw)), 0x77);

    MEASUREITEMSTRUCT measure = {};
    // A control type other than ODT_MENU keeps this apart from the strip's own menu items. The
    // structure has no window handle, so the control must be found through CtlID.
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = kControlId;
    measure.itemWidth = 1234;
    EXPECT_EQ(::SendMessageW(strip, WM_MEASUREITEM, kControlId, reinterpret_cast<LPARAM>(&measure)), 0x77);
    // The width comes back as it went in: the strip did not measure the item itself.
    EXPECT_EQ(measure.itemWidth, 1234u);

    EXPECT_EQ(::SendMessageW(strip, WM_COMMAND, MAKEWPARAM(kControlId, BN_CLICKED), reinterpret_cast<LPARAM>(
                                                                                        static_cast<HWND>(control))),
              0x77);
    EXPECT_EQ(ReflectTarget::s_received, (std::vector<UINT>{WM_DRAWITEM, WM_MEASUREITEM, WM_COMMAND}));

    // The dispatcher's defaults: all items compare equal, deleting needs nothing; not reflected.
    COMPAREITEMSTRUCT compare = {};
    compare.CtlType = ODT_LISTBOX;
    compare.hwndItem = control;
    EXPECT_EQ(::SendMessageW(strip, WM_COMPAREITEM, kControlId, reinterpret_cast<LPARAM>(&compare)), 0);
    DELETEITEMSTRUCT deleted = {};
    deleted.CtlType = ODT_LISTBOX;
    deleted.hwndItem = control;
    EXPECT_EQ(::SendMessageW(strip, WM_DELETEITEM, kControlId, reinterpret_cast<LPARAM>(&deleted)), TRUE);
    // Still the three from before, so neither the compare nor the delete message reached the
    // control.
    EXPECT_EQ(ReflectTarget::s_received.size(), 3u);
    EXPECT_TRUE(host.Received().empty());
}

} // namespace

namespace {

// The strip follows only its own presses, not the window's real state.
TEST_F(StripFixture, WindowMaximisedElsewhereStillShowsMaximiseAndTheNextPressToggles)
{
    parent.Show();
    AddAllImages();
    CreateStrip(1.0f);
    host.ClearReceived();
    ::ShowWindow(parent, SW_MAXIMIZE);
    MessagePump::PumpPending();
    EXPECT_TRUE(HasVisibleStyle(ButtonWindow(ID_BTN_MAX)));
    EXPECT_FALSE(StripState(strip).Maximized());
    EXPECT_TRUE(host.Received().empty());

    // The window is already maximised, yet this press counts as the strip's first, so it switches
    // to the restore button and sends one command.
    SendCommand(ID_BTN_MAX);
    EXPECT_TRUE(StripState(strip).Maximized());
    EXPECT_TRUE(HasVisibleStyle(ButtonWindow(ID_BTN_RESET)));
    EXPECT_EQ(host.Names(), std::vector<std::string>{LIBTITLE_COMMAND_PRESS_MAX_OR_RESET});
}

} // namespace
