#include "libTitle/host/DhImgButton.h"

#include <commctrl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "AccessibleTexts.h"
#include "ColorMath.h"
#include "ControlAccessible.h"
#include "FocusRing.h"
#include "RenderedControl.h"
#include "SharedTooltip.h"
#include "hostlibs/HighContrastSetting.h"
#include "winframe/DpiScale.h"
#include "winframe/GdiColor.h"
#include "winframe/SystemLookChange.h"

namespace {

// How far the hover look moves the background towards white.
constexpr int kHoverLightenPercent = 12;

constexpr BYTE kOpaque = 255;
// How far inside the button's edge the focus ring starts, at 100 %.
constexpr float kFocusRingInset = 1.0f;

// The resolution of a design-size (100 %) image.
constexpr float kDesignResolution = 96.0f;

UINT SizeByResolutionMessage()
{
    static const UINT message = ::RegisterWindowMessageW(DHIMGBUTTON_SIZE_BY_RESOLUTION);
    return message;
}

// What a button's pixels depend on: the fill behind the image, the image and the size it is drawn at,
// the colour the image is drawn in (high contrast only) and the focus ring.
// The host's bitmaps do not change once handed over.
#define BUTTON_LOOK_FIELDS(X)                                                                               \
    X(COLORREF, fill, 0)                                                                                     \
    X(Gdiplus::Bitmap*, image, nullptr)                                                                      \
    X(LONG, width, 0)                                                                                        \
    X(LONG, height, 0)                                                                                       \
    X(bool, tinted, false) /* the image's shape drawn in `ink` instead of its own colours */                \
    X(COLORREF, ink, 0)                                                                                      \
    X(BYTE, opacity, 255) /* 255: the image as it is */                                                     \
    X(FocusRing, ring, {})
RENDERED_LOOK(ButtonLook, BUTTON_LOOK_FIELDS)

// Keeps each pixel's alpha and replaces its colour by `ink`: an icon in the scheme's text colour.
Gdiplus::ColorMatrix TintMatrix(COLORREF ink, BYTE opacity)
{
    Gdiplus::ColorMatrix matrix = {};
    matrix.m[3][3] = static_cast<float>(opacity) / 255.0f;
    matrix.m[4][0] = static_cast<float>(GetRValue(ink)) / 255.0f;
    matrix.m[4][1] = static_cast<float>(GetGValue(ink)) / 255.0f;
    matrix.m[4][2] = static_cast<float>(GetBValue(ink)) / 255.0f;
    matrix.m[4][4] = 1.0f;
    return matrix;
}

// Each pixel's colour kept, its alpha scaled by `opacity`.
Gdiplus::ColorMatrix FadeMatrix(BYTE opacity)
{
    Gdiplus::ColorMatrix matrix = {};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    matrix.m[3][3] = static_cast<float>(opacity) / 255.0f;
    return matrix;
}

UINT SetOpacityMessage()
{
    static const UINT message = ::RegisterWindowMessageW(DHIMGBUTTON_SET_OPACITY);
    return message;
}

UINT SetHotFillsMessage()
{
    static const UINT message = ::RegisterWindowMessageW(DHIMGBUTTON_SET_HOT_FILLS);
    return message;
}

// The relative luminance of a colour (WCAG 2), for the choice of the ink on a fill.
double Luminance(COLORREF colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) + 0.0722 * linear(GetBValue(colour));
}

// White or black, whichever stands out more on `fill`.
COLORREF InkOn(COLORREF fill)
{
    const double l = Luminance(fill);
    return (1.05 / (l + 0.05)) >= ((l + 0.05) / 0.05) ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// While the mouse's hover look shows, how often the button looks whether a window has come over it.
constexpr UINT_PTR kCoverCheckTimer = 1;
constexpr UINT kCoverCheckMilliseconds = 100;

UINT SetHoverMessage()
{
    static const UINT message = ::RegisterWindowMessageW(DHIMGBUTTON_SET_HOVER);
    return message;
}

} // namespace

struct DhImgButton::Impl final : RenderedControl<ButtonLook>, AccessibleControl {
    ~Impl() override
    {
        DestroyControlWindow();
        DestroyTooltip();
        ControlAccessible::Disconnect(accessible);
    }

