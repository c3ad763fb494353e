/*
 * Drives a real main window through Win32 messages and checks what it reports to its listener, how
 * it answers hit tests and what it paints. The fixture creates and shows a fresh window for each
 * test and settles its messages first, so a test starts from a visible 480 x 320 window with a 40
 * pixel bar height. Sent messages take effect before the call returns, while posted ones need a
 * pump. The painting test goes through a screen capture saved as PNG and reads single pixels back
 * from it.
 */
#include "titlehost/MainWindow.h"
#include "tests/rightwindow/MenuDriver.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HostProcess.h"
#include "tests/support/MessagePump.h"
#include "titlehost/ScreenCapture.h"
#include "winframe/GdiHandle.h"

namespace {

using testsupport::MessagePump;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kBarHeight = 40;
constexpr int kBorder = 6; // the frame's resize border at the window's default scale, 100 %
const COLORREF kContentBackground = RGB(0xF3, 0xF4, 0xF6);

// Keeps the latest size and timer, a running count of resizes and the full order of activations.
// Creating and showing the window already reports here, so a test must clear a record or remember
// its old value before it acts.
class RecordingListener : public MainWindow::Listener {
public:
    void OnClientResized(int width, int height) override
    {
        lastWidth = width;
        lastHeight = height;
        ++resizes;
    }
    void OnHostTimer(UINT_PTR id) override { lastTimer = id; }
    void OnActivationChanged(bool active) override { activations.push_back(active); }
    int lastWidth = 0;
    std::vector<bool> activations;
    int lastHeight = 0;
    int resizes = 0;
    UINT_PTR lastTimer = 0;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_font.reset(::CreateFontW(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
        // The window is given the listener and fonts before it exists, because creation already
        // causes callbacks.
        m_window = std::make_unique<MainWindow>(m_listener, m_font.get(), m_font.get());
        m_window->SetBarHeight(kBarHeight);
        ASSERT_NE(m_window->CreateMain(L"test", kWidth, kHeight), nullptr);
        ::ShowWindow(m_window->m_hWnd, SW_SHOWNORMAL);
        ::UpdateWindow(m_window->m_hWnd);
        // Whatever showing the window has queued is handled here, so it cannot mix with the
        // messages a test sends.
        MessagePump::PumpPending();
    }
    void TearDown() override
    {
        // A test may have destroyed the window itself, which leaves no handle to destroy.
        if (m_window->m_hWnd)
            ::DestroyWindow(m_window->m_hWnd);
        // WM_DESTROY posts WM_QUIT for the host's loop; this test has none.
        MSG message;
        // A WM_QUIT left in the thread's queue would end the message loop of a later test.
        while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    HWND Window() const { return m_window->m_hWnd; }
    LRESULT HitTest(int x, int y) const
    {
        POINT point = {x, y};
        ::ClientToScreen(Window(), &point);
        // WM_NCHITTEST carries screen coordinates, so the client point is converted before it is
        // packed.
        return ::SendMessageW(Window(), WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    }

    WTL::CFont m_font;
    RecordingListener m_listener;
    // Declared last so that it is destroyed first, while the listener and the font it was given
    // still exist.
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(MainWindowTest, TheWholeWindowIsClientAreaWithoutCaption)
{
    RECT window;
    RECT client;
    ::GetWindowRect(Window(), &window);
    ::GetClientRect(Window(), &client);
    // Client and outer size must both be 480 x 320: a frame or caption kept outside the client
    // area would make the client smaller than the window.
    EXPECT_EQ(client.right, kWidth);
    EXPECT_EQ(client.bottom, kHeight);
    EXPECT_EQ(window.right - window.left, kWidth);
    EXPECT_EQ(window.bottom - window.top, kHeight);
    const LONG style = ::GetWindowLongW(Window(), GWL_STYLE);
    // WS_CAPTION is made of two style bits, and comparing with 0 requires both to be clear.
    EXPECT_EQ(style & WS_CAPTION, 0); // no caption bar of its own
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_CLIPCHILDREN);
    EXPECT_EQ(m_listener.lastWidth, kWidth);
}

TEST_F(MainWindowTest, EdgesAreResizeHandlesAndTheRestIsClient)
{
    struct Case {
        int x;
        int y;
        LRESULT expected;
    };
    // The cases sit on both sides of each limit. With a border of 6, x = 5 would be the last
    // column of the left handle and 6 is client; on the right, 473 is client and 474 is the first
    // column of the handle. Corners come before edges: (1, 1) lies in both the left and the top
    // border and must answer HTTOPLEFT.
    const Case cases[] = {
        {1, 1, HTTOPLEFT},
        {kWidth - 1, 1, HTTOPRIGHT},
        {1, kHeight - 1, HTBOTTOMLEFT},
        {kWidth - 1, kHeight - 1, HTBOTTOMRIGHT},
        {1, kHeight / 2, HTLEFT},
        {kWidth - kBorder, kHeight / 2, HTRIGHT},
        {kWidth / 2, 2, HTTOP},
        {kWidth / 2, kHeight - kBorder, HTBOTTOM},
        {kBorder, kHeight / 2, HTCLIENT},
        {kWidth / 2, kHeight / 2, HTCLIENT},
        {kWidth - kBorder - 1, kHeight - kBorder - 1, HTCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(HitTest(c.x, c.y), c.expected);
    }
}

TEST_F(MainWindowTest, ResizingTellsTheListenerTheNewClientSize)
{
    const int before = m_listener.resizes;
    ::SetWindowPos(Window(), nullptr, 0, 0, kWidth + 100, kHeight + 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPos delivers the size change before it returns, so no pump is needed. The expected
    // size is 580 x 340.
    EXPECT_GT(m_listener.resizes, before);
    EXPECT_EQ(m_listener.lastWidth, kWidth + 100);
    EXPECT_EQ(m_listener.lastHeight, kHeight + 20);
}

TEST_F(MainWindowTest, ActivationIsToldToTheListener)
{
    // Drops the activations recorded while the fixture showed the window.
    m_listener.activations.clear();
    ::SendMessageW(Window(), WM_ACTIVATE, WA_INACTIVE, 0);
    ::SendMessageW(Window(), WM_ACTIVATE, WA_ACTIVE, 0);
    ::SendMessageW(Window(), WM_ACTIVATE, WA_CLICKACTIVE, 0);
    // Activation by click counts as active just like any other, so the two last messages both give
    // true.
    EXPECT_EQ(m_listener.activations, std::vector<bool>({false, true, true}));
}

// The bar replaces the caption, not the window menu: Alt+Space, as the window receives it, opens the
// window's own system menu, and its items act on the window.
TEST_F(MainWindowTest, AltSpaceOpensTheWindowsOwnSystemMenu)
{
    // The driver has to exist before the key is sent, since the call does not return while the
    // menu is open and nothing after it could choose an item.
    MenuDriver driver(Window(), MenuDriver::ChooseCommand(SC_MAXIMIZE));
    ::SendMessageW(Window(), WM_SYSCHAR, VK_SPACE, MAKELPARAM(1, KF_ALTDOWN)); // returns when the menu closed
    MessagePump::PumpPending();
    ASSERT_TRUE(driver.Idled()) << "no menu opened";
    EXPECT_FALSE(driver.TimedOut());
    ASSERT_TRUE(::IsWindow(Window()));
    // With FALSE, GetSystemMenu returns the window's current menu instead of resetting it, so the
    // handles can be compared.
    EXPECT_EQ(driver.Menu(), ::GetSystemMenu(Window(), FALSE));
    EXPECT_TRUE(::IsZoomed(Window())) << "the chosen Maximize acted";
}

TEST_F(MainWindowTest, ThePostedToggleMaximisesOntoTheWorkAreaAndRestores)
{
    ::PostMessageW(Window(), MainWindow::WM_APP_TOGGLE_MAXIMIZE, 0, 0);
    EXPECT_FALSE(::IsZoomed(Window())); // nothing happens before the message is read
    MessagePump::PumpPending();
    ASSERT_TRUE(::IsZoomed(Window()));
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // A client rectangle starts at 0, 0, so adding its right and bottom to the origin on screen
    // gives the far corner. Keeping both corners inside the work area means that the window does
    // not cover the taskbar.
    RECT client;
    ::GetClientRect(Window(), &client);
    POINT origin = {0, 0};
    ::ClientToScreen(Window(), &origin);
    EXPECT_GE(origin.x, work.left);
    EXPECT_GE(origin.y, work.top);
    EXPECT_LE(origin.x + client.right, work.right);
    EXPECT_LE(origin.y + client.bottom, work.bottom);
    EXPECT_EQ(m_listener.lastWidth, client.right);
    // The same point answers HTTOPLEFT in the normal state.
    EXPECT_EQ(HitTest(1, 1), HTCLIENT); // no resize handles while maximised

    ::PostMessageW(Window(), MainWindow::WM_APP_TOGGLE_MAXIMIZE, 0, 0);
    MessagePump::PumpPending();
    EXPECT_FALSE(::IsZoomed(Window()));
    ::GetClientRect(Window(), &client);
    // The second toggle must bring back the exact size from before, not merely leave the maximised
    // state.
    EXPECT_EQ(client.right, kWidth);
    EXPECT_EQ(client.bottom, kHeight);
}

TEST_F(MainWindowTest, ContentIsPaintedBelowTheBarOnly)
{
    // A child standing in for the title bar, painted red by its class brush.
    WTL::CBrush red(::CreateSolidBrush(RGB(255, 0, 0)));
    WNDCLASSW cls = {};
    cls.lpfnWndProc = ::DefWindowProcW;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.hbrBackground = red;
    cls.lpszClassName = L"TitleHostTestBar";
    ::RegisterClassW(&cls);
    // A child of the window at the top, as wide as the client and 40 high. The window's
    // WS_CLIPCHILDREN style keeps the parent's painting off it.
    HWND bar = ::CreateWindowExW(0, cls.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kBarHeight, Window(),
                                 nullptr, cls.hInstance, nullptr);
    ASSERT_NE(bar, nullptr);
    MainWindow::Content content;
    content.category = L"Gearloft";
    m_window->SetContent(content);
    ::RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);

    const std::wstring folder = HostProcess::MakeTempFolder(L"mainwindow");
    const std::wstring png = folder + L"\\content.png";
    std::string error;
    ASSERT_TRUE(ScreenCapture::SaveClientPng(Window(), png, error)) << error;
    {
        // GDI+ keeps the file open as long as the bitmap lives, so the bitmap gets its own scope
        // that ends before the file is deleted.
        Gdiplus::Bitmap shot(png.c_str());
        ASSERT_EQ(shot.GetLastStatus(), Gdiplus::Ok);
        Gdiplus::Color colour;
        shot.GetPixel(kWidth / 2, kBarHeight / 2, &colour);
        EXPECT_EQ(RGB(colour.GetR(), colour.GetG(), colour.GetB()), RGB(255, 0, 0)); // the bar is never painted over
        // The point (475, 315) lies in the bottom right corner, away from the text searched for
        // below.
        shot.GetPixel(kWidth - 5, kHeight - 5, &colour);
        EXPECT_EQ(RGB(colour.GetR(), colour.GetG(), colour.GetB()), kContentBackground);
        // The category's name is drawn in the content area: some pixels differ from the background.
        int text = 0;
        // Scans 79 rows of the left half, 240 columns each, starting one row below the bar.
        for (int y = kBarHeight + 1; y < kBarHeight + 80; ++y)
            for (int x = 0; x < kWidth / 2; ++x) {
                shot.GetPixel(x, y, &colour);
                if (RGB(colour.GetR(), colour.GetG(), colour.GetB()) != kContentBackground)
                    ++text;
            }
        // A threshold instead of an exact count leaves room for differences in font rendering.
        EXPECT_GT(text, 20);
    }
    ::DeleteFileW(png.c_str());
    ::RemoveDirectoryW(folder.c_str());
    ::DestroyWindow(bar);
    ::UnregisterClassW(cls.lpszClassName, cls.hInstance);
}

} // namespace
