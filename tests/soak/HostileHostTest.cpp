// What a hostile host or a careless integrator can send or do, through the DLL boundary: messages
// without their structures, notifications naming foreign windows, negative widths, an unload under a
// live bar, and allocations that fail.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <new>
#include <vector>

#include "libTitle/rightwindow/DhTitlebarRightWindow.h"
#include "libTitle/titlebar/DhTitlebarDelegate.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/SoakFixture.h"
#include "tests/support/CoutCapture.h"
#include "tests/support/FailingAllocation.h"
#include "tests/support/GdiObjectCounter.h"

namespace {

using testsupport::GdiObjectCounter;
using testsupport::MessagePump;
using testsupport::WindowCapture;

// A top-level window that is no child of the bar and counts what reaches it.
class ForeignWindow {
public:
    ForeignWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &ForeignWindow::Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"HostileHostForeignWindow";
        ::RegisterClassW(&wc);
        m_window = ::CreateWindowExW(0, wc.lpszClassName, L"foreign", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                     nullptr, wc.hInstance, nullptr);
        s_received.clear();
    }
    ~ForeignWindow() { ::DestroyWindow(m_window); }
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    HWND Handle() const { return m_window; }
    static const std::vector<UINT>& Received() { return s_received; }
    static constexpr LRESULT kAnswer = 0x5A5A;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message >= ATL::OCM_BASE && message < ATL::OCM_BASE + 0x1000) {
            s_received.push_back(message);
            return kAnswer;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    static inline std::vector<UINT> s_received;
    HWND m_window = nullptr;
};

class HostileHostTest : public SoakFixture {
protected:
    void SetUp() override
    {
        SoakFixture::SetUp();
        AddStripImages();
        ASSERT_NO_FATAL_FAILURE(MakeShownBar(bar, strip));
        MessagePump::PumpPending();
    }

    void ExpectBarStillWorks() { ExpectBarAnswers(bar, strip); }

    HWND bar = nullptr;
    HWND strip = nullptr;
};

TEST_F(HostileHostTest, CreateWithoutItsStructureIsRefusedByBarAndStrip)
{
    GdiObjectCounter gdi;
    const int windows = CountThreadWindows();
    host.ClearReceived();
    EXPECT_EQ(-1, ::SendMessageW(bar, WM_CREATE, 0, 0));
    EXPECT_EQ(-1, ::SendMessageW(strip, WM_CREATE, 0, 0));
    // Nothing asked of the host again, nothing made.
    EXPECT_TRUE(host.Received().empty());
    EXPECT_EQ(0, gdi.Delta());
    EXPECT_EQ(windows, CountThreadWindows());
    ExpectBarStillWorks();
}

// A live window is created once: a second WM_CREATE with a sound structure (any in-process sender can
// send one) neither replaces the brush that both window classes erase with nor asks for fonts again.
TEST_F(HostileHostTest, SecondCreateToALiveBarOrStripIsIgnored)
{
    const COLORREF background = ClassBackground(bar);
    ASSERT_NE(CLR_INVALID, background);
    GdiObjectCounter gdi;
    const int windows = CountThreadWindows();
    const RECT stripBefore = RectInParent(strip);
    host.ClearReceived();
    for (HWND window : {bar, strip}) {
        RECT place = RectInParent(window);
        CREATESTRUCTW create = {};
        create.hInstance = ::GetModuleHandleW(nullptr);
        create.hwndParent = ::GetParent(window);
        create.cx = place.right - place.left;
        create.cy = place.bottom - place.top;
        create.x = place.left;
        create.y = place.top;
        create.style = WS_CHILD | WS_VISIBLE;
        EXPECT_EQ(0, ::SendMessageW(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)));
    }
    MessagePump::PumpPending();
    EXPECT_TRUE(host.Received().empty()) << host.Received().size() << " requests, first " << host.Received()[0].command;
    EXPECT_EQ(0, gdi.Delta());
    EXPECT_EQ(windows, CountThreadWindows());
    EXPECT_EQ(background, ClassBackground(bar));
    EXPECT_EQ(background, ClassBackground(strip));
    const RECT stripAfter = RectInParent(strip);
    EXPECT_EQ(stripBefore.left, stripAfter.left);
    EXPECT_EQ(stripBefore.right, stripAfter.right);
    ExpectBarStillWorks();
}