    HWND Create(HWND parent, UINT_PTR id, bool tabStop)
    {
        static ATL::CWndClassInfo info = {kClassStyle, nullptr, nullptr};
        if (Handle())
            return Handle();
        highContrast = highcontrastsetting::QueryNow(); // read when the button is made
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
        // By default the pixels are the design: a bitmap made in memory carries the display's resolution,
        // which says nothing about the size its maker meant. Told to, a bitmap of 96 DPI or less (72-DPI
        // editor files, none at all) is a design-size image and one of a higher resolution is that many
        // 96-DPI pixels smaller, so a 48-pixel image at 192 DPI is a 24-pixel design shown 1:1 at 200 %.
        const float resolution = byResolution ? source->GetHorizontalResolution() : kDesignResolution;
        const float perDesignPixel = resolution > kDesignResolution ? resolution / kDesignResolution : 1.0f;
        return SIZE{scale.Scaled(static_cast<float>(source->GetWidth()) / perDesignPixel),
                    scale.Scaled(static_cast<float>(source->GetHeight()) / perDesignPixel)};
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

    // The button is one tool of the tooltip its top-level window's buttons share.
    void ApplyTooltip()
    {
        if (!Handle())
            return;
        if (tooltipText.empty()) {
            DestroyTooltip();
            return;
        }
        if (!tooltip || !::IsWindow(tooltip->Handle())) {
            tooltip = SharedTooltip::For(Handle());
            if (!tooltip)
                return;
        }
        tooltip->SetTool(Handle(), tooltipText.c_str());
        if (font)
            tooltip->SetFont(font.get());
    }

    // What the tooltip's subclass would pass on: the mouse messages, before the button acts on them.
    LRESULT RelayToTooltip(UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (tooltip)
            tooltip->Relay(Handle(), message, wParam, lParam);
        SetMsgHandled(FALSE);
        return 0;
    }

    // The button's tool leaves the shared tooltip; the last one to leave takes the window along.
    void DestroyTooltip()
    {
        if (tooltip && Handle())
            tooltip->RemoveTool(Handle());
        tooltip.reset();
    }

    // --- interaction ------------------------------------------------------------------------------

    void SetLook(bool hoverNow, bool pressedNow)
    {
        if (hoverNow == hover && pressedNow == pressedLook)
            return;
        const bool pressedChanged = pressedNow != pressedLook;
        hover = hoverNow;
        pressedLook = pressedNow;
        ::InvalidateRect(Handle(), nullptr, FALSE);
        if (pressedChanged)
            ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
    }

    // Ends any press and highlight: hidden, disabled, cancelled or minimised buttons look normal.
    void CancelInteraction() override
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
        StopCoverCheck();
        SetLook(false, false); // whatever the mouse or a key had shown
        if (tooltip)
            tooltip->Hide(); // the tip too, shown or about to show
    }

