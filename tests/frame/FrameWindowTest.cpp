// The frame helper on a real main window holding the real title bar (libTitle.dll through the recording
// host): the whole window is client area, the resize band works at every scale also over the bar, the
// maximised window lies on the work area, and Alt+Space still opens the window menu.
#include "libTitle/frame/TitleFrame.h"

#include <commctrl.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/ButtonImages.h"
#include "tests/support/ChildWindows.h"
#include "tests/support/LoadedModule.h"
#include "tests/support/MessagePump.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestWindow.h"

namespace {

using testsupport::MessagePump;
using testsupport::TestWindow;

constexpr int kWidth = 640;
constexpr int kHeight = 360;
const float kScales[] = {1.0f, 1.5f, 2.0f};

TestWindow::Options FrameOptions()
{
    TestWindow::Options options;
    options.clientWidth = kWidth;
    options.clientHeight = kHeight;
    options.style = LIBTITLE_FRAME_STYLE;
    options.show = true;
    return options;
}

class FrameWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(module.IsLoaded());
        ASSERT_TRUE(LibTitleFrame_Attach(frame, 1.0f));
        MessagePump::PumpPending();
    }

    // Makes the real bar across the top of the frame's client area and lets the band reach over it;
    // `options` go to the module before the create, as LIBTITLE_COMMAND_SET_OPTIONS.
    HWND MakeBar(float scale, int64_t options = 0)
    {
        host.SetDpiScale(scale);
        host.Register(module);
        if (options) {
            images.AddAll(host.Images(), 24, 24); // buttons of a size, to point at
            host.SendOptions(options);
        }
        RECT client = {};
        ::GetClientRect(frame, &client);
        HWND bar = host.CreateTitlebar(frame, RECT{0, 0, client.right, LibTitleFrame_BarHeight(scale)}, L"Frame");
        host.ChangeSize(client.right);
        EXPECT_TRUE(LibTitleFrame_AttachBar(bar));
        MessagePump::PumpPending();
        return bar;
    }

    POINT Screen(int x, int y) const
    {
        POINT point = {x, y};
        ::ClientToScreen(frame, &point);
        return point;
    }

    LRESULT HitTest(HWND window, POINT screen) const
    {
        return ::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    }

    static HWND ChildWithId(HWND window, int id) { return testsupport::ChildWithId(window, id); }

    static POINT CentreOf(HWND window)
    {
        RECT rect = {};
        ::GetWindowRect(window, &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    LoadedModule module;
    RecordingHost host;
    testsupport::ButtonImages images;
    TestWindow frame{FrameOptions()};
};

TEST_F(FrameWindow, TheWholeWindowIsClientArea)
{
    RECT window = {};
    RECT client = {};
    ::GetWindowRect(frame, &window);
    ::GetClientRect(frame, &client);
    EXPECT_EQ(client.right, window.right - window.left);
    EXPECT_EQ(client.bottom, window.bottom - window.top);
    const POINT origin = Screen(0, 0);
    EXPECT_EQ(origin.x, window.left);
    EXPECT_EQ(origin.y, window.top);
    EXPECT_EQ(LibTitleFrame_Scale(frame), 1.0f);
}

TEST_F(FrameWindow, TheResizeBandAtEveryScaleAlsoOverTheBar)
{
    HWND bar = MakeBar(1.0f);
    ASSERT_NE(bar, nullptr);
    RECT client = {};
    ::GetClientRect(frame, &client);
    const int w = client.right;
    const int h = client.bottom;
    for (float scale : kScales) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        ASSERT_TRUE(LibTitleFrame_SetScale(frame, scale));
        const int b = LibTitleFrame_ResizeBorder(scale);
        struct Case {
            int x, y;
            LRESULT hit;
        };
        // The top row lies on the bar; the others on the host's own client area below it.
        const Case cases[] = {{0, 0, HTTOPLEFT},         {b - 1, b - 1, HTTOPLEFT},  {w / 2, 0, HTTOP},
                              {w / 2, b - 1, HTTOP},     {w - 1, 0, HTTOPRIGHT},      {0, h / 2, HTLEFT},
                              {w - b, h / 2, HTRIGHT},   {w / 2, h - b, HTBOTTOM},    {w - 1, h - 1, HTBOTTOMRIGHT},
                              {0, h - 1, HTBOTTOMLEFT},  {w / 2, h / 2, HTCLIENT},    {b, h - b - 1, HTCLIENT}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
            const POINT screen = Screen(c.x, c.y);
            EXPECT_EQ(HitTest(frame, screen), c.hit);
            // The system's own walk from the topmost window: in the band the bar and its children let the
            // point through to the frame.
            if (c.hit != HTCLIENT) {
                EXPECT_EQ(::WindowFromPoint(screen), frame.Handle());
            }
        }
        // Inside the band's edge the bar is the bar: a drag there moves the window.
        const POINT onBar = Screen(w / 2, b);
        EXPECT_NE(HitTest(bar, onBar), HTTRANSPARENT);
        HWND below = ::WindowFromPoint(onBar);
        EXPECT_TRUE(below == bar || ::IsChild(bar, below));
        EXPECT_EQ(HitTest(bar, Screen(w / 2, b - 1)), HTTRANSPARENT);
    }
}

