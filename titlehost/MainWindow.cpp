#include "titlehost/MainWindow.h"

#include <windowsx.h>

#include "winframe/CMemoryDC.h"
#include "winframe/CPaintDC.h"
#include "winframe/GdiHandle.h"

namespace {

constexpr COLORREF kContentBackground = RGB(0xF3, 0xF4, 0xF6);
constexpr COLORREF kHeadingColour = RGB(0x1F, 0x23, 0x28);
constexpr COLORREF kTextColour = RGB(0x57, 0x60, 0x6A);
constexpr COLORREF kEdgeColour = RGB(0xD0, 0xD7, 0xDE);
constexpr int kMinClientWidth = 320;
constexpr int kMinClientHeight = 120;
// Content text margins at 100 %.
constexpr float kMargin = 24.0f;
constexpr float kLineGap = 10.0f;

} // namespace

MainWindow::MainWindow(Listener& listener, HFONT headingFont, HFONT textFont)
    : m_listener(listener), m_headingFont(headingFont), m_textFont(textFont)
{
}

HWND MainWindow::CreateMain(const std::wstring& title, int clientWidth, int clientHeight)
{
    // These values remain in use if the system call fails.
    RECT work = {0, 0, 1024, 768};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Client area = window area: the frame helper's WM_NCCALCSIZE removes the frame.
    const int x = work.left + ((work.right - work.left) - clientWidth) / 2;
    const int y = work.top + ((work.bottom - work.top) - clientHeight) / 2;
    // A window larger than the work area starts at its top left corner, so the title bar stays
    // reachable. With a work area 1920 wide from 0, a width of 800 gives x = 560, while 2000 gives
    // -40 and is moved to 0.
    RECT rect = {x > work.left ? x : work.left, y > work.top ? y : work.top, 0, 0};
    rect.right = rect.left + clientWidth;
    rect.bottom = rect.top + clientHeight;
    if (!Create(nullptr, rect, title.c_str(), 0, m_rightToLeft ? WS_EX_APPWINDOW | WS_EX_LAYOUTRTL : 0))
        return nullptr;
    LibTitleFrame_Attach(m_hWnd, m_scale.Factor());
    return m_hWnd;
}

void MainWindow::SetScale(WTL::DpiScale scale)
{
    m_scale = scale;
    if (m_hWnd)
        LibTitleFrame_SetScale(m_hWnd, scale.Factor());
}

void MainWindow::SetContent(const Content& content)
{
    m_content = content;
    if (m_hWnd) {
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        // Leaves the title bar's strip out, so new content does not make it repaint.
        client.top = m_barHeight;
        ::InvalidateRect(m_hWnd, &client, FALSE);
    }
}

void MainWindow::ToggleMaximize()
{
    ::ShowWindow(m_hWnd, ::IsZoomed(m_hWnd) ? SW_RESTORE : SW_MAXIMIZE);
}

void MainWindow::PaintContent(HDC dc, const RECT& client) const
{
    RECT area = client;
    area.top = m_barHeight;
    // Nothing is left to draw when the bar fills the whole client area.
    if (area.bottom <= area.top)
        return;
    WTL::CBrush background(::CreateSolidBrush(kContentBackground));
    ::FillRect(dc, &area, background);
    WTL::CBrush edge(::CreateSolidBrush(kEdgeColour));
    // One pixel high at any scale.
    RECT line = {area.left, area.top, area.right, area.top + 1};
    ::FillRect(dc, &line, edge);

    const int margin = m_scale.Scaled(kMargin);
    RECT text = {area.left + margin, area.top + margin, area.right - margin, area.bottom - margin};
    // Drawn as the user sees it (the buffer reaches a mirrored window unflipped): right to left the
    // lines start at the right and read right to left.
    const UINT side = m_rightToLeft ? DT_RIGHT | DT_RTLREADING : DT_LEFT;
    ::SetBkMode(dc, TRANSPARENT);
    {
        WTL::SelectObjectGuard font(dc, m_headingFont);
        ::SetTextColor(dc, kHeadingColour);
        // DT_CALCRECT shrinks the rectangle to the text, so a copy is measured. `text` keeps its
        // full width, which right alignment and the ellipsis need, and only its top moves below
        // the heading.
        RECT measured = text;
        ::DrawTextW(dc, m_content.category.c_str(), -1, &measured, side | DT_TOP | DT_SINGLELINE | DT_CALCRECT);
        ::DrawTextW(dc, m_content.category.c_str(), -1, &text, side | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS);
        text.top = measured.bottom + m_scale.Scaled(kLineGap);
    }
    WTL::SelectObjectGuard font(dc, m_textFont);
    ::SetTextColor(dc, kTextColour);
    const std::wstring body = m_content.status + L"\n" + m_content.details;
    ::DrawTextW(dc, body.c_str(), -1, &text, side | DT_TOP | DT_WORDBREAK | DT_END_ELLIPSIS);
}