    void OnMouseMove(UINT, POINT point)
    {
        if (!trackingLeave) {
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, Handle(), 0};
            trackingLeave = ::TrackMouseEvent(&track) != FALSE;
        }
        const bool inside = ClientContains(point);
        SetLook(inside, (pressing && inside) || keyPressing);
        if (inside && !coverCheck)
            coverCheck = ::SetTimer(Handle(), kCoverCheckTimer, kCoverCheckMilliseconds, nullptr) != 0;
    }

    void OnMouseLeave()
    {
        trackingLeave = false;
        StopCoverCheck();
        SetLook(false, false);
    }

    // A window shown over the button under a mouse that does not move (a dialog, another application's
    // window) takes the mouse from it: Windows then says the mouse left, Wine does not. While the hover
    // look shows, the button looks for itself; its own tooltip does not count, and neither does a press,
    // which holds the mouse.
    LRESULT OnTimer(UINT, WPARAM id, LPARAM)
    {
        if (id != kCoverCheckTimer) {
            SetMsgHandled(FALSE);
            return 0;
        }
        if (!hover || pressing) {
            StopCoverCheck();
            return 0;
        }
        POINT cursor = {};
        if (!::GetCursorPos(&cursor))
            return 0;
        const HWND under = ::WindowFromPoint(cursor);
        if (under == Handle() || (tooltip && under == tooltip->Handle()))
            return 0;
        // As if the mouse had left; a key held on the focused button keeps its press.
        if (trackingLeave) {
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE | TME_CANCEL, Handle(), 0};
            ::TrackMouseEvent(&track);
            trackingLeave = false;
        }
        StopCoverCheck();
        SetLook(false, keyPressing);
        if (tooltip)
            tooltip->Hide();
        return 0;
    }

    void StopCoverCheck()
    {
        if (coverCheck && Handle())
            ::KillTimer(Handle(), kCoverCheckTimer);
        coverCheck = false;
    }

    void OnButtonDown(UINT, POINT)
    {
        if (!::IsWindowEnabled(Handle()))
            return;
        pressing = true;
        ::SetCapture(Handle());
        SetLook(true, true);
    }

    void OnButtonUp(UINT, POINT point)
    {
        if (!pressing)
            return;
        const bool inside = ClientContains(point);
        pressing = false; // before ReleaseCapture, whose WM_CAPTURECHANGED would cancel the press
        ReleaseOwnCapture();
        SetLook(inside, false);
        if (inside)
            Click();
    }

    // Keys of a focused button (it may be a tab stop): Space is pressed while down and a click when
    // released, Enter a click at once. Tab, Shift+Tab, Esc and F6 go to the parent first, which may
    // move the focus on; if it does not, Tab and Shift+Tab move to the next or previous tab stop among
    // the siblings, wrapping round, as a dialog would.
    void OnKeyDown(UINT key, UINT, UINT flags)
    {
        const bool repeat = (flags & KF_REPEAT) != 0;
        if (key == VK_TAB || key == VK_ESCAPE || key == VK_F6) {
            if (OfferFocusKey(key) || key != VK_TAB)
                return;
            const HWND parent = ::GetParent(Handle());
            const bool previous = ::GetKeyState(VK_SHIFT) < 0;
            const HWND next = parent ? ::GetNextDlgTabItem(parent, Handle(), previous) : nullptr;
            if (next && next != Handle())
                ::SetFocus(next);
            return;
        }
        if (repeat || pressing || keyPressing || !::IsWindowEnabled(Handle()))
            return;
        if (key == VK_RETURN) {
            Click();
            return;
        }
        if (key != VK_SPACE)
            return;
        keyPressing = true;
        SetLook(hover, true);
    }

    void OnKeyUp(UINT key, UINT, UINT)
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

    // --- accessibility ----------------------------------------------------------------------------

    long AccessibleRole() const override { return ROLE_SYSTEM_PUSHBUTTON; }
    long AccessibleState() const override { return pressedLook ? STATE_SYSTEM_PRESSED : 0; }
    const wchar_t* AccessibleDefaultAction() const override { return texts.DefaultAction(L"Press"); }
    const wchar_t* AccessibleDescription() const override { return texts.Description(); }
    const wchar_t* AccessibleKeyboardShortcut() const override { return texts.KeyboardShortcut(); }

    // The default action, delivered after the client's call returned: a click as the mouse makes it.
    LRESULT OnDefaultAction(UINT, WPARAM, LPARAM)
    {
        if (::IsWindowVisible(Handle()) && ::IsWindowEnabled(Handle()) && !pressing)
            Click();
        return 0;
    }

    // --- painting ---------------------------------------------------------------------------------

    ButtonLook CurrentLook(const RECT& client) const override
    {
        Gdiplus::Bitmap* image = pressedLook && pressed ? pressed : normal;
        ButtonLook look;
        if (highContrast) {
            // The scheme's own pairs: text on the background, highlight text on the highlight while
            // the mouse is over the button or holds it.
            // Not dimmed while the window is inactive: the scheme's pair is what the user chose to read.
            const bool lit = hover || pressedLook;
            look = ButtonLook{lit ? ::GetSysColor(COLOR_HIGHLIGHT) : background, image, client.right, client.bottom,
                              true, ::GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT), kOpaque, {}};
        } else if (hotHover != CLR_INVALID && (hover || pressedLook)) {
            // The button's own fills (a close button's red) with its shape in the ink that stands out on them.
            const COLORREF fill = pressedLook ? hotPressed : hotHover;
            look = ButtonLook{fill, image, client.right, client.bottom, true, InkOn(fill), kOpaque, {}};
        } else {
            // Under the mouse or held, a button is as live as in an active window: the image shows whole.
            look = ButtonLook{hover && !pressedLook ? colormath::Lighten(background, kHoverLightenPercent) : background,
                              image, client.right, client.bottom, false, 0, hover || pressedLook ? kOpaque : opacity,
                              {}};
        }
        // Only the keyboard gives a button the focus: the mouse never brings up the ring. The strip
        // around the button has the button's background colour.
        if (::GetFocus() == Handle())
            look.ring = FocusRing::Make(scale, scale.Scaled(kFocusRingInset), look.tinted ? look.ink : CLR_INVALID,
                                        look.fill, background);
        return look;
    }

    bool Paint(HDC dc, const RECT& client) override
    {
        const ButtonLook look = CurrentLook(client);
        const bool filled = WTL::FillSolidRect(dc, client, look.fill);
        Gdiplus::Bitmap* image = look.image;
        if (!image || client.right <= 0 || client.bottom <= 0)
            return look.ring.Paint(dc, client) && filled;
        const int sourceWidth = static_cast<int>(image->GetWidth());
        const int sourceHeight = static_cast<int>(image->GetHeight());
        // No bitmap is empty: a size of 0 is one that could not be read.
        const bool sized = sourceWidth > 0 && sourceHeight > 0;
        Gdiplus::Graphics graphics(dc);
        // Same size: a pixel-exact copy. Scaled: high-quality filtering, and edge pixels repeated
        // (tile-flip wrap) instead of fading into transparency at the borders.
        const bool sameSize = sourceWidth == client.right && sourceHeight == client.bottom;
        graphics.SetInterpolationMode(sameSize ? Gdiplus::InterpolationModeNearestNeighbor
                                               : Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        Gdiplus::ImageAttributes attributes;
        attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
        if (look.tinted) {
            const Gdiplus::ColorMatrix tint = TintMatrix(look.ink, look.opacity);
            attributes.SetColorMatrix(&tint);
        } else if (look.opacity != kOpaque) {
            const Gdiplus::ColorMatrix fade = FadeMatrix(look.opacity);
            attributes.SetColorMatrix(&fade);
        }
        bool whole = filled && sized && attributes.GetLastStatus() == Gdiplus::Ok;
        graphics.DrawImage(image, Gdiplus::Rect(0, 0, client.right, client.bottom), 0, 0, sourceWidth, sourceHeight,
                           Gdiplus::UnitPixel, &attributes);
        if (look.ring.Shown()) {
            graphics.Flush(Gdiplus::FlushIntentionSync);
            whole = look.ring.Paint(dc, client) && whole;
        }
        // Every call on the graphics (its making included) left its failure there.
        return graphics.GetLastStatus() == Gdiplus::Ok && whole;
    }

    // --- messages ---------------------------------------------------------------------------------

    BEGIN_MSG_MAP_EX(Impl)
        MESSAGE_RANGE_HANDLER_EX(WM_MOUSEFIRST, WM_MOUSELAST, RelayToTooltip)
        MESSAGE_HANDLER_EX(WM_NCMOUSEMOVE, RelayToTooltip)
        REGISTERED_MESSAGE_HANDLER_EX(controlmessages::AccessibleText(), texts.Keep)
        CHAIN_MSG_MAP(RenderedControl<ButtonLook>)
        MESSAGE_HANDLER_EX(WM_SETTINGCHANGE, OnSystemLookChange)
        MESSAGE_HANDLER_EX(WM_SYSCOLORCHANGE, OnSystemLookChange)
        MESSAGE_HANDLER_EX(WM_THEMECHANGED, OnSystemLookChange)
        REGISTERED_MESSAGE_HANDLER_EX(SizeByResolutionMessage(), OnSizeByResolution)
        REGISTERED_MESSAGE_HANDLER_EX(SetHotFillsMessage(), OnSetHotFills)
        REGISTERED_MESSAGE_HANDLER_EX(SetHoverMessage(), OnSetHover)
        REGISTERED_MESSAGE_HANDLER_EX(SetOpacityMessage(), OnSetOpacity)
        MSG_WM_MOUSEMOVE(OnMouseMove)
        MSG_WM_MOUSELEAVE(OnMouseLeave)
        MESSAGE_HANDLER_EX(WM_TIMER, OnTimer)
        MSG_WM_LBUTTONDOWN(OnButtonDown)
        MSG_WM_LBUTTONDBLCLK(OnButtonDown)
        MSG_WM_LBUTTONUP(OnButtonUp)
        MSG_WM_GETDLGCODE(OnGetDlgCode)
        MSG_WM_SETFOCUS(OnSetFocus)
        MSG_WM_KEYDOWN(OnKeyDown)
        MSG_WM_KEYUP(OnKeyUp)
        MSG_WM_KILLFOCUS(OnKillFocus)
        MSG_WM_CAPTURECHANGED(OnCaptureChanged)
        MSG_WM_GETOBJECT(OnGetObject)
        MESSAGE_HANDLER_EX(kAccessibleDefaultAction, OnDefaultAction)
        MSG_WM_DESTROY(OnDestroy)
    END_MSG_MAP()

    LRESULT OnSystemLookChange(UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (!WTL::IsSystemLookChange(message, wParam, lParam)) {
            SetMsgHandled(FALSE);
            return 0;
        }
        // Passed on by the parent: high contrast is read again, and the system's colours and focus
        // border are read at the next paint.
        highContrast = highcontrastsetting::QueryNow(); // as it is now
        ::InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
    }

    LRESULT OnSizeByResolution(UINT, WPARAM follow, LPARAM)
    {
        byResolution = follow != 0;
        if (initialised)
            Place(x, y);
        return 1;
    }

    LRESULT OnSetHotFills(UINT, WPARAM hoverFill, LPARAM pressedFill)
    {
        hotHover = static_cast<COLORREF>(hoverFill);
        hotPressed = static_cast<COLORREF>(pressedFill);
        ::InvalidateRect(Handle(), nullptr, FALSE);
        return 1;
    }

    LRESULT OnSetHover(UINT, WPARAM hoverNow, LPARAM)
    {
        // The mouse is over the button for its top-level window's non-client area; a press shows its own look.
        if (!pressing && !keyPressing && ::IsWindowVisible(Handle()) && ::IsWindowEnabled(Handle()))
            SetLook(hoverNow != 0, false);
        else if (hoverNow == 0 && !pressing && !keyPressing)
            SetLook(false, false);
        return 1;
    }

    LRESULT OnSetOpacity(UINT, WPARAM value, LPARAM)
    {
        opacity = value > kOpaque ? kOpaque : static_cast<BYTE>(value);
        ::InvalidateRect(Handle(), nullptr, FALSE);
        return 1;
    }

    UINT OnGetDlgCode(const MSG* key)
    {
        // Enter presses this button rather than a dialog's default one.
        const bool enter = key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN;
        return DLGC_BUTTON | (enter ? DLGC_WANTMESSAGE : 0);
    }

    void OnSetFocus(HWND)
    {
        ::InvalidateRect(Handle(), nullptr, FALSE); // the focus ring
        SetMsgHandled(FALSE);
    }

    void OnKillFocus(HWND)
    {
        if (keyPressing) {
            keyPressing = false;
            SetLook(hover, false);
        }
        ::InvalidateRect(Handle(), nullptr, FALSE); // the focus ring goes
        SetMsgHandled(FALSE);
    }

    void OnCaptureChanged(HWND gaining)
    {
        if (pressing && gaining != Handle()) {
            pressing = false;
            CancelInteraction();
        }
    }

    LRESULT OnGetObject(WPARAM flags, LONG objectId)
    {
        LRESULT object = 0;
        if (!ControlAccessible::AnswerGetObject(accessible, Handle(), *this, flags, objectId, object))
            SetMsgHandled(FALSE);
        return object;
    }

    void OnDestroy()
    {
        ReleaseOwnCapture();
        StopCoverCheck();
        pressing = false;
        DestroyTooltip();
        rendered.Release();
        ControlAccessible::Disconnect(accessible);
        SetMsgHandled(FALSE);
    }

    WTL::DpiScale scale;
    bool highContrast = false; // as the setting was when the button was made or last told of a change
    bool byResolution = false; // the design size from the bitmap's resolution
    BYTE opacity = kOpaque;    // of the image in the normal look
    COLORREF hotHover = CLR_INVALID; // the hover and pressed fills given by DHIMGBUTTON_SET_HOT_FILLS
    COLORREF hotPressed = CLR_INVALID;
    WTL::Borrowed<Gdiplus::Bitmap*> normal;
    WTL::Borrowed<Gdiplus::Bitmap*> pressed;
    bool initialised = false;
    int x = 0;
    int y = 0;
    COLORREF background = ::GetSysColor(COLOR_BTNFACE);
    WTL::Borrowed<HFONT> font;
    std::wstring tooltipText;
    std::shared_ptr<SharedTooltip> tooltip;

    bool hover = false;
    bool pressedLook = false;
    bool pressing = false;      // the left button went down here and capture is held
    bool trackingLeave = false; // TrackMouseEvent(TME_LEAVE) is armed
    bool coverCheck = false;    // the timer that looks for a window over the hovered button runs
    bool keyPressing = false;   // Space is held down on the focused button
    WTL::ComRef<ControlAccessible> accessible; // made on the first WM_GETOBJECT
    AccessibleTexts texts;
};

DhImgButton::DhImgButton() : m_impl(std::make_unique<Impl>()) {}

DhImgButton::~DhImgButton() = default;

static_assert(sizeof(DhImgButton) == sizeof(void*), "the object is its one Impl pointer");

void DhImgButton::SetDpiScale(float scale)
{
    if (!WTL::DpiScale::IsUsable(scale))
        return; // keep the one there is
    m_impl->scale = WTL::DpiScale(scale);
    if (m_impl->initialised)
        m_impl->Place(m_impl->x, m_impl->y);
}

HWND DhImgButton::CreateButton(HWND parent, ATL::MenuOrId id, bool tabStop)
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
    // Null too: a tooltip left with the font it had may keep that handle, which the caller may free now.
    if (m_impl->tooltip)
        m_impl->tooltip->SetFont(font);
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
