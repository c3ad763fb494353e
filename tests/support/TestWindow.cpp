/*
 * Creates a real Win32 window and routes its messages to the C++ object that made it. The
 * constructor passes `this` through CreateWindowExW, WindowProc stores it in the window's user
 * data on WM_NCCREATE, and later messages go from there to OnMessage. That checks the watch list
 * filled by Record, logs matches for Recorded, and then swallows the message, erases the
 * background or falls back to DefWindowProc. Messages are handled on the thread that created the
 * window, so posted ones need a pump there before they show up in the log.
 */
#include "tests/support/TestWindow.h"

#include "tests/support/MessagePump.h"

namespace testsupport {

namespace {

constexpr wchar_t kClassName[] = L"libTitleTestWindow";

ATOM RegisterTestWindowClass(WNDPROC windowProc)
{
    // The static makes the registration run once per process, so later windows reuse the class and
    // their `windowProc` argument is not looked at.
    static const ATOM atom = [windowProc] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = windowProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kClassName;
        return ::RegisterClassExW(&wc);
    }();
    return atom;
}

} // namespace

TestWindow::TestWindow(const Options& options)
    : m_background(::CreateSolidBrush(options.background))
{
    RegisterTestWindowClass(WindowProc);
    const DWORD style = options.style;
    RECT rect = {0, 0, options.clientWidth, options.clientHeight};
    ::AdjustWindowRectEx(&rect, style, FALSE, 0);
    // AdjustWindowRectEx grew `rect` outwards from a client area at (0, 0), so left and top can be
    // negative: a left border of 8 gives left = -8, and the width has to be right - left.
    m_window = ::CreateWindowExW(0, kClassName, L"TestWindow", style, options.x, options.y,
                                 rect.right - rect.left, rect.bottom - rect.top, options.owner, nullptr,
                                 ::GetModuleHandleW(nullptr), this);
    if (options.show)
        Show();
}

TestWindow::~TestWindow()
{
    // m_window is already null if the window died earlier, for example through an unswallowed
    // WM_CLOSE. The window goes before the brush because erasing uses the brush.
    if (m_window && ::IsWindow(m_window))
        ::DestroyWindow(m_window);
    if (m_background)
        ::DeleteObject(m_background);
}

void TestWindow::Show()
{
    ::ShowWindow(m_window, SW_SHOW);
    ::UpdateWindow(m_window);
    MessagePump::PumpPending();
}

void TestWindow::Record(UINT message, bool swallow)
{
    // A message has at most one watch; recording it again just changes `swallow`, so nothing is
    // logged twice.
    for (Watch& watch : m_watches) {
        if (watch.message == message) {
            watch.swallow = swallow;
            return;
        }
    }
    m_watches.push_back({message, swallow});
}

std::vector<TestWindow::Message> TestWindow::Recorded(UINT message) const
{
    std::vector<Message> found;
    for (const Message& entry : m_log)
        if (entry.message == message)
            found.push_back(entry);
    return found;
}

LRESULT CALLBACK TestWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<TestWindow*>(create->lpCreateParams)->m_window = window;
    }
    // Still null for messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO.
    auto* self = reinterpret_cast<TestWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return ::DefWindowProcW(window, message, wParam, lParam);
    // Last message of the window: both links are cut, yet `self` stays valid for the call below.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->m_window = nullptr;
    }
    return self->OnMessage(window, message, wParam, lParam);
}

LRESULT TestWindow::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (const Watch& watch : m_watches) {
        if (watch.message == message) {
            m_log.push_back({message, wParam, lParam});
            if (watch.swallow)
                return 0;
            break;
        }
    }
    if (message == WM_ERASEBKGND) {
        RECT client;
        ::GetClientRect(window, &client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, m_background);
        // Nonzero means erased. The class has no background brush, so DefWindowProc would paint
        // nothing here.
        return 1;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace testsupport
