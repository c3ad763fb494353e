/*
 * Rebuilds a live title bar as a tree of windows that just copy pixels, then resizes that tree to
 * give a lower bound on what a step costs. The constructor reads styles and places from the live
 * windows and readies the bitmap before the first clone is made; afterwards Step needs just the
 * kept handles, height and gap. The static window procedure has no object to ask, so it reads the
 * bitmap through g_source, which one ResizeFloor at a time sets and clears.
 */
#include "bench/ResizeFloor.h"

namespace {

const wchar_t kHostClass[] = L"TitleBenchResizeFloorHost";
const wchar_t kWindowClass[] = L"TitleBenchResizeFloor";
// The ready bitmap that every window of the floor copies from.
HDC g_source = nullptr;

void Register(const wchar_t* name, WNDPROC proc, HBRUSH background)
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    ::RegisterClassExW(&windowClass);
}

// CreateWindowExW places a child in its parent's client coordinates, while GetWindowRect answers
// in screen ones; the RECT is mapped as two points, its corners.
RECT PlaceInParent(HWND window)
{
    RECT place = {};
    ::GetWindowRect(window, &place);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

} // namespace

LRESULT CALLBACK ResizeFloor::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1; // as the bar and its controls answer it
    if (message != WM_PAINT)
        return ::DefWindowProcW(window, message, wParam, lParam);
    // BeginPaint validates the update region; without it WM_PAINT would keep coming. Its DC also
    // clips the copy to the part that needs paint.
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(window, &ps);
    RECT client = {};
    ::GetClientRect(window, &client);
    ::BitBlt(dc, 0, 0, client.right, client.bottom, g_source, 0, 0, SRCCOPY);
    ::EndPaint(window, &ps);
    return 0;
}

ResizeFloor::ResizeFloor(HWND host, HWND bar, int top)
{
    Register(kHostClass, ::DefWindowProcW, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    Register(kWindowClass, Proc, nullptr);
    RECT hostRect = {};
    ::GetWindowRect(host, &hostRect);
    m_hostHeight = hostRect.bottom - hostRect.top;
    m_host = ::CreateWindowExW(static_cast<DWORD>(::GetWindowLongPtrW(host, GWL_EXSTYLE)), kHostClass,
                               L"libTitle benchmark - resize floor",
                               static_cast<DWORD>(::GetWindowLongPtrW(host, GWL_STYLE)), 0, top,
                               hostRect.right - hostRect.left, m_hostHeight, nullptr, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);

    // One bitmap as large as the screen's width and the bar's height, ready before any step.
    RECT barRect = {};
    ::GetClientRect(bar, &barRect);
    HDC screen = ::GetDC(nullptr);
    m_sourceDc.reset(::CreateCompatibleDC(screen));
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would yield
    // another.
    m_source.reset(::CreateCompatibleBitmap(screen, ::GetSystemMetrics(SM_CXVIRTUALSCREEN), barRect.bottom));
    ::ReleaseDC(nullptr, screen);
    m_sourceOld = ::SelectObject(m_sourceDc, m_source);
    RECT all = {0, 0, ::GetSystemMetrics(SM_CXVIRTUALSCREEN), barRect.bottom};
    WTL::CBrush fill(::CreateSolidBrush(RGB(0x2B, 0x2F, 0x36)));
    ::FillRect(m_sourceDc, &all, fill);
    // Set before the first clone exists, so that no clone can paint without a source.
    g_source = m_sourceDc;

    m_bar = Clone(bar, m_host, kWindowClass);
    // Two levels are cloned: the bar's children and their children. A child with children of its
    // own becomes the strip; if there is none, m_strip stays null and Ready() is false.
    for (HWND child = ::GetWindow(bar, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const HWND copy = Clone(child, m_bar, kWindowClass);
        if (!::GetWindow(child, GW_CHILD))
            continue;
        m_strip = copy;
        const RECT strip = PlaceInParent(child);
        m_stripRightGap = barRect.right - strip.right;
        for (HWND button = ::GetWindow(child, GW_CHILD); button; button = ::GetWindow(button, GW_HWNDNEXT))
            Clone(button, copy, kWindowClass);
    }
    ::RedrawWindow(m_host, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

HWND ResizeFloor::Clone(HWND original, HWND parent, const wchar_t* className)
{
    const RECT place = PlaceInParent(original);
    const HWND copy = ::CreateWindowExW(static_cast<DWORD>(::GetWindowLongPtrW(original, GWL_EXSTYLE)), className,
                                        L"", static_cast<DWORD>(::GetWindowLongPtrW(original, GWL_STYLE)),
                                        place.left, place.top, place.right - place.left, place.bottom - place.top,
                                        parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    // IsWindowVisible needs the ancestors visible too, so parents are cloned before their
    // children. The host is not counted.
    if (copy && ::IsWindowVisible(copy))
        ++m_windows;
    return copy;
}

// The windows go first, while their source is still valid. Then the old bitmap is selected back,
// because GDI does not delete a bitmap still selected into a DC and m_source is destroyed before
// m_sourceDc.
ResizeFloor::~ResizeFloor()
{
    ::DestroyWindow(m_host);
    ::SelectObject(m_sourceDc, m_sourceOld);
    g_source = nullptr;
}

void ResizeFloor::Step(int width) const
{
    ::SetWindowPos(m_host, nullptr, 0, 0, width, m_hostHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Read before the bar is resized: it gives the height to keep and the old area to redraw.
    RECT old = {};
    ::GetClientRect(m_bar, &old);
    ::SetWindowPos(m_bar, nullptr, 0, 0, width, old.bottom,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // With a gap of 10 and a strip 100 wide, a width of 600 puts the strip's left edge at 490.
    RECT strip = {};
    ::GetClientRect(m_strip, &strip);
    ::MoveWindow(m_strip, width - m_stripRightGap - strip.right, 0, strip.right, strip.bottom, TRUE);
    ::RedrawWindow(m_bar, &old, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ::InvalidateRect(m_bar, nullptr, FALSE);
    ::RedrawWindow(m_host, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}
