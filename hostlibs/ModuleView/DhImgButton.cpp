#include "libTitle/host/DhImgButton.h"

#include <commctrl.h>
#include <gdiplus.h>

#include <string>

#include "ColorMath.h"
#include "DesignScale.h"
#include "RenderedControl.h"

namespace {

// How far the hover look moves the background towards white.
constexpr int kHoverLightenPercent = 12;

// The resolution of a design-size (100 %) image.
constexpr float kDesignResolution = 96.0f;

void EnsureCommonControls()
{
    static const bool initialised = [] {
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
        return ::InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)initialised;
}


// What a button's pixels depend on: the fill behind the image, the image and the size it is drawn at.
// The host's bitmaps do not change once handed over.
struct ButtonLook {
    COLORREF fill;
    Gdiplus::Bitmap* image;
    LONG width;
    LONG height;
    bool operator==(const ButtonLook& other) const
    {
        return fill == other.fill && image == other.image && width == other.width && height == other.height;
    }
};

} // namespace

struct DhImgButton::Impl final : RenderedControl<ButtonLook> {
    ~Impl() override
    {
        DestroyControlWindow();
        DestroyTooltip();
    }

    HWND Create(HWND parent, UINT_PTR id, bool tabStop)
    {
        static ATL::CWndClassInfo info = {kClassStyle, nullptr, nullptr};
        if (Handle())
            return Handle();
        if (!CreateControlWindow(info, parent, id, tabStop ? WS_TABSTOP : 0))
            return nullptr;
        if (initialised)
            Place(x, y);
        ApplyTooltip();
        return Handle();
    }

    SIZE ButtonSize() const
    {
        Gdiplus::Bitmap* source = normal ? normal : pressed;
        if (!source)
            return SIZE{0, 0};
        // A bitmap of 96 DPI or less (72-DPI editor files, none at all) is a design-size image; one of
        // a higher resolution is that many 96-DPI pixels smaller, so a 48-pixel image at 192 DPI is a
        // 24-pixel design that shows 1:1 at 200 %.
        const float resolution = source->GetHorizontalResolution();
        const float perDesignPixel = resolution > kDesignResolution ? resolution / kDesignResolution : 1.0f;
        return SIZE{designscale::Truncated(DesignLength(source->GetWidth(), perDesignPixel), scale),
                    designscale::Truncated(DesignLength(source->GetHeight(), perDesignPixel), scale)};
    }

    static float DesignLength(UINT pixels, float perDesignPixel)
    {
        volatile float length = static_cast<float>(pixels) / perDesignPixel; // rounded to float, as the sizes are
        return length;
    }

    void Place(int left, int top)
    {
        x = left;
        y = top;
        if (!Handle())
            return;
        const SIZE size = ButtonSize();
        ::SetWindowPos(Handle(), nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(Handle(), nullptr, FALSE);
    }

    // --- tooltip ----------------------------------------------------------------------------------

    TOOLINFOW ToolInfo(const wchar_t* text) const
    {
        TOOLINFOW tool = {};
        // The version-5 layout: comctl32 5 (no manifest) rejects the larger structure, 6 accepts it.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        // No TTF_SUBCLASS: the button relays its mouse messages itself (RelayToTooltip). A subclass
        // would look up its chain on every message the button gets, paints included.
        tool.uFlags = TTF_IDISHWND;
        // Notifications go to the button itself, so its parent's reflection never sees them.
        tool.hwnd = Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(Handle());
        tool.lpszText = const_cast<wchar_t*>(text);
        return tool;
    }

    void ApplyTooltip()
    {
        if (!Handle())
            return;
        if (tooltipText.empty()) {
            DestroyTooltip();
            return;
        }
        if (!tooltip || !::IsWindow(tooltip)) {
            EnsureCommonControls();
            tooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                        ATL::CWindow::ModuleInstance(), nullptr);
            if (!tooltip)
                return;
            TOOLINFOW tool = ToolInfo(tooltipText.c_str());
            ::SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        } else {
            TOOLINFOW tool = ToolInfo(tooltipText.c_str());
            ::SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
        }
        if (font)
            ::SendMessageW(tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }

    // What the tooltip's subclass would pass on: the mouse messages, before the button acts on them.
    void RelayToTooltip(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        const bool mouse = (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_NCMOUSEMOVE;
        if (!mouse || !tooltip)
            return;
        MSG relayed = {Handle(), message, wParam, lParam, 0, {0, 0}};
        ::SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }

    void DestroyTooltip()
    {
        // The tooltip is owned by the top-level window and may have died with it already.
        if (tooltip && ::IsWindow(tooltip))
            ::DestroyWindow(tooltip);
        tooltip = nullptr;
    }

    // --- interaction ------------------------------------------------------------------------------

    void SetLook(bool hoverNow, bool pressedNow)
    {
        if (hoverNow == hover && pressedNow == pressedLook)
            return;
        hover = hoverNow;
        pressedLook = pressedNow;
        ::InvalidateRect(Handle(), nullptr, FALSE);
    }

    // Ends any press and highlight: hidden, disabled, cancelled or minimised buttons look normal.
    void CancelInteraction()
    {
        keyPressing = false;
        if (pressing) {
            pressing = false;
            ReleaseOwnCapture();
        }
        if (trackingLeave) {
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE | TME_CANCEL, Handle(), 0};
            ::TrackMouseEvent(&track);
            trackingLeave = false;
        }
        SetLook(false, false);
    }

    void OnMouseMove(LPARAM lParam)
    {
        if (!trackingLeave) {
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, Handle(), 0};
            trackingLeave = ::TrackMouseEvent(&track) != FALSE;
        }
        const bool inside = ClientContains(lParam);
        SetLook(inside, (pressing && inside) || keyPressing);
    }