TEST_F(FrameWindow, MaximisedTheClientAreaIsTheMonitorsWorkArea)
{
    HWND bar = MakeBar(1.0f);
    RECT restored = {};
    ::GetClientRect(frame, &restored);
    ::ShowWindow(frame, SW_MAXIMIZE);
    MessagePump::PumpPending();
    ASSERT_TRUE(::IsZoomed(frame));
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(frame, MONITOR_DEFAULTTONEAREST), &info));
    RECT client = {};
    ::GetClientRect(frame, &client);
    const POINT origin = Screen(0, 0);
    EXPECT_EQ(origin.x, info.rcWork.left);
    EXPECT_EQ(origin.y, info.rcWork.top) << "the bar starts at the top of the work area";
    EXPECT_EQ(client.right, info.rcWork.right - info.rcWork.left);
    EXPECT_EQ(client.bottom, info.rcWork.bottom - info.rcWork.top);
    // No resize band while maximised, over the bar neither.
    EXPECT_EQ(HitTest(frame, Screen(0, 0)), HTCLIENT);
    EXPECT_NE(HitTest(bar, Screen(client.right / 2, 0)), HTTRANSPARENT);
    ::ShowWindow(frame, SW_RESTORE);
    MessagePump::PumpPending();
    ::GetClientRect(frame, &client);
    EXPECT_EQ(client.right, restored.right);
    EXPECT_EQ(client.bottom, restored.bottom);
}

// Records the window menu's opening and closes it again at once.
struct MenuWatch {
    bool systemMenu = false;
    UINT sizeState = MF_GRAYED;
    UINT maximizeState = MF_GRAYED;
    UINT minimizeState = MF_GRAYED;
    UINT moveState = MF_GRAYED;
};

LRESULT CALLBACK WatchMenu(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto* watch = reinterpret_cast<MenuWatch*>(data);
    if (message == WM_INITMENUPOPUP && HIWORD(lParam)) {
        HMENU menu = reinterpret_cast<HMENU>(wParam);
        const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam); // the system sets the states
        watch->systemMenu = true;
        watch->sizeState = ::GetMenuState(menu, SC_SIZE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED);
        watch->maximizeState = ::GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED);
        watch->minimizeState = ::GetMenuState(menu, SC_MINIMIZE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED);
        watch->moveState = ::GetMenuState(menu, SC_MOVE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED);
        return result;
    }
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU)
        ::EndMenu();
    return ::DefSubclassProc(window, message, wParam, lParam);
}

void CALLBACK EndMenuWatchdog(HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); }