// The host's main window destroyed while the settings menu is open: the menu ends with its owner
// instead of staying open on a dead window, and nothing is chosen.
TEST_F(HostileHostTest, DestroyingTheParentWhileTheMenuIsOpenEndsTheMenu)
{
    host.ClearReceived();
    MenuDriver driver(strip, MenuDriver::LeaveOpen(), [this](HWND) { ::DestroyWindow(parent); });
    ::SendMessageW(strip, WM_COMMAND, MAKEWPARAM(ID_BTN_SETTING, BN_CLICKED),
                   reinterpret_cast<LPARAM>(ChildWithId(strip, ID_BTN_SETTING)));
    EXPECT_TRUE(driver.Idled());
    EXPECT_FALSE(driver.TimedOut()) << "the menu stayed open after its owner was destroyed";
    EXPECT_FALSE(::IsWindow(strip));
    EXPECT_FALSE(::IsWindow(driver.MenuWindow()));
    EXPECT_FALSE(::IsMenu(driver.Menu()));
    EXPECT_TRUE(host.Received().empty());
}

// A second settings press while the menu is open (a nested WM_COMMAND from inside the menu loop) does
// nothing: the open menu still takes keys and its chosen entry is carried out, once.
TEST_F(HostileHostTest, SecondSettingsPressWhileTheMenuIsOpenDoesNothing)
{
    const HWND button = ChildWithId(strip, ID_BTN_SETTING);
    host.ClearReceived();
    {
        MenuDriver driver(strip, MenuDriver::Choose(5), [&](HWND) {
            ::SendMessageW(strip, WM_COMMAND, MAKEWPARAM(ID_BTN_SETTING, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        });
        ::SendMessageW(strip, WM_COMMAND, MAKEWPARAM(ID_BTN_SETTING, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        EXPECT_TRUE(driver.Idled());
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_FALSE(::IsMenu(driver.Menu()));
    }
    EXPECT_EQ(host.Names(), std::vector<std::string>{LIBTITLE_COMMAND_OPEN_ABOUT});
    ExpectBarStillWorks();
}

// Reflection is for the bar's and the strip's own child controls; a message whose lParam names any
// other window is not forwarded to it and goes on as unhandled.
TEST_F(HostileHostTest, NotificationsNamingAForeignWindowAreNotReflected)
{
    ForeignWindow foreign;
    ASSERT_TRUE(foreign.Handle());
    const HWND foreignWindow = foreign.Handle();
    NMHDR header = {foreignWindow, 77, static_cast<UINT>(-2)};
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = 77;
    draw.hwndItem = foreignWindow;
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Case cases[] = {
        {"WM_COMMAND", WM_COMMAND, MAKEWPARAM(1234, BN_CLICKED), reinterpret_cast<LPARAM>(foreignWindow)},
        {"WM_NOTIFY", WM_NOTIFY, 77, reinterpret_cast<LPARAM>(&header)},
        {"WM_DRAWITEM", WM_DRAWITEM, 77, reinterpret_cast<LPARAM>(&draw)},
        {"WM_HSCROLL", WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(foreignWindow)},
        {"WM_CTLCOLOREDIT", WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(foreignWindow)},
        {"WM_PARENTNOTIFY", WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 77), reinterpret_cast<LPARAM>(foreignWindow)},
    };
    for (HWND window : {bar, strip}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(window == bar ? "bar" : "strip");
            const LRESULT answer = ::SendMessageW(window, c.message, c.wParam, c.lParam);
            EXPECT_NE(ForeignWindow::kAnswer, answer);
        }
    }
    EXPECT_TRUE(ForeignWindow::Received().empty());
    ExpectBarStillWorks();
}

TEST_F(HostileHostTest, NegativeWidthLeavesTheBarAsItWas)
{
    const RECT barBefore = RectInParent(bar);
    const RECT stripBefore = RectInParent(strip);
    const WindowCapture before = Capture(bar);
    for (int32_t width : {-1, -2, -11, -1000, INT_MIN}) {
        SCOPED_TRACE(width);
        ModuleCommand record = {};
        record.command = LIBTITLE_COMMAND_CHANGE_SIZE;
        int32_t value = width;
        record.data = &value;
        const ModuleCommand sent = record;
        host.SendToModule(record);
        EXPECT_EQ(0, std::memcmp(&sent, &record, sizeof(record)));
        EXPECT_EQ(width, value);
        ::InvalidateRect(bar, nullptr, TRUE);
        const WindowCapture after = Capture(bar);
        const RECT barAfter = RectInParent(bar);
        const RECT stripAfter = RectInParent(strip);
        EXPECT_EQ(0, std::memcmp(&barBefore, &barAfter, sizeof(RECT)));
        EXPECT_EQ(0, std::memcmp(&stripBefore, &stripAfter, sizeof(RECT)));
        ASSERT_EQ(before.Width(), after.Width());
        int differing = 0;
        for (int y = 0; y < before.Height(); ++y)
            for (int x = 0; x < before.Width(); ++x)
                differing += before.Pixel(x, y) != after.Pixel(x, y);
        EXPECT_EQ(0, differing) << "the title or the part area moved";
    }
    ExpectBarStillWorks();
}

// A host that unloads the libraries while the bar lives (it never goes away) must not leave the
// windows' procedures pointing into unmapped code.
TEST_F(HostileHostTest, UnloadingUnderALiveBarKeepsTheLibrariesMapped)
{
    HMODULE controls = ::GetModuleHandleW(L"Module.View.dll");
    ASSERT_TRUE(controls);
    ASSERT_TRUE(::FreeLibrary(module.Handle()));
    // A careless host that also lets go of the controls library more often than it took it.
    for (int i = 0; i < 4; ++i)
        ::FreeLibrary(controls);
    EXPECT_EQ(module.Handle(), ::GetModuleHandleW(L"libTitle.dll"));
    EXPECT_EQ(controls, ::GetModuleHandleW(L"Module.View.dll"));

    ::RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MessagePump::PumpPending();
    for (HWND child : Children(strip))
        ::SendMessageW(child, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    ExpectBarStillWorks();
    ::DestroyWindow(parent);
    MessagePump::PumpPending();
    EXPECT_FALSE(::IsWindow(bar));
}

// Every window procedure keeps an allocation failure in: the message gets the default procedure, the
// process goes on, and the bar works once memory is back.
TEST_F(HostileHostTest, AllocationFailureInsideAWindowProcedureStaysInside)
{
    host.Urls()["url:help"] = "https://example.com/help";
    host.Urls()["url:product"] = "https://example.com/product";
    const HWND tab = ChildWithId(bar, ID_TAB_GEARLOFT);
    ASSERT_TRUE(tab);
    struct Case {
        const char* name;
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Case cases[] = {
        {"tab command to the bar", bar, WM_COMMAND, MAKEWPARAM(ID_TAB_GEARLOFT, BN_CLICKED),
         reinterpret_cast<LPARAM>(tab)},
        {"double-click on the bar", bar, WM_LBUTTONDBLCLK, 0, MAKELPARAM(300, 10)},
        {"home button to the strip", strip, WM_COMMAND, MAKEWPARAM(ID_BTN_HOME, BN_CLICKED), 0},
        {"help button to the strip", strip, WM_COMMAND, MAKEWPARAM(ID_BTN_HELP, BN_CLICKED), 0},
        {"maximise button to the strip", strip, WM_COMMAND, MAKEWPARAM(ID_BTN_MAX, BN_CLICKED), 0},
        {"press on the tab", tab, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3)},
        {"release on the tab", tab, WM_LBUTTONUP, 0, MAKELPARAM(3, 3)},
        {"paint of the bar", bar, WM_PAINT, 0, 0},
    };
    FailingAllocation failing;
    ASSERT_TRUE(failing.IsInstalled());
    CoutCapture cout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failing.Arm();
        ::SendMessageW(c.window, c.message, c.wParam, c.lParam);
        failing.Disarm();
    }
    EXPECT_GT(failing.Failures(), 0);
    MessagePump::PumpPending();
    ExpectBarStillWorks();
}

// An allocation failure inside a command does not unwind into the host, which may be written in C: the
// handler returns, a command that could not be carried out answers LIBTITLE_VALUE_FAILED, and once memory
// is back the same command is carried out and the bar works as before.
TEST_F(HostileHostTest, AllocationFailureInsideACommandIsAnsweredAndTheBarWorksOn)
{
    const std::wstring longTitle = L"A title beyond the short-string buffer"; // its copy allocates
    const int32_t width = kBarWidth - 50;
    const RECT place = {0, 0, kBarWidth, kBarHeight};
    struct Case {
        const char* name;
        const char* command;
        void* data;
        int64_t arg;
        bool mustFail; // the command's own copy allocates: it cannot be carried out without memory
    };
    const Case cases[] = {
        {"title", LIBTITLE_COMMAND_SET_TITLE, const_cast<wchar_t*>(longTitle.c_str()), 0, true},
        {"size", LIBTITLE_COMMAND_CHANGE_SIZE, const_cast<int32_t*>(&width), 0, false},
        {"inactive", LIBTITLE_COMMAND_SET_ACTIVE, nullptr, 0, false},
        {"my device", LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE, nullptr, 0, false},
        {"update check", LIBTITLE_COMMAND_CHECK_FOR_UPDATE, nullptr, 0, false},
        {"focus", LIBTITLE_COMMAND_FOCUS, nullptr, 0, false},
        {"DPI change", LIBTITLE_COMMAND_DPI_CHANGED, const_cast<RECT*>(&place), 0, false},
        {"options", LIBTITLE_COMMAND_SET_OPTIONS, nullptr, 1, false},
        {"second create", LIBTITLE_COMMAND_CREATE_TITLEBAR, nullptr, 0, false},
    };
    Click(ChildWithId(bar, ID_TAB_GEARLOFT));
    // The options the module takes from this host, as it answers them with memory to spare.
    ModuleCommand options = {};
    options.command = LIBTITLE_COMMAND_SET_OPTIONS;
    host.SendToModule(options);
    FailingAllocation failing;
    ASSERT_TRUE(failing.IsInstalled());
    CoutCapture cout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleCommand record = {};
        record.command = c.command;
        record.data = c.data;
        record.arg = c.arg;
        const long failuresBefore = failing.Failures();
        bool unwound = false;
        failing.Arm();
        try {
            host.SendToModule(record);
        } catch (...) {
            unwound = true;
        }
        failing.Disarm();
        EXPECT_FALSE(unwound);
        const bool failed = failing.Failures() > failuresBefore;
        if (c.mustFail) {
            EXPECT_TRUE(failed);
            EXPECT_EQ(LIBTITLE_VALUE_FAILED, record.value);
        }
        // Whatever failed inside, the answer is one the guide lists.
        EXPECT_TRUE(record.value == 0 || record.value == 1 || record.value == LIBTITLE_VALUE_FAILED ||
                    record.value == options.value)
            << record.value;
    }
    EXPECT_GT(failing.Failures(), 0);
    MessagePump::PumpPending();

    // As the guide tells a host: a command answered with the failure is sent again once memory is back.
    for (const Case& c : cases) {
        ModuleCommand record = {};
        record.command = c.command;
        record.data = c.data;
        record.arg = c.arg;
        host.SendToModule(record);
        EXPECT_NE(LIBTITLE_VALUE_FAILED, record.value) << c.name;
    }
    MessagePump::PumpPending();
    ModuleCommand title = {};
    title.command = LIBTITLE_COMMAND_SET_TITLE;
    title.data = const_cast<wchar_t*>(longTitle.c_str());
    host.SendToModule(title);
    EXPECT_EQ(1, title.value);
    wchar_t text[64] = {};
    ::GetWindowTextW(bar, text, 64);
    EXPECT_EQ(longTitle, text);
    ExpectBarStillWorks();
}

} // namespace

