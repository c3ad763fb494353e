#include "libTitle/host/DhSwitchButton.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "AccessibleTexts.h"
#include "ControlAccessible.h"
#include "FocusRing.h"
#include "RenderedControl.h"
#include "TextFormat.h"
#include "libTitle/host/Utils.h"
#include "winframe/DpiScale.h"
#include "winframe/GdiColor.h"
#include "winframe/GdiHandle.h"
#include "winframe/LayoutDirection.h"

namespace {

// Design sizes at 100 %, scaled by the tab's DPI scale.
constexpr float kCornerRadius = 4.0f;
constexpr float kBorderWidth = 1.0f;

// A rectangle with its top corners rounded: the tab's shape.
void AddTabShape(Gdiplus::GraphicsPath& path, Gdiplus::RectF rect, float radius)
{
    radius = std::min({radius, rect.Width / 2.0f, rect.Height / 2.0f});
    if (radius <= 0.0f) {
        path.AddRectangle(rect);
        return;
    }
    const float diameter = 2.0f * radius;
    const float right = rect.X + rect.Width;
    const float bottom = rect.Y + rect.Height;
    path.AddArc(rect.X, rect.Y, diameter, diameter, 180.0f, 90.0f);
    path.AddArc(right - diameter, rect.Y, diameter, diameter, 270.0f, 90.0f);
    path.AddLine(right, bottom, rect.X, bottom);
    path.CloseFigure();
}

// What a tab's pixels depend on.
#define TAB_LOOK_FIELDS(X)                                                                                  \
    X(COLORREF, windowBackground, 0)                                                                         \
    X(COLORREF, fill, 0)                                                                                     \
    X(COLORREF, ink, 0)                                                                                      \
    X(bool, hasBorder, false)                                                                                \
    X(COLORREF, border, 0)                                                                                   \
    X(float, scale, 1.0f)                                                                                    \
    X(LONG, width, 0)                                                                                        \
    X(LONG, height, 0)                                                                                       \
    X(Gdiplus::Font*, font, nullptr)                                                                         \
    X(std::wstring, text, {})                                                                                \
    X(FocusRing, ring, {})                                                                                   \
    X(bool, rightToLeft, false) /* the label read right to left */
RENDERED_LOOK(TabLook, TAB_LOOK_FIELDS)

// How far inside the tab's edge the focus ring starts, at 100 %: clear of the rounded corners.
constexpr float kFocusRingInset = 3.0f;

// A window's left edge on the screen: what the user sees as left, also in a mirrored parent, whose client
// coordinates run from the right.
LONG ScreenLeft(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect.left;
}

// The visible, enabled tab among `tab`'s siblings (tabs of the same window class) that is nearest to it
// on the screen's left (`towardLeft`) or right; null when there is none.
HWND NeighbourTab(HWND tab, bool towardLeft)
{
    const HWND parent = ::GetParent(tab);
    if (!parent)
        return nullptr;
    const ATOM kind = static_cast<ATOM>(::GetClassLongW(tab, GCW_ATOM));
    const LONG from = ScreenLeft(tab);
    HWND best = nullptr;
    LONG bestLeft = 0;
    for (HWND other = ::GetWindow(parent, GW_CHILD); other; other = ::GetWindow(other, GW_HWNDNEXT)) {
        if (other == tab || static_cast<ATOM>(::GetClassLongW(other, GCW_ATOM)) != kind ||
            !::IsWindowVisible(other) || !::IsWindowEnabled(other))
            continue;
        const LONG left = ScreenLeft(other);
        const bool onThatSide = towardLeft ? left < from : left > from;
        const bool nearer = !best || (towardLeft ? left > bestLeft : left < bestLeft);
        if (onThatSide && nearer) {
            best = other;
            bestLeft = left;
        }
    }
    return best;
}

// The visible, enabled tab among `tab`'s siblings (tabs of the same window class), `tab` included, that
// comes first (`first`) or last in the reading order: leftmost or rightmost on the screen, and the other
// way round under a mirrored parent, whose row reads from the right.
HWND EndTab(HWND tab, bool first)
{
    const HWND parent = ::GetParent(tab);
    if (!parent)
        return nullptr;
    const bool mirrored = (::GetWindowLongW(parent, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    const bool leftmost = first != mirrored;
    const ATOM kind = static_cast<ATOM>(::GetClassLongW(tab, GCW_ATOM));
    HWND best = nullptr;
    LONG bestLeft = 0;
    for (HWND other = ::GetWindow(parent, GW_CHILD); other; other = ::GetWindow(other, GW_HWNDNEXT)) {
        if (static_cast<ATOM>(::GetClassLongW(other, GCW_ATOM)) != kind || !::IsWindowVisible(other) ||
            !::IsWindowEnabled(other))
            continue;
        const LONG left = ScreenLeft(other);
        if (!best || (leftmost ? left < bestLeft : left > bestLeft)) {
            best = other;
            bestLeft = left;
        }
    }
    return best;
}

} // namespace

struct DhSwitchButton::Impl final : RenderedControl<TabLook>, AccessibleControl {
    ~Impl() override
    {
        DestroyControlWindow();
        ControlAccessible::Disconnect(accessible);
    }

    HWND Create(HWND parent, Gdiplus::Font* labelFont, UINT_PTR id)
    {
        static ATL::CWndClassInfo info = {kClassStyle, nullptr, nullptr};
        if (Handle())
            return Handle();
        font = labelFont;
        ForgetLabelSize();
        if (!CreateControlWindow(info, parent, id, 0))
            return nullptr;
        if (initialised)
            Layout(x, y);
        return Handle();
    }

    // The label's box as the tab draws it: GDI+ MeasureString on one line, rounded up. Measured once
    // for the text and font it has (a margin change lays out again without measuring); a measurement
    // that failed is tried again next time.
    SIZE MeasureLabel() const
    {
        if (!font || text.empty())
            return SIZE{0, 0};
        if (labelMeasured)
            return labelSize;
        WTL::CClientDC dc(Handle()); // the screen's DC when there is no window yet
        Gdiplus::Graphics graphics(dc);
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
        Gdiplus::StringFormat format;
        textformat::MakeSingleLine(format, Gdiplus::StringAlignmentNear, RightToLeft());
        Gdiplus::RectF box;
        if (graphics.MeasureString(text.c_str(), -1, font, Gdiplus::PointF(0.0f, 0.0f), &format, &box) !=
            Gdiplus::Ok)
            return SIZE{0, 0};
        labelSize = SIZE{static_cast<LONG>(std::ceil(box.Width)), static_cast<LONG>(std::ceil(box.Height))};
        labelMeasured = true;
        return labelSize;
    }
    // Whatever changes the text or the font measures again.
    void ForgetLabelSize() { labelMeasured = false; }

    // A tab in a mirrored window reads its label right to left.
    bool RightToLeft() const { return WTL::IsMirroredWindow(Handle()); }

    void Layout(int left, int top)
    {
        x = left;
        y = top;
        if (!Handle())
            return;
        const SIZE label = MeasureLabel();
        ::SetWindowPos(Handle(), nullptr, left, top, label.cx + 2 * hMargin, label.cy + 2 * vMargin,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(Handle(), nullptr, FALSE);
    }

    // After a margin change: new size, same top-left corner.
    void Relayout()
    {
        if (!initialised || !Handle())
            return;
        const RECT place = Utils::GetWindowRelativeRect(Handle());
        Layout(place.left, place.top);
    }

    void Redraw()
    {
        if (Handle())
            ::InvalidateRect(Handle(), nullptr, FALSE);
    }

    // The pressed look is the tab's selection, for assistive technology too.
    void SetPressed(bool now)
    {
        if (pressed == now)
            return;
        pressed = now;
        Redraw();
        if (Handle())
            ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
    }

    // The scale of the focus ring. A tab never given a scale keeps 1.0 for its outline and corners, as
    // its maker chose, but the ring is the keyboard user's, seen at the user's scale: that of a tab beside
    // it that was given one.
    WTL::DpiScale RingScale() const
    {
        const HWND parent = Handle() && !scaleGiven ? ::GetParent(Handle()) : nullptr;
        if (!parent)
            return scale;
        const ATOM kind = static_cast<ATOM>(::GetClassLongW(Handle(), GCW_ATOM));
        for (HWND other = ::GetWindow(parent, GW_CHILD); other; other = ::GetWindow(other, GW_HWNDNEXT)) {
            if (other == Handle() || static_cast<ATOM>(::GetClassLongW(other, GCW_ATOM)) != kind)
                continue;
            // A window of this class is bound to a tab's object (or to none, while it is made or goes).
            const ControlWindow* bound = BoundTo(other);
            const Impl* sibling = bound ? static_cast<const Impl*>(bound) : nullptr;
            if (sibling && sibling->scaleGiven)
                return sibling->scale;
        }
        return scale;
    }

    long AccessibleRole() const override { return ROLE_SYSTEM_PAGETAB; }
    long AccessibleState() const override
    {
        return STATE_SYSTEM_SELECTABLE | (pressed ? STATE_SYSTEM_SELECTED : 0);
    }
    const wchar_t* AccessibleDefaultAction() const override { return texts.DefaultAction(L"Switch"); }
    const wchar_t* AccessibleDescription() const override { return texts.Description(); }
    const wchar_t* AccessibleKeyboardShortcut() const override { return texts.KeyboardShortcut(); }

    TabLook CurrentLook(const RECT& client) const override
    {
        const bool disabled = !::IsWindowEnabled(Handle());
        TabLook look{windowBackground,
                     disabled ? disabledBackground : pressed ? pressedBackground : normalBackground,
                     disabled ? disabledText : pressed ? pressedText : normalText,
                     hasBorder,
                     border,
                     scale.Factor(),
                     client.right,
                     client.bottom,
                     font,
                     text,
                     {},
                     RightToLeft()};
        // Only the keyboard gives a tab the focus: the mouse never brings up the ring. The label's
        // colour is the ring's where it stands out from the tab and the bar behind it.
        if (::GetFocus() == Handle())
            look.ring = FocusRing::Make(RingScale(), RingScale().Scaled(kFocusRingInset), look.ink, look.fill,
                                        windowBackground);
        return look;
    }

    bool Paint(HDC dc, const RECT& client) override
    {
        const TabLook look = CurrentLook(client);
        const WTL::DpiScale drawn(look.scale);
        bool whole = WTL::FillSolidRect(dc, client, look.windowBackground);

        Gdiplus::Graphics graphics(dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
        const Gdiplus::RectF body(0.0f, 0.0f, static_cast<float>(client.right), static_cast<float>(client.bottom));
        const float radius = static_cast<float>(drawn.Scaled(kCornerRadius));
        {
            Gdiplus::GraphicsPath shape;
            AddTabShape(shape, body, radius);
            Gdiplus::SolidBrush brush(WTL::ToGdiplusColor(look.fill));
            // A shape that lost a side draws something else: only a whole one is filled.
            if (shape.GetLastStatus() == Gdiplus::Ok)
                graphics.FillPath(&brush, &shape);
            else
                whole = false;
        }
        if (hasBorder) {
            const float width = static_cast<float>(std::max(1, drawn.Scaled(kBorderWidth)));
            Gdiplus::RectF outline = body;
            outline.Inflate(-width / 2.0f, -width / 2.0f);
            Gdiplus::GraphicsPath shape;
            AddTabShape(shape, outline, radius);
            Gdiplus::Pen pen(WTL::ToGdiplusColor(border), width);
            if (shape.GetLastStatus() == Gdiplus::Ok)
                graphics.DrawPath(&pen, &shape);
            else
                whole = false;
        }
        // Drawn as the user sees it (the kept rendering reaches a mirrored window unflipped), so the label
        // keeps its letters; right to left it reads in that order.
        textformat::DrawCentredLine(graphics, body, text.c_str(), font, WTL::ToGdiplusColor(look.ink),
                                    look.rightToLeft);
        if (look.ring.Shown()) {
            graphics.Flush(Gdiplus::FlushIntentionSync);
            whole = look.ring.Paint(dc, client) && whole;
        }
        // Every call on the graphics (its making included) left its failure there.
        return graphics.GetLastStatus() == Gdiplus::Ok && whole;
    }

    // Keys of a focused tab: the arrows move the focus to the neighbouring tab, Space and Enter select
    // this one as a click does; Tab, Shift+Tab, Esc and F6 are the parent's, to move the focus out of
    // the row.
    void OnKeyDown(UINT key, UINT, UINT flags)
    {
        switch (key) {
        case VK_TAB:
        case VK_ESCAPE:
        case VK_F6:
            OfferFocusKey(key);
            return;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (const HWND next = NeighbourTab(Handle(), key == VK_LEFT || key == VK_UP))
                ::SetFocus(next);
            return;
        case VK_HOME:
        case VK_END:
            if (const HWND end = EndTab(Handle(), key == VK_HOME))
                if (end != Handle())
                    ::SetFocus(end);
            return;
        case VK_SPACE:
        case VK_RETURN:
            if ((flags & KF_REPEAT) == 0 && !pressing && ::IsWindowEnabled(Handle()))
                Click();
            return;
        default:
            return;
        }
    }

    void OnButtonDown(UINT, POINT)
    {
        if (::IsWindowEnabled(Handle())) {
            pressing = true;
            ::SetCapture(Handle());
        }
    }

    void OnButtonUp(UINT, POINT point)
    {
        if (!pressing)
            return;
        pressing = false; // before ReleaseCapture, whose WM_CAPTURECHANGED would cancel the press
        ReleaseOwnCapture();
        if (!ClientContains(point))
            return;
        Click();
    }

    // A click's effect, from the mouse or the default action: pressed, then the parent told.
    void Click()
    {
        SetPressed(true);
        NotifyParent(BN_CLICKED); // nothing of the tab is touched afterwards
    }

    void CancelInteraction() override
    {
        if (!pressing)
            return;
        pressing = false;
        ReleaseOwnCapture();
    }

    // --- messages ---------------------------------------------------------------------------------

    BEGIN_MSG_MAP_EX(Impl)
        REGISTERED_MESSAGE_HANDLER_EX(controlmessages::AccessibleText(), texts.Keep)
        CHAIN_MSG_MAP(RenderedControl<TabLook>)
        MSG_WM_LBUTTONDOWN(OnButtonDown)
        MSG_WM_LBUTTONDBLCLK(OnButtonDown)
        MSG_WM_LBUTTONUP(OnButtonUp)
        MSG_WM_CAPTURECHANGED(OnCaptureChanged)
        MSG_WM_ENABLE(OnEnable)
        MSG_WM_GETDLGCODE(OnGetDlgCode)
        MSG_WM_KEYDOWN(OnKeyDown)
        MSG_WM_SETFOCUS(OnFocusChange)
        MSG_WM_KILLFOCUS(OnFocusChange)
        MSG_WM_GETOBJECT(OnGetObject)
        MESSAGE_HANDLER_EX(kAccessibleDefaultAction, OnDefaultAction)
        MSG_WM_DESTROY(OnDestroy)
    END_MSG_MAP()

    void OnCaptureChanged(HWND gaining)
    {
        if (gaining != Handle())
            pressing = false;
    }

    void OnEnable(BOOL)
    {
        Redraw(); // the disabled look
        SetMsgHandled(FALSE);
    }

    void OnFocusChange(HWND)
    {
        Redraw(); // the focus ring
        SetMsgHandled(FALSE);
    }

    UINT OnGetDlgCode(const MSG*) { return DLGC_WANTARROWS; }

    LRESULT OnGetObject(WPARAM flags, LONG objectId)
    {
        LRESULT object = 0;
        if (!ControlAccessible::AnswerGetObject(accessible, Handle(), *this, flags, objectId, object))
            SetMsgHandled(FALSE);
        return object;
    }

    // As a click by the mouse; a tab the mouse could not click stays as it is.
    LRESULT OnDefaultAction(UINT, WPARAM, LPARAM)
    {
        if (::IsWindowVisible(Handle()) && ::IsWindowEnabled(Handle()) && !pressing)
            Click();
        return 0;
    }

    void OnDestroy()
    {
        CancelInteraction();
        rendered.Release();
        ControlAccessible::Disconnect(accessible);
        SetMsgHandled(FALSE);
    }

    WTL::DpiScale scale;
    bool scaleGiven = false; // SetDpiScale was called
    WTL::Borrowed<Gdiplus::Font*> font;
    std::wstring text;
    mutable SIZE labelSize = {};
    mutable bool labelMeasured = false;
    bool initialised = false;
    int x = 0;
    int y = 0;
    int hMargin = 0;
    int vMargin = 0;
    COLORREF windowBackground = ::GetSysColor(COLOR_BTNFACE);
    COLORREF normalBackground = ::GetSysColor(COLOR_BTNFACE);
    COLORREF normalText = ::GetSysColor(COLOR_BTNTEXT);
    COLORREF pressedBackground = ::GetSysColor(COLOR_HIGHLIGHT);
    COLORREF pressedText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    COLORREF disabledBackground = ::GetSysColor(COLOR_BTNFACE);
    COLORREF disabledText = ::GetSysColor(COLOR_GRAYTEXT);
    bool hasBorder = false;
    COLORREF border = 0;

    bool pressed = false;  // the pressed look
    bool pressing = false; // the left button went down here and capture is held
    WTL::ComRef<ControlAccessible> accessible; // made on the first WM_GETOBJECT
    AccessibleTexts texts;
};

DhSwitchButton::DhSwitchButton() : m_impl(std::make_unique<Impl>()) {}

DhSwitchButton::~DhSwitchButton() = default;

static_assert(sizeof(DhSwitchButton) == sizeof(void*), "the object is its one Impl pointer");

void DhSwitchButton::SetDpiScale(float scale)
{
    if (!WTL::DpiScale::IsUsable(scale))
        return; // keep the one there is
    m_impl->scale = WTL::DpiScale(scale);
    m_impl->scaleGiven = true;
    m_impl->Redraw();
}

HWND DhSwitchButton::CreateButton(HWND parent, Gdiplus::Font* font, ATL::MenuOrId id)
{
    return m_impl->Create(parent, font, reinterpret_cast<UINT_PTR>(id.m_hMenu));
}

DhSwitchButton& DhSwitchButton::SetColorDisable(COLORREF background, COLORREF text)
{
    m_impl->disabledBackground = background;
    m_impl->disabledText = text;
    m_impl->Redraw();
    return *this;
}

DhSwitchButton& DhSwitchButton::SetHMargin(int margin)
{
    m_impl->hMargin = std::max(0, margin);
    m_impl->Relayout();
    return *this;
}

DhSwitchButton& DhSwitchButton::SetVMargin(int margin)
{
    m_impl->vMargin = std::max(0, margin);
    m_impl->Relayout();
    return *this;
}

DhSwitchButton& DhSwitchButton::SetColorBorder(COLORREF color)
{
    m_impl->hasBorder = true;
    m_impl->border = color;
    m_impl->Redraw();
    return *this;
}

DhSwitchButton& DhSwitchButton::SetBackgroundColor(COLORREF color)
{
    m_impl->windowBackground = color;
    m_impl->Redraw();
    return *this;
}

void DhSwitchButton::Init(int x, int y, const wchar_t* text, COLORREF background, COLORREF textColor,
                          COLORREF pressedBackground, COLORREF pressedText)
{
    m_impl->text = text ? text : L"";
    m_impl->ForgetLabelSize();
    m_impl->normalBackground = background;
    m_impl->normalText = textColor;
    m_impl->pressedBackground = pressedBackground;
    m_impl->pressedText = pressedText;
    m_impl->rendered.Invalidate();
    m_impl->initialised = true;
    m_impl->Layout(x, y);
}

BOOL DhSwitchButton::GetClientRect(RECT* rect) const
{
    if (!rect)
        return FALSE;
    *rect = RECT{};
    if (!m_impl->Handle())
        return FALSE;
    *rect = Utils::GetWindowRelativeRect(m_impl->Handle());
    return TRUE;
}

BOOL DhSwitchButton::MoveWindow(const RECT* rect, BOOL repaint)
{
    if (!rect || !m_impl->Handle())
        return FALSE;
    return ::MoveWindow(m_impl->Handle(), rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                        repaint);
}

DhSwitchButton::operator HWND() const { return m_impl->Handle(); }

void DhSwitchButton::SetPressedStatus() { m_impl->SetPressed(true); }

void DhSwitchButton::ResetStatus() { m_impl->SetPressed(false); }

bool DhSwitchButton::IsPressed() const { return m_impl->pressed; }