    void OnButtonDown()
    {
        if (!::IsWindowEnabled(Handle()))
            return;
        pressing = true;
        ::SetCapture(Handle());
        SetLook(true, true);
    }

    void OnButtonUp(LPARAM lParam)
    {
        if (!pressing)
            return;
        const bool inside = ClientContains(lParam);
        pressing = false; // before ReleaseCapture, whose WM_CAPTURECHANGED would cancel the press
        ReleaseOwnCapture();
        SetLook(inside, false);
        if (inside)
            Click();
    }

    // Space on a focused button (it may be a tab stop): pressed while down, a click when released.
    void OnKeyDown(WPARAM key, LPARAM flags)
    {
        const bool repeat = (flags & (1 << 30)) != 0;
        if (key != VK_SPACE || repeat || pressing || !::IsWindowEnabled(Handle()))
            return;
        keyPressing = true;
        SetLook(hover, true);
    }

    void OnKeyUp(WPARAM key)
    {
        if (key != VK_SPACE || !keyPressing)
            return;
        keyPressing = false;
        SetLook(hover, false);
        Click();
    }

    void Click()
    {
        if (!NotifyParent(BN_CLICKED))
            return; // the handler destroyed the button
        // A click that hid the button or minimised the window leaves no mouse behind to end the hover.
        const HWND root = ::GetAncestor(Handle(), GA_ROOT);
        if (!::IsWindowVisible(Handle()) || (root && ::IsIconic(root)) || !::IsWindowEnabled(Handle()))
            CancelInteraction();
    }

    // --- painting ---------------------------------------------------------------------------------

    ButtonLook CurrentLook(const RECT& client) const override
    {
        return ButtonLook{hover && !pressedLook ? colormath::Lighten(background, kHoverLightenPercent) : background,
                          pressedLook && pressed ? pressed : normal, client.right, client.bottom};
    }