LRESULT MainWindow::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize.x = kMinClientWidth;
    // Leaves at least one row of content under a tall bar: a bar of 48 gives 120, a bar of 150
    // gives 151. The limits are pixels and do not grow with the scale.
    info->ptMinTrackSize.y = kMinClientHeight > m_barHeight ? kMinClientHeight : m_barHeight + 1;
    return 0;
}

LRESULT MainWindow::OnSize(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // Minimizing reports an empty client area, which would make the listener lay out for size
    // zero; restoring sends the real size again.
    if (wParam != SIZE_MINIMIZED)
        m_listener.OnClientResized(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    return 0;
}

void MainWindow::SetFonts(HFONT headingFont, HFONT textFont)
{
    m_headingFont = headingFont;
    m_textFont = textFont;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

LRESULT MainWindow::OnDpiChanged(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    if (lParam)
        m_listener.OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    return 0;
}

LRESULT MainWindow::OnActivate(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    const bool active = LOWORD(wParam) != WA_INACTIVE;
    m_listener.OnActivationChanged(active);
    // A dialog, another window or a minimise takes the keyboard away: the control that had it gets it
    // back when the window is active again, so the user carries on where they were.
    if (!active)
        RememberFocus();
    else if (m_focusBack)
        PostMessageW(WM_APP_FOCUS_BACK);
    handled = FALSE; // the default handling (the focus) goes on
    return 0;
}

LRESULT MainWindow::OnSetFocus(UINT, WPARAM, LPARAM, BOOL& handled)
{
    // A window activated while minimised gets the focus only once it is restored.
    if (m_focusBack)
        PostMessageW(WM_APP_FOCUS_BACK);
    handled = FALSE;
    return 0;
}

LRESULT MainWindow::OnSysCommand(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    // Minimising may take the focus away before the window is told it is inactive.
    if ((wParam & 0xFFF0) == SC_MINIMIZE)
        RememberFocus();
    handled = FALSE;
    return 0;
}

void MainWindow::RememberFocus()
{
    const HWND focus = ::GetFocus();
    if (focus == m_hWnd)
        m_focusBack = nullptr;
    else if (focus && ::IsChild(m_hWnd, focus))
        m_focusBack = focus;
    // Otherwise the focus has gone already: what was remembered before it went stays.
}

LRESULT MainWindow::OnFocusBack(UINT, WPARAM, LPARAM, BOOL&)
{
    if (::GetActiveWindow() != m_hWnd || ::IsIconic(m_hWnd))
        return 0; // not back yet: the next activation posts this again
    const HWND back = m_focusBack;
    m_focusBack = nullptr;
    if (back && ::IsChild(m_hWnd, back) && ::IsWindowVisible(back) && ::IsWindowEnabled(back))
        ::SetFocus(back);
    return 0;
}

LRESULT MainWindow::OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&)
{
    return 1; // WM_PAINT covers everything it owns, double-buffered
}

LRESULT MainWindow::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    // Constructed even if there is nothing to draw: BeginPaint validates the window, and without
    // it WM_PAINT would keep coming.
    WTL::CPaintDC paint(m_hWnd);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    RECT area = client;
    area.top = m_barHeight;
    if (area.bottom > area.top) {
        // The buffer is copied to the window when it goes out of scope, so it has to end before
        // `paint` does.
        WTL::CMemoryDC memory(paint, area);
        PaintContent(memory, client);
    }
    return 0;
}

LRESULT MainWindow::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    // Every timer identifier is forwarded; the listener decides what each one means.
    m_listener.OnHostTimer(static_cast<UINT_PTR>(wParam));
    return 0;
}

LRESULT MainWindow::OnToggleMaximize(UINT, WPARAM, LPARAM, BOOL&)
{
    ToggleMaximize();
    return 0;
}

// Destroying this window ends the application's message loop.
LRESULT MainWindow::OnDestroy(UINT, WPARAM, LPARAM, BOOL&)
{
    ::PostQuitMessage(0);
    return 0;
}
