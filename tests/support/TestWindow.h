#pragma once
// A plain top-level window (a Win32 class of the test executable's own) to parent the windows
// under test, and to observe what they send or post to their top-level window:
//
//   TestWindow host;                                    // hidden, 800 x 200 client, at (40, 40)
//   TestWindow shown({640, 120, true});                 // shown and painted, for pixel tests
//   host.Record(WM_CLOSE, true);                        // log WM_CLOSE and keep it from DefWindowProc
//   ... child->OnClose ...; MessagePump::PumpPending();
//   EXPECT_EQ(host.Recorded(WM_CLOSE).size(), 1u);
//
// The client area is erased with `background`. Tests that show a window must take the desktop
// lock (see libtitle_add_gtest's DESKTOP).
#include <windows.h>

#include <vector>

namespace testsupport {

class TestWindow {
public:
    struct Options {
        int clientWidth = 800;
        int clientHeight = 200;
        bool show = false;                                   // ShowWindow + UpdateWindow + pump
        DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
        HWND owner = nullptr; // owner of a top-level window; the parent when style has WS_CHILD
        COLORREF background = RGB(0x20, 0x40, 0x60);
        int x = 40;                                          // window (not client) position
        int y = 40;
    };
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    TestWindow() : TestWindow(Options()) {}
    explicit TestWindow(const Options& options);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return m_window; }
    operator HWND() const { return m_window; }

    // Shows the window, paints it and dispatches what is pending.
    void Show();

    // Logs every later `message` that reaches the window (sent or posted and dispatched).
    // With `swallow` it is answered 0 instead of going to DefWindowProc (WM_CLOSE would
    // otherwise destroy the window, WM_SYSCOMMAND minimise it).
    void Record(UINT message, bool swallow = false);
    std::vector<Message> Recorded(UINT message) const;
    void ClearRecorded() { m_log.clear(); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    struct Watch {
        UINT message;
        bool swallow;
    };

    HWND m_window = nullptr;
    HBRUSH m_background = nullptr;
    std::vector<Watch> m_watches;
    std::vector<Message> m_log;
};

} // namespace testsupport