    void Paint(HDC dc, const RECT& client) override
    {
        const ButtonLook look = CurrentLook(client);
        colormath::FillSolid(dc, client, look.fill);
        Gdiplus::Bitmap* image = look.image;
        if (!image || client.right <= 0 || client.bottom <= 0)
            return;
        const int sourceWidth = static_cast<int>(image->GetWidth());
        const int sourceHeight = static_cast<int>(image->GetHeight());
        Gdiplus::Graphics graphics(dc);
        // Same size: a pixel-exact copy. Scaled: high-quality filtering, and edge pixels repeated
        // (tile-flip wrap) instead of fading into transparency at the borders.
        const bool sameSize = sourceWidth == client.right && sourceHeight == client.bottom;
        graphics.SetInterpolationMode(sameSize ? Gdiplus::InterpolationModeNearestNeighbor
                                               : Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        Gdiplus::ImageAttributes attributes;
        attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
        graphics.DrawImage(image, Gdiplus::Rect(0, 0, client.right, client.bottom), 0, 0, sourceWidth, sourceHeight,
                           Gdiplus::UnitPixel, &attributes);
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        RelayToTooltip(message, wParam, lParam);
        LRESULT painted = 0;
        if (HandlePaintMessage(message, wParam, painted))
            return painted;
        if (EndsInteraction(message, wParam, lParam))
            CancelInteraction();
        switch (message) {
        case WM_MOUSEMOVE:
            OnMouseMove(lParam);
            return 0;
        case WM_MOUSELEAVE:
            trackingLeave = false;
            SetLook(false, false);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnButtonDown();
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp(lParam);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_BUTTON;
        case WM_KEYDOWN:
            OnKeyDown(wParam, lParam);
            return 0;
        case WM_KEYUP:
            OnKeyUp(wParam);
            return 0;
        case WM_KILLFOCUS:
            if (keyPressing) {
                keyPressing = false;
                SetLook(hover, false);
            }
            break;
        case WM_CAPTURECHANGED:
            if (pressing && reinterpret_cast<HWND>(lParam) != Handle()) {
                pressing = false;
                CancelInteraction();
            }
            return 0;
        case WM_CANCELMODE:
            return 0; // the interaction ended above
        case WM_DESTROY:
            ReleaseOwnCapture();
            pressing = false;
            DestroyTooltip();
            rendered.Release();
            break;
        default:
            break;
        }
        return DefaultProc(message, wParam, lParam);
    }

    float scale = 1.0f;
    Gdiplus::Bitmap* normal = nullptr;  // borrowed
    Gdiplus::Bitmap* pressed = nullptr; // borrowed
    bool initialised = false;
    int x = 0;
    int y = 0;
    COLORREF background = ::GetSysColor(COLOR_BTNFACE);
    HFONT font = nullptr; // borrowed
    std::wstring tooltipText;
    HWND tooltip = nullptr; // owned

    bool hover = false;
    bool pressedLook = false;
    bool pressing = false;      // the left button went down here and capture is held
    bool trackingLeave = false; // TrackMouseEvent(TME_LEAVE) is armed
    bool keyPressing = false;   // Space is held down on the focused button
};

DhImgButton::DhImgButton() : m_impl(new Impl) {}

DhImgButton::~DhImgButton() { delete m_impl; }

void DhImgButton::SetDpiScale(float scale)
{
    if (!designscale::IsUsableScale(scale))
        return; // keep the one there is
    m_impl->scale = scale;
    if (m_impl->initialised)
        m_impl->Place(m_impl->x, m_impl->y);
}

HWND DhImgButton::CreateButton(HWND parent, ATL::_U_MENUorID id, bool tabStop)
{
    return m_impl->Create(parent, reinterpret_cast<UINT_PTR>(id.m_hMenu), tabStop);
}

void DhImgButton::Init(Gdiplus::Bitmap* normal, int x, int y, Gdiplus::Bitmap* pressed, const wchar_t*, int, int, int,
                       int)
{
    m_impl->normal = normal;
    m_impl->pressed = pressed;
    m_impl->rendered.Invalidate();
    m_impl->initialised = true;
    m_impl->Place(x, y);
}

void DhImgButton::SetBkgColor(COLORREF color)
{
    m_impl->background = color;
    if (m_impl->Handle())
        ::InvalidateRect(m_impl->Handle(), nullptr, FALSE);
}

void DhImgButton::SetFont(HFONT font)
{
    m_impl->font = font;
    if (m_impl->tooltip && font)
        ::SendMessageW(m_impl->tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void DhImgButton::SetTooltip(const wchar_t* text)
{
    m_impl->tooltipText = text ? text : L"";
    m_impl->ApplyTooltip();
}

BOOL DhImgButton::ShowWindow(int command)
{
    return m_impl->Handle() ? ::ShowWindow(m_impl->Handle(), command) : FALSE;
}

DhImgButton::operator HWND() const { return m_impl->Handle(); }

BOOL DhImgButton::GetClientRect(RECT* rect) const
{
    if (!rect)
        return FALSE;
    *rect = RECT{};
    return m_impl->Handle() ? ::GetClientRect(m_impl->Handle(), rect) : FALSE;
}
