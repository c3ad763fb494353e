/*
 * Shows a small popup that paints its own caption band and text and leaves only the OK button to a
 * child control. Open stores scale, fonts and reading direction, then creates the window;
 * creation, painting and hit testing all work from those stored values. Closing destroys the
 * window but not the object, so caption and text persist and Open can create it again.
 */
#include "titlehost/InfoWindow.h"

#include <windowsx.h>

#include "winframe/CPaintDC.h"
#include "winframe/GdiHandle.h"

InfoWindow::~InfoWindow()
{
    if (IsOpen())
        ::DestroyWindow(m_hWnd);
}

bool InfoWindow::Close()
{
    if (!IsOpen())
        return false;
    ::DestroyWindow(m_hWnd);
    return true;
}

int InfoWindow::CaptionHeight(float scale) { return WTL::DpiScale(scale).Scaled(kCaptionHeight); }

void InfoWindow::Open(HWND owner, float scale, HFONT font, HFONT captionFont)
{
    // A window already open is only raised and shown: it keeps the scale, fonts and position of
    // its first opening, and the new arguments are ignored.
    if (IsOpen()) {
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        return;
    }
    // Scale and fonts must be stored before Create, because WM_CREATE arrives during that call and
    // OnCreate lays out the button with them.
    m_scale = WTL::DpiScale(scale);
    m_font = font;
    m_captionFont = captionFont;
    // At scale 1.5 the client area is 570 wide and 45 + 285 = 330 high; the frame is then added
    // around it.
    RECT client = {0, 0, m_scale.Scaled(kWidth), CaptionHeight(scale) + m_scale.Scaled(kHeight)};
    ::AdjustWindowRectEx(&client, WS_POPUP | WS_BORDER | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // Without an owner this rectangle equals the window's own size, so the centring below gives 0,
    // 0.
    RECT ownerRect = {0, 0, width, height};
    if (owner)
        ::GetWindowRect(owner, &ownerRect);
    const int x = ownerRect.left + ((ownerRect.right - ownerRect.left) - width) / 2;
    const int y = ownerRect.top + ((ownerRect.bottom - ownerRect.top) - height) / 2;
    RECT rect = {x, y, x + width, y + height};
    // A mirrored owner (a right-to-left host) gets a mirrored window: its text then starts at the right
    // (the paint DC is mirrored) and reads right to left.
    const bool mirrored = owner && (::GetWindowLongW(owner, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    m_reading = mirrored ? DT_RTLREADING : 0;
    if (Create(owner, rect, m_caption.c_str(), 0, mirrored ? WS_EX_DLGMODALFRAME | WS_EX_LAYOUTRTL : 0))
        ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
}

void InfoWindow::SetCaption(const std::wstring& caption)
{
    // While the window is closed the text is only stored, and Open passes it to Create. When open,
    // a repaint is needed too, since OnPaint draws the band.
    m_caption = caption;
    if (IsOpen()) {
        ::SetWindowTextW(m_hWnd, m_caption.c_str());
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

void InfoWindow::SetText(const std::wstring& text)
{
    m_text = text;
    if (IsOpen())
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT InfoWindow::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int margin = m_scale.Scaled(kMargin);
    const int buttonWidth = m_scale.Scaled(kButtonWidth);
    const int buttonHeight = m_scale.Scaled(kButtonHeight);
    // Placed from the bottom right corner: at scale 1 the client is 380 x 220, which puts the
    // button at 276, 176. The IDOK identifier routes its click to OnOk.
    HWND ok = ::CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                client.right - margin - buttonWidth, client.bottom - margin - buttonHeight,
                                buttonWidth, buttonHeight, m_hWnd, reinterpret_cast<HMENU>(IDOK),
                                ATL::CWindow::ModuleInstance(), nullptr);
    if (ok && m_font)
        ::SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);
    return 0;
}

LRESULT InfoWindow::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    WTL::CPaintDC paint(m_hWnd);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int margin = m_scale.Scaled(kMargin);
    const int captionHeight = CaptionHeight(m_scale.Factor());
    ::SetBkMode(paint, TRANSPARENT);
    {
        RECT band = {0, 0, client.right, captionHeight};
        ::FillRect(paint, &band, ::GetSysColorBrush(COLOR_ACTIVECAPTION));
        RECT title = {margin, 0, client.right - margin, captionHeight};
        // The inner block ends this guard, putting the previous font back before the body font is
        // selected.
        WTL::SelectObjectGuard font(paint, m_captionFont ? m_captionFont.get() : m_font.get());
        ::SetTextColor(paint, ::GetSysColor(COLOR_CAPTIONTEXT));
        ::DrawTextW(paint, m_caption.c_str(), -1, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | m_reading);
    }
    // The bottom edge is the button's top edge (220 - 16 - 28 = 176 at scale 1), so long text is
    // clipped there instead of running beside the button.
    RECT text = {margin, captionHeight + margin, client.right - margin,
                 client.bottom - margin - m_scale.Scaled(kButtonHeight)};
    WTL::SelectObjectGuard font(paint, m_font);
    ::SetTextColor(paint, ::GetSysColor(COLOR_WINDOWTEXT));
    ::DrawTextW(paint, m_text.c_str(), -1, &text, DT_LEFT | DT_TOP | DT_WORDBREAK | m_reading);
    return 0;
}

LRESULT InfoWindow::OnOk(WORD, WORD, HWND, BOOL&)
{
    ::DestroyWindow(m_hWnd);
    return 0;
}

LRESULT InfoWindow::OnNcHitTest(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // The caption band moves the window, as a system caption would.
    const LRESULT hit = ::DefWindowProcW(m_hWnd, message, wParam, lParam);
    if (hit != HTCLIENT)
        return hit;
    // The signed macros matter: screen coordinates are negative on a monitor left of or above the
    // primary one.
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(m_hWnd, &point);
    return point.y < CaptionHeight(m_scale.Factor()) ? HTCAPTION : HTCLIENT;
}

// Key messages go to the window with the focus, so this acts when the popup itself has it, not its
// button. Other keys are marked unhandled to reach the default processing.
LRESULT InfoWindow::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    if (wParam == VK_ESCAPE || wParam == VK_RETURN)
        ::DestroyWindow(m_hWnd);
    else
        handled = FALSE;
    return 0;
}