TEST_F(FrameWindow, AltSpaceOpensTheWindowMenuWithSizeMoveAndMaximise)
{
    MakeBar(1.0f);
    MenuWatch watch;
    ASSERT_TRUE(::SetWindowSubclass(frame, &WatchMenu, 1, reinterpret_cast<DWORD_PTR>(&watch)));
    const UINT_PTR watchdog = ::SetTimer(nullptr, 0, 5000, &EndMenuWatchdog);
    // Alt+Space as the keyboard gives it: WM_SYSCHAR ' ' with the Alt bit, which the default procedure
    // turns into SC_KEYMENU and the window menu.
    ::SendMessageW(frame, WM_SYSCHAR, VK_SPACE, 0x20000001);
    ::KillTimer(nullptr, watchdog);
    ::RemoveWindowSubclass(frame, &WatchMenu, 1);
    EXPECT_TRUE(watch.systemMenu);
    // What snapping and the keyboard's sizing need: a sizable, movable window with a maximise box.
    EXPECT_EQ(watch.sizeState, 0u);
    EXPECT_EQ(watch.moveState, 0u);
    EXPECT_EQ(watch.maximizeState, 0u);
    EXPECT_EQ(watch.minimizeState, 0u);
}

} // namespace

// The frame helper's options: the window manager sees the bar as the caption with its buttons, after the
// resize band; on the maximised window the screen's top-right pixel is Close, and a real click there closes.
TEST_F(FrameWindow, WithTheFrameOptionsTheBandComesFirstThenTheCaptionAndItsButtons)
{
    const HWND bar = MakeBar(1.0f, LIBTITLE_FRAME_OPTIONS);
    ASSERT_NE(bar, nullptr);
    const HWND strip = ChildWithId(bar, 0);
    ASSERT_NE(strip, nullptr);
    const HWND close = ChildWithId(strip, 5051);
    RECT barRect = {};
    ::GetWindowRect(bar, &barRect);
    struct Case {
        const char* part;
        POINT screen;
        LRESULT hit;
    };
    const Case cases[] = {
        {"close", CentreOf(close), HTCLOSE},
        {"maximise", CentreOf(ChildWithId(strip, 5058)), HTMAXBUTTON},
        {"minimise", CentreOf(ChildWithId(strip, 5050)), HTMINBUTTON},
        {"above close, in the band", POINT{CentreOf(close).x, barRect.top}, HTTOP},
        {"the free bar", POINT{(barRect.left + barRect.right) / 2, (barRect.top + barRect.bottom) / 2}, HTCAPTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        EXPECT_EQ(HitTest(frame, c.screen), c.hit);
        EXPECT_EQ(::WindowFromPoint(c.screen), frame.Handle());
    }

    frame.Record(WM_CLOSE, true);
    ::ShowWindow(frame, SW_MAXIMIZE);
    MessagePump::PumpPending();
    RECT client = {};
    ::GetClientRect(frame, &client);
    host.ChangeSize(client.right);
    MessagePump::PumpPending();
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const POINT corner = {work.right - 1, work.top};
    ASSERT_EQ(::WindowFromPoint(corner), frame.Handle());
    EXPECT_EQ(HitTest(frame, corner), HTCLOSE);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_MOUSE;
    inputs[0].mi.dx = corner.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    inputs[0].mi.dy = corner.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(::SendInput(3, inputs, sizeof(INPUT)), 3u);
    MessagePump::PumpUntil([&] { return !frame.Recorded(WM_CLOSE).empty(); }, 3000);
    EXPECT_EQ(frame.Recorded(WM_CLOSE).size(), 1u) << "the corner pixel closes the window";
}

// A mirrored main window (a right-to-left host's): its client x runs from the right edge, and the frame
// still answers the edges where the user sees them.
TEST_F(FrameWindow, AMirroredFrameAnswersTheEdgesWhereTheyShow)
{
    ::SetWindowLongW(frame, GWL_EXSTYLE, ::GetWindowLongW(frame, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
    RECT window = {};
    ::GetWindowRect(frame, &window);
    const int b = LibTitleFrame_ResizeBorder(1.0f);
    const int middleY = (window.top + window.bottom) / 2;
    struct Case {
        POINT screen;
        LRESULT hit;
    };
    const Case cases[] = {
        {{window.left, middleY}, HTLEFT},
        {{window.left + b - 1, middleY}, HTLEFT},
        {{window.right - 1, middleY}, HTRIGHT},
        {{window.right - b, middleY}, HTRIGHT},
        {{window.left, window.top}, HTTOPLEFT},
        {{window.right - 1, window.bottom - 1}, HTBOTTOMRIGHT},
        {{window.left + b + 1, middleY}, HTCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.screen.x - window.left << "," << c.screen.y - window.top);
        EXPECT_EQ(HitTest(frame, c.screen), c.hit);
    }
}

namespace {

// A press on the window's right edge, a drag far to the left and a release, as the mouse makes them: the
// system's own sizing loop runs and asks the window for its minimum track size.
void DragRightEdgeLeft(HWND window, int by)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    const int y = (rect.top + rect.bottom) / 2;
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    const auto at = [&](int x, DWORD flags) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = x * 65535 / (screenWidth - 1);
        input.mi.dy = y * 65535 / (screenHeight - 1);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
        return input;
    };
    const int edge = rect.right - 2;
    INPUT inputs[] = {at(edge, 0), at(edge, MOUSEEVENTF_LEFTDOWN), at(edge - by / 2, 0), at(edge - by, 0),
                      at(edge - by, MOUSEEVENTF_LEFTUP)};
    ::SendInput(static_cast<UINT>(sizeof(inputs) / sizeof(inputs[0])), inputs, sizeof(INPUT));
    // The press starts the sizing loop inside the dispatch; it ends with the release.
    for (int i = 0; i < 20; ++i) {
        MessagePump::PumpPending();
        ::Sleep(10);
    }
}

} // namespace

// Dragging the right edge as far left as it goes stops at the bar's narrowest width, the module's
// answer: every tab and caption button still shows whole, and each button is what the mouse finds there.
TEST_F(FrameWindow, AnEdgeDragStopsWhereTheTabsAndButtonsStillShowWhole)
{
    testsupport::ButtonImages images;
    images.AddAll(host.Images(), 24, 24);
    host.SetAnswer(LIBTITLE_COMMAND_MODULE_LOADED, [](ModuleCommand& record) { record.value = 1; });
    HWND bar = MakeBar(1.0f);
    ASSERT_NE(bar, nullptr);
    const ModuleCommand answer = host.SendToModule(LIBTITLE_COMMAND_GET_MIN_WIDTH);
    const int minWidth = static_cast<int>(answer.value);
    ASSERT_GT(minWidth, 200);
    ASSERT_LT(minWidth, kWidth);
    ASSERT_TRUE(LibTitleFrame_SetMinWidth(frame, minWidth));
    EXPECT_FALSE(LibTitleFrame_SetMinWidth(frame, -1));

    DragRightEdgeLeft(frame, kWidth);
    RECT client = {};
    ::GetClientRect(frame, &client);
    EXPECT_EQ(client.right, minWidth) << "the drag stops at the bar's narrowest width";
    host.ChangeSize(client.right); // as a host does on WM_SIZE
    MessagePump::PumpPending();

    RECT barRect = {};
    ::GetWindowRect(bar, &barRect);
    HWND strip = nullptr;
    for (HWND child = ::GetWindow(bar, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::GetDlgCtrlID(child) == 0)
            strip = child;
    ASSERT_NE(strip, nullptr);
    RECT stripRect = {};
    ::GetWindowRect(strip, &stripRect);
    EXPECT_GE(stripRect.left, barRect.left);
    EXPECT_LE(stripRect.right, barRect.right);
    for (int id : {5000, 5001}) {
        HWND tab = ::GetDlgItem(bar, id);
        if (!tab)
            continue;
        SCOPED_TRACE(testing::Message() << "tab " << id);
        EXPECT_TRUE(::IsWindowVisible(tab));
        RECT tabRect = {};
        ::GetWindowRect(tab, &tabRect);
        EXPECT_LE(tabRect.right, stripRect.left) << "the tab ends short of the strip";
    }
    int buttons = 0;
    for (HWND button = ::GetWindow(strip, GW_CHILD); button; button = ::GetWindow(button, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(button))
            continue;
        SCOPED_TRACE(testing::Message() << "button " << ::GetDlgCtrlID(button));
        RECT rect = {};
        ::GetWindowRect(button, &rect);
        const POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        EXPECT_EQ(::WindowFromPoint(centre), button) << "the mouse finds the button";
        ++buttons;
    }
    EXPECT_EQ(buttons, 6);
}