// An allocation failure while the title bar object is made does not unwind into the host: the create is
// answered LIBTITLE_VALUE_FAILED, no title bar is kept, and the next create makes one.
TEST(HostileHostCreate, AllocationFailureWhileTheTitlebarIsMadeIsAnsweredAndLeavesNoTitlebar)
{
    LoadedModule module;
    ASSERT_TRUE(module.IsLoaded());
    RecordingHost host;
    host.Register(module);
    testsupport::TestWindow parent;
    FailingAllocation failing;
    ASSERT_TRUE(failing.IsInstalled());
    // The host's DPI answer is the last thing before the object is made.
    host.SetAnswer(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, [&failing](ModuleCommand& record) {
        record.data = new float(1.0f);
        failing.Arm();
    });
    bool threw = false;
    ModuleCommand answered = {};
    try {
        answered = host.CreateTitlebarRecord(parent, RECT{0, 0, 1000, 40}, L"Title");
    } catch (...) {
        threw = true;
    }
    failing.Disarm();
    EXPECT_FALSE(threw);
    EXPECT_GT(failing.Failures(), 0);
    EXPECT_EQ(LIBTITLE_VALUE_FAILED, answered.value);
    EXPECT_EQ(static_cast<HWND>(parent), answered.hwnd) << "no bar: hwnd as the host filled it";
    EXPECT_FALSE(::GetWindow(parent, GW_CHILD));

    // g_titlebar stayed null: sizes and selections do nothing, a create makes the bar.
    host.SetDpiScale(1.0f);
    host.ClearReceived();
    host.ChangeSize(800);
    host.SendToModule(LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE);
    EXPECT_TRUE(host.Received().size() == 0);
    const HWND bar = host.CreateTitlebar(parent, RECT{0, 0, 1000, 40}, L"Title");
    EXPECT_TRUE(::IsWindow(bar));
    EXPECT_EQ(parent, ::GetParent(bar));
    ::DestroyWindow(parent);
}
