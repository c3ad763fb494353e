#include "libTitle/titlebar/DhTitlebarDelegate.h"

#include <windowsx.h>

#include <iostream>

#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/host/I18n.h"
#include "libTitle/services/ChildClip.h"
#include "libTitle/services/Globals.h"
#include "libTitle/services/HostGraphics.h"
#include "libTitle/services/HostKeys.h"
#include "libTitle/services/HostRequest.h"
#include "libTitle/services/SystemMenu.h"
#include "libTitle/services/TopLevelWindow.h"
#include "libTitle/services/TranslationKeys.h"
#include "libTitle/titlebar/KeyboardOrder.h"
#include "libTitle/geometry/TitlebarLayout.h"
#include "winframe/CMemoryDC.h"
#include "winframe/CPaintDC.h"
#include "winframe/GdiColor.h"
#include "winframe/SystemLookChange.h"

namespace {

SIZE SizeOf(const RECT& rect) { return SIZE{rect.right - rect.left, rect.bottom - rect.top}; }

constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE;

// A brush's colour: a new brush may take a freed one's handle, so the colour is what is compared.
COLORREF BrushColor(HBRUSH brush)
{
    LOGBRUSH logBrush = {};
    return brush && ::GetObjectW(brush, sizeof(logBrush), &logBrush) ? logBrush.lbColor : CLR_INVALID;
}

// The category that LIBTITLE_COMMAND_CHANGE_TYPE carries for a tab's control ID; IDs without a
// category keep the record's zero.
int64_t CategoryOfTab(WORD id)
{
    switch (id) {
    case ID_TAB_MY_DEVICE:
        return 0;
    case ID_TAB_GEARLOFT:
        return 1;
    case ID_TAB_RESERVED_2:
        return 2;
    default:
        return 0;
    }
}

// Whether the keyboard can go to `window` now.
bool CanTakeFocus(HWND window)
{
    return window && ::IsWindowVisible(window) && ::IsWindowEnabled(window);
}

// Sends the message to every window inside `parent`, children before their own children.
void PassOnInside(HWND parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageW(child, message, wParam, lParam);
        PassOnInside(child, message, wParam, lParam);
    }
}

} // namespace

DhTitlebarDelegate::DhTitlebarDelegate(float scale, uint32_t options) : m_titleRect(0.0f, 0.0f, 0.0f, 0.0f)
{
    AdoptScale(scale);
    m_rightWindow.AskImageSizesByResolution((options & LIBTITLE_OPTION_IMAGES_BY_RESOLUTION) != 0);
    m_windowMenu = (options & LIBTITLE_OPTION_WINDOW_MENU) != 0;
    m_captionHitTest = (options & LIBTITLE_OPTION_CAPTION_HIT_TEST) != 0;
    m_rightWindow.OpenWindowMenuOnRightClick(m_windowMenu);
}

void DhTitlebarDelegate::AdoptScale(float scale)
{
    // The one place the module's scale is written: everything of the module reads it from here on.
    g_dpiScale = scale;
}

LRESULT DhTitlebarDelegate::OnCreate(const CREATESTRUCTW* create)
{
    // The window manager always sends its structure; a WM_CREATE without one is not a creation.
    if (!create)
        return -1;
    // A live bar is created once: a second WM_CREATE (any in-process sender can send one) would delete
    // the brush both window classes erase with and ask the host for fonts again.
    if (m_created)
        return 0;
    m_created = true;
    // The direction the bar takes from its parent when it is made; every layout and window of the bar
    // follows it.
    m_direction = DirectionOfWindow(m_hWnd);
    m_nullBrush = WTL::StockObject<HBRUSH>(NULL_BRUSH);
    ReadBarColours();

    Gdiplus::Font* titleFont = nullptr;
    Gdiplus::Font* tabFont = nullptr;
    AskForFonts(titleFont, tabFont);
    m_titleFont = titleFont;
    m_tabFont = tabFont;
    return 0;
}

void DhTitlebarDelegate::ReadBarColours()
{
    BASUserDefaults* defaults = BASUserDefaults::GetUserDefaults(HostKeys::kDefaultsStore);
    m_titleFontColor = defaults->GetRGB(HostKeys::kTitleFontColor);
    m_bkgColor = defaults->GetRGB(HostKeys::kBackgroundColor);
    const COLORREF partColor = defaults->GetRGB(HostKeys::kPartColor);
    WTL::CBrush background(::CreateSolidBrush(m_bkgColor));
    // Both window classes erase with the bar's brush: they take the new one before the old one is freed.
    if (m_bkgBrush) {
        ::SetClassLongPtrW(m_hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(background.get()));
        if (m_rightWindow.m_hWnd)
            ::SetClassLongPtrW(m_rightWindow, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(background.get()));
    }
    m_bkgBrush = std::move(background);
    m_partBrush.reset(::CreateSolidBrush(partColor));
}

void DhTitlebarDelegate::AskForFonts(Gdiplus::Font*& titleFont, Gdiplus::Font*& tabFont)
{
    // Two requests on one record: the title and the tabs may get distinct font objects. A host that
    // does not answer the second leaves the first answer in `data`.
    HostRequest request(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT);
    request.key = HostKeys::kTitleFont;
    request.Send();
    titleFont = GdiplusFontFromAnswer(request.data);
    request.key = HostKeys::kTitleFont;
    request.Send();
    tabFont = GdiplusFontFromAnswer(request.data);
}

HBRUSH DhTitlebarDelegate::OnCtlColor(HDC dc, HWND)
{
    // The control paints no background: the bar's painting shows through.
    ::SetBkMode(dc, TRANSPARENT);
    return m_nullBrush.get();
}

void DhTitlebarDelegate::OnLButtonDown(UINT, POINT point)
{
    // As if the top-level window's own caption had been pressed: the window system runs the move. The
    // point goes on as the press gave it, in the bar's client coordinates.
    ::PostMessageW(FindTopLevelWindow(m_hWnd), WM_NCLBUTTONDOWN, HTCAPTION,
                   MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void DhTitlebarDelegate::OnLButtonDblClk(UINT, POINT)
{
    m_rightWindow.ToggleMaximized();
}

void DhTitlebarDelegate::OnRButtonUp(UINT, POINT point)
{
    // The host's first: the default procedure sends WM_CONTEXTMENU up to its window, and a host with a
    // caption menu of its own keeps it. Only a host that asks for it gets the window menu from the bar.
    if (!m_windowMenu) {
        SetMsgHandled(FALSE);
        return;
    }
    // The free caption area: tabs and the strip are windows of their own and get their own clicks.
    ::ClientToScreen(m_hWnd, &point);
    SystemMenu::Open(FindTopLevelWindow(m_hWnd), point);
}

BOOL DhTitlebarDelegate::OnEraseBkgnd(HDC)
{
    // OnPaint covers the whole bar from its off-screen copy; erasing would only flicker.
    return TRUE;
}

void DhTitlebarDelegate::Init(std::wstring title)
{
    UseBackgroundForWindowClass();
    m_title = TitleText::Kept(title.data(), title.size());
    ++m_titleVersion;
    // Not painted: what the bar's accessible object reads as its name.
    ::SetWindowTextW(m_hWnd, m_title.c_str());
    RECT bar = {};
    ::GetClientRect(m_hWnd, &bar);
    CreateStrip(bar);
    ReadCategoryColours();
    CreateMyDeviceTab(bar);
    if (IsGearloftLoaded())
        CreateGearloftTab();
    // The host is not told: it starts on "My Device" too.
    m_categoryTabs.StartWithMyDevice();
    // The bar as the top-level window's caption for the window manager, once its windows exist.
    if (m_captionHitTest)
        m_nonClientCaption.Attach(m_hWnd, m_rightWindow, m_windowMenu);
}

void DhTitlebarDelegate::UseBackgroundForWindowClass()
{
    ::SetClassLongPtrW(m_hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(m_bkgBrush.get()));
}

void DhTitlebarDelegate::CreateStrip(const RECT& bar)
{
    // The strip paints with a brush of its own in the bar's colour; its window class erases with the bar's.
    m_rightWindow.SetUp(m_bkgColor, m_direction);
    RECT stripRect = LayoutFor(SizeOf(bar)).stripAtCreation;
    m_rightWindow.Create(m_hWnd, stripRect, nullptr, kChildStyle, 0, 0U);
    ::SetClassLongPtrW(m_rightWindow, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(m_bkgBrush.get()));
}

void DhTitlebarDelegate::ReadCategoryColours()
{
    BASUserDefaults* defaults = BASUserDefaults::GetUserDefaults(HostKeys::kDefaultsStore);
    m_categorySelectBkgColor = defaults->GetRGB(HostKeys::kCategorySelectBackgroundColor);
    m_categorySelectFontColor = defaults->GetRGB(HostKeys::kCategorySelectFontColor);
    m_categoryUnselectFontColor = defaults->GetRGB(HostKeys::kCategoryUnselectFontColor);
}

void DhTitlebarDelegate::CreateMyDeviceTab(const RECT& bar)
{
    m_categoryTabs.MakeMyDevice(m_hWnd, m_tabFont, CurrentTabColours(), CurrentDpiScale());
    PlaceNewestTab(SizeOf(bar));
}

bool DhTitlebarDelegate::IsGearloftLoaded()
{
    HostRequest loaded(LIBTITLE_COMMAND_MODULE_LOADED);
    loaded.arg = 1; // the category of the second tab
    loaded.Send();
    return loaded.value != 0;
}

int DhTitlebarDelegate::NextTabX(bool& read)
{
    read = m_categoryTabs.ReportNewestPlaced();
    return LayoutFor(SIZE{}).tabs.back().left;
}

int DhTitlebarDelegate::NextTabX()
{
    bool read = true;
    return NextTabX(read);
}

void DhTitlebarDelegate::CreateGearloftTab()
{
    const int x = NextTabX();
    m_categoryTabs.MakeGearloft(m_hWnd, m_tabFont, CurrentTabColours(), CurrentDpiScale(), x);
    PlaceNewestTab(ClientSize());
}

bool DhTitlebarDelegate::PlaceNewestTab(SIZE bar)
{
    return m_categoryTabs.PlaceNewest(LayoutFor(bar));
}

TabColours DhTitlebarDelegate::CurrentTabColours() const
{
    TabColours colours;
    colours.background = m_bkgColor;
    colours.text = UnselectedTabTextColor();
    colours.selectedBackground = m_categorySelectBkgColor;
    colours.selectedText = m_categorySelectFontColor;
    return colours;
}

SIZE DhTitlebarDelegate::ClientSize() const
{
    RECT bar = {};
    ::GetClientRect(m_hWnd, &bar);
    return SizeOf(bar);
}

void DhTitlebarDelegate::OnDestroy()
{
    // A window that is gone keeps no off-screen copy and no accessible object; the default handling
    // goes on.
    m_rendered.Release();
    m_keptTitles.Release();
    TitlebarAccessible::DisconnectKept(m_accessible);
    m_focusReturn = nullptr;
    // Nothing sent from other threads is kept for a bar that is gone.
    BarThread::Instance().WindowDestroyed(m_hWnd);
    SetMsgHandled(FALSE);
}

LRESULT DhTitlebarDelegate::OnPaint()
{
    // A step of a resize, a title or a DPI change that failed is done now, before the bar is painted; the
    // whole bar is then part of this paint.
    if (m_scalePending || m_layoutPending) {
        if (m_scalePending)
            ApplyScale();
        else
            ApplyLayout();
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    WTL::CPaintDC paintDc(m_hWnd);
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return 1;
    // The tabs and the strip paint themselves; covering them here would blank them until they do.
    HWND children[8] = {m_rightWindow.m_hWnd};
    std::size_t count = 1;
    for (DhSwitchButton* tab : m_categoryTabs.Tabs())
        if (count < sizeof(children) / sizeof(children[0]))
            children[count++] = *tab;
    ExcludeVisibleChildren(m_hWnd, paintDc, children, count);
    const TitlebarLook look = CurrentLook(client);
    m_rendered.Paint(paintDc, client, look, [this, &look](HDC dc) { return Render(dc, look); });
    return 1;
}

TitlebarLook DhTitlebarDelegate::CurrentLook(const RECT& client) const
{
    TitlebarLook look;
    look.width = client.right;
    look.height = client.bottom;
    look.background = BrushColor(m_bkgBrush.get());
    look.part = BrushColor(m_partBrush.get());
    look.partRect = m_partRect;
    look.titleRect = m_titleRect;
    look.title = m_titleCut ? m_shownTitle.c_str() : m_title.c_str();
    look.titleLength = m_titleCut ? m_shownTitle.length() : m_title.length();
    look.titleVersion = m_titleVersion;
    look.font = m_titleFont;
    look.textColor = TitleColor();
    look.rightToLeft = m_direction == ReadingDirection::RightToLeft;
    return look;
}

bool DhTitlebarDelegate::Render(HDC dc, const TitlebarLook& look)
{
    const RECT client = {0, 0, look.width, look.height};
    ::SetBkMode(dc, TRANSPARENT);
    bool whole = ::FillRect(dc, &client, m_bkgBrush) != 0;
    whole = ::FillRect(dc, &look.partRect, m_partBrush) != 0 && whole;
    // Until ChangeSize has placed the title its rectangle is empty, and GDI+ would take an empty
    // layout rectangle as "no bounds" and draw the title at the bar's top left corner.
    if (!(look.titleRect.Width > 0.0f && look.titleRect.Height > 0.0f))
        return whole;
    TitleTileInput where;
    where.bar = SIZE{look.width, look.height};
    where.titleRect = look.titleRect;
    where.measuredTitle = m_measuredTitle;
    where.cut = m_titleCut;
    where.rightToLeft = look.rightToLeft;
    where.partRect = look.partRect;
    const TitleTile tile = PlaceTitleTile(where);
    const KeptTitleLook titleLook = {look.title,      look.titleLength,      look.titleVersion, look.font,
                                     look.textColor,  look.background,       look.part,         look.height,
                                     look.titleRect.Y, look.titleRect.Height, m_titleCut,        look.rightToLeft};
    if (whole && m_keptTitles.CopyTo(dc, titleLook, tile)) {
        m_titleDrawnWidth = look.width;
        return true;
    }
    {
        Gdiplus::Color textColor = WTL::ToGdiplusColor(look.textColor);
        Gdiplus::Graphics graphics(dc);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        // A cut title starts where its reading starts, so that its first glyph stays put while the bar is resized.
        if (m_titleCut)
            whole = TitleText::DrawLine(graphics, look.titleRect, m_shownTitle.c_str(), look.font, &textColor,
                                        look.rightToLeft, TitleText::Placement::AtReadingStart) && whole;
        else
            whole = m_titleText.Draw(graphics, look.titleRect, m_title, look.font, &textColor, client.right,
                                     look.rightToLeft) && whole;
        // Every call on the graphics, the host library's drawing on it included, left its failure there.
        whole = graphics.GetLastStatus() == Gdiplus::Ok && whole;
    }
    // Kept only when a resize has moved it (a bar that is only ever repainted needs no copy), and only
    // when it was drawn whole.
    if (whole && m_titleDrawnWidth != 0 && m_titleDrawnWidth != look.width)
        m_keptTitles.Keep(dc, titleLook, tile);
    m_titleDrawnWidth = look.width;
    return whole;
}

void DhTitlebarDelegate::ChangeSize(int newWidth)
{
    // A bar whose window could not be made has nothing to lay out; with a null window the redraw
    // calls below would act on the whole desktop.
    if (!IsWindow())
        return;
    // The framework's resize would take -1 as "keep the width" while the layout used it as a width;
    // no negative width is a width, so the bar stays as it is.
    if (newWidth < 0)
        return;
    RECT old = {};
    ::GetClientRect(m_hWnd, &old);
    // The width asked for is the truth from now on: what cannot be applied now is at the next paint.
    m_requestedWidth = newWidth;
    m_resizePending = true;
    ApplyLayout();
    // A host sends a resize whenever its window is maximised or restored, by whatever means: the toggle
    // follows a change of the window's maximised state.
    m_rightWindow.FollowWindowState(FindTopLevelWindow(m_hWnd));

    // The old area at once, then the whole bar with the next WM_PAINT.
    ::RedrawWindow(m_hWnd, &old, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

bool DhTitlebarDelegate::ApplyLayout()
{
    m_layoutPending = true;
    RECT bar = {};
    if (!::GetClientRect(m_hWnd, &bar))
        return false;
    if (m_resizePending) {
        if (!ResizeClient(m_requestedWidth, bar.bottom - bar.top, FALSE))
            return false;
        m_resizePending = false;
        // The window system clamps what it is asked for (a width of 32,768 and more to 32,767): the strip
        // and the title go where the bar's client area ends, not where it was asked to.
        if (!::GetClientRect(m_hWnd, &bar))
            return false;
    }
    TitlebarLayout layout;
    const bool measured = LayOutTitle(SizeOf(bar), layout);
    const bool moved = m_rightWindow.Apply(layout);
    m_categoryTabs.Apply(layout, [this](HWND tab) { MoveFocusAlong(tab, false); });
    m_layoutPending = !measured || !moved;
    return !m_layoutPending;
}

int DhTitlebarDelegate::MinWidth() const
{
    if (!IsWindow())
        return 0;
    RECT bar = {};
    ::GetClientRect(m_hWnd, &bar);
    return LayoutFor(SizeOf(bar)).minWidth;
}

bool DhTitlebarDelegate::LayOutTitle(SIZE bar, TitlebarLayout& layout)
{
    bool titleChanged = false;
    m_measuredTitle = m_titleText.Measure(m_hWnd, m_title, m_titleFont, titleChanged);
    if (titleChanged)
        ++m_titleVersion; // a new text in the same buffer is still a new look
    // Without a font there is nothing to measure; with one, a measurement that failed is taken again.
    bool whole = !m_titleFont || m_titleText.Holds(m_title, m_titleFont);
    layout = LayoutFor(bar);
    m_titleRect = layout.titleRect;
    m_partRect = layout.partRect;
    m_laidOut = true;
    const std::wstring shown =
        layout.titleCut ? m_titleText.Shortened(m_hWnd, layout.titleRect.Width,
                                                layout.direction == ReadingDirection::RightToLeft, whole)
                        : std::wstring();
    if (layout.titleCut != m_titleCut || shown != m_shownTitle)
        ++m_titleVersion; // another text is drawn
    m_titleCut = layout.titleCut;
    m_shownTitle = shown;
    return whole;
}

void DhTitlebarDelegate::SetActive(bool active)
{
    if (!active && !m_inactiveColorRead) {
        // Asked for only once the bar goes inactive: a host that never says so sees the reads of old.
        m_titleInactiveFontColor =
            BASUserDefaults::GetUserDefaults(HostKeys::kDefaultsStore)->GetRGB(HostKeys::kTitleInactiveFontColor);
        m_inactiveColorRead = true;
    }
    m_rightWindow.SetActive(active);
    if (active == m_active)
        return;
    m_active = active;
    if (!IsWindow())
        return;
    RecolourTabs();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void DhTitlebarDelegate::RecolourTabs()
{
    RECT bar = {};
    ::GetClientRect(m_hWnd, &bar);
    m_categoryTabs.Recolour(LayoutFor(SizeOf(bar)), CurrentTabColours());
}

void DhTitlebarDelegate::SetTitle(const wchar_t* title)
{
    m_title = TitleText::Kept(title);
    ++m_titleVersion;
    // The bar's accessible object is named by the title (the bar's window text, never painted): a screen
    // reader that listens hears the change.
    if (IsWindow()) {
        ::SetWindowTextW(m_hWnd, m_title.c_str());
        ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
    }
    // Before the first ChangeSize a bar shows no title yet, whichever it was made with.
    if (!m_laidOut || !IsWindow())
        return;
    ApplyLayout();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

TitlebarLayoutInput DhTitlebarDelegate::LayoutInput(SIZE bar) const
{
    TitlebarLayoutInput input;
    m_rightWindow.AddRowTo(input);
    input.scale = CurrentDpiScale();
    input.direction = m_direction;
    input.bar = bar;
    m_categoryTabs.AddReportsTo(input);
    input.measuredTitle = m_measuredTitle;
    return input;
}

TitlebarLayout DhTitlebarDelegate::LayoutFor(SIZE bar) const
{
    return ComputeTitlebarLayout(LayoutInput(bar));
}

bool DhTitlebarDelegate::ChangeDpi(float scale, const RECT* place)
{
    // Everything is asked for before anything changes, in the order of a create: commands that the host
    // sends while it answers find the bar whole, at the scale it was laid out for.
    Gdiplus::Font* titleFont = nullptr;
    Gdiplus::Font* tabFont = nullptr;
    AskForFonts(titleFont, tabFont);
    const HFONT stripFont = DhTitlebarRightWindow::AskForFont();

    AdoptScale(scale);
    const bool tabFontChanged = tabFont != m_tabFont.get();
    m_titleFont = titleFont;
    m_tabFont = tabFont;
    m_stripFont = stripFont;
    // A host that destroyed the bar while answering: nothing is left to lay out, and nothing of before held.
    if (!IsWindow())
        return true;
    // What was asked is kept: a step that cannot be carried out now is at the next paint.
    m_scalePending = true;
    m_movePending = place != nullptr;
    if (place)
        m_place = *place;
    m_remakeTabs = m_remakeTabs || tabFontChanged;
    RECT old = {};
    ::GetClientRect(m_hWnd, &old);
    ApplyScale();
    m_rightWindow.FollowWindowState(FindTopLevelWindow(m_hWnd));
    ::RedrawWindow(m_hWnd, &old, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return true;
}

bool DhTitlebarDelegate::ApplyScale()
{
    if (m_movePending)
        m_movePending = !MoveTo(m_place);
    RECT bar = {};
    if (!::GetClientRect(m_hWnd, &bar))
        return false;
    const bool stripPlaced = m_rightWindow.ChangeDpi(m_stripFont, CurrentDpiScale().Scaled(TitlebarDesign::kStripHeight));
    // A tab takes its font when its window is made: a new font needs a new window, and a window that
    // could not be made is made now.
    m_remakeTabs = !m_categoryTabs.RemakeWindows(m_hWnd, m_tabFont, m_remakeTabs);
    // The tabs are placed anew as the set-up places them, the second at the first one's end.
    m_categoryTabs.BeginDpiChange(CurrentDpiScale().Factor());
    bool placed = m_categoryTabs.SetUpMyDevice(CurrentTabColours(), CurrentDpiScale());
    placed = PlaceNewestTab(SizeOf(bar)) && placed;
    // The second tab keeps the library's own scale, as when it was made.
    if (m_categoryTabs.HasGearloft()) {
        bool read = true;
        const int x = NextTabX(read);
        placed = m_categoryTabs.SetUpGearloft(CurrentTabColours(), CurrentDpiScale(), x) && read && placed;
        placed = PlaceNewestTab(ClientSize()) && placed;
    }
    // The kept renderings may hold the old font's address, which a new font may take once it is freed.
    m_rendered.Invalidate();
    m_keptTitles.Forget();
    // The bar is as wide as it now is.
    m_requestedWidth = bar.right;
    m_resizePending = true;
    const bool laidOut = ApplyLayout();
    m_scalePending = m_movePending || m_remakeTabs || !stripPlaced || !placed || !laidOut;
    return !m_scalePending;
}

bool DhTitlebarDelegate::MoveTo(const RECT& place)
{
    // Sizes formed in 64 bits: an absurd rectangle must not overflow. An inverted one is no size at all;
    // the window system caps what it cannot hold, and the layout reads back what it applied.
    const long long width = static_cast<long long>(place.right) - place.left;
    const long long height = static_cast<long long>(place.bottom) - place.top;
    return ::SetWindowPos(m_hWnd, nullptr, place.left, place.top, WTL::ClampToInt(width > 0 ? width : 0),
                          WTL::ClampToInt(height > 0 ? height : 0), SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

void DhTitlebarDelegate::SelectMyDevice()
{
    if (const HWND window = m_categoryTabs.PressMyDevice())
        ChangeCategory(ID_TAB_MY_DEVICE, window);
}

void DhTitlebarDelegate::AllowUpdateCheckAgain()
{
    m_rightWindow.AllowUpdateCheck();
}

bool DhTitlebarDelegate::AnnounceUpdateCheck(int64_t outcome)
{
    return m_rightWindow.AnnounceUpdateCheck(outcome);
}

LRESULT DhTitlebarDelegate::OnSystemLookChange(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!WTL::IsSystemLookChange(message, wParam, lParam)) {
        SetMsgHandled(FALSE);
        return 0;
    }
    FollowSystemLook(message, wParam, lParam);
    return 0;
}

void DhTitlebarDelegate::FollowSystemLook(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Before the create has read them there is nothing to read again.
    if (!m_created || !IsWindow())
        return;
    // High contrast maps the colour keys to the system's colours: every colour is read again, the inactive
    // title's only if the bar has read it before, as a bar made now would.
    ReadBarColours();
    ReadCategoryColours();
    if (m_inactiveColorRead)
        m_titleInactiveFontColor =
            BASUserDefaults::GetUserDefaults(HostKeys::kDefaultsStore)->GetRGB(HostKeys::kTitleInactiveFontColor);
    m_rightWindow.FollowSystemLook(m_bkgColor);
    m_categoryTabs.TakeBackground(m_bkgColor);
    RecolourTabs();
    // The controls read what they draw from the system themselves (high contrast, the focus border); only
    // top-level windows are told of a change, so the bar tells every window inside it.
    PassOnInside(m_hWnd, message, wParam, lParam);
    // A look change may draw text otherwise in the same colours (font smoothing): nothing kept shows.
    m_rendered.Invalidate();
    m_keptTitles.Forget();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT DhTitlebarDelegate::OnRunQueued(UINT, WPARAM, LPARAM)
{
    BarThread::Instance().RunQueued();
    return 0;
}

void DhTitlebarDelegate::OnChangeType(UINT, int id, HWND control)
{
    ChangeCategory(static_cast<WORD>(id), control);
}

void DhTitlebarDelegate::ChangeCategory(WORD id, HWND tab)
{
    if (!m_categoryTabs.Select(tab))
        return;
    // As the standard tab control announces a switch: the tab that is selected now, once.
    ::NotifyWinEvent(EVENT_OBJECT_SELECTION, tab, OBJID_CLIENT, CHILDID_SELF);
    std::cout << "Pressed One" << std::endl;
    HostRequest request(LIBTITLE_COMMAND_CHANGE_TYPE);
    request.value = CategoryOfTab(id);
    request.Send();
}

// --- keyboard ------------------------------------------------------------------------------------

HWND DhTitlebarDelegate::TabRowStop() const
{
    const HWND selected = m_categoryTabs.Selected();
    if (CanTakeFocus(selected))
        return selected;
    for (DhSwitchButton* tab : m_categoryTabs.Tabs())
        if (CanTakeFocus(*tab))
            return *tab;
    return nullptr;
}

std::vector<HWND> DhTitlebarDelegate::KeyboardStops() const
{
    std::vector<HWND> stops;
    if (const HWND row = TabRowStop())
        stops.push_back(row);
    for (HWND button : m_rightWindow.ButtonsLeftToRight())
        if (CanTakeFocus(button))
            stops.push_back(button);
    return stops;
}

void DhTitlebarDelegate::MoveFocusAlong(HWND from, bool backwards)
{
    const std::vector<HWND> stops = KeyboardStops();
    int current = -1;
    if (m_categoryTabs.IsTab(from)) {
        current = TabRowStop() ? 0 : -1;
    } else {
        for (size_t i = 0; i < stops.size(); ++i)
            if (stops[i] == from)
                current = static_cast<int>(i);
    }
    const int next = NextKeyboardStop(static_cast<int>(stops.size()), current, backwards);
    if (next >= 0)
        ::SetFocus(stops[static_cast<size_t>(next)]);
}

void DhTitlebarDelegate::GiveFocusBack()
{
    HWND back = m_focusReturn;
    m_focusReturn = nullptr;
    // A window that has gone, hides, is disabled or is part of the bar cannot have it back: the
    // top-level window takes it, as it would from a closed pane.
    if (!CanTakeFocus(back) || back == m_hWnd || ::IsChild(m_hWnd, back))
        back = ::GetAncestor(m_hWnd, GA_ROOT);
    if (back)
        ::SetFocus(back);
}

bool DhTitlebarDelegate::ToggleKeyboardFocus()
{
    if (!IsWindow())
        return false;
    const HWND focus = ::GetFocus();
    if (focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus))) {
        GiveFocusBack();
        return true;
    }
    const std::vector<HWND> stops = KeyboardStops();
    if (stops.empty())
        return false;
    m_focusReturn = focus;
    ::SetFocus(stops.front());
    return true;
}

LRESULT DhTitlebarDelegate::OnFocusKey(UINT, WPARAM key, LPARAM control)
{
    // Only the bar's own controls move the focus through it.
    const HWND from = reinterpret_cast<HWND>(control);
    if (!from || !::IsChild(m_hWnd, from) || (key != VK_TAB && key != VK_ESCAPE && key != VK_F6)) {
        SetMsgHandled(FALSE);
        return 0;
    }
    if (key == VK_TAB)
        MoveFocusAlong(from, ::GetKeyState(VK_SHIFT) < 0);
    else
        GiveFocusBack();
    return 1;
}

// --- accessibility -------------------------------------------------------------------------------

LRESULT DhTitlebarDelegate::OnGetObject(WPARAM flags, LONG objectId)
{
    LRESULT object = 0;
    if (TitlebarAccessible::AnswerGetObject(m_accessible, m_accessibleSource, flags, objectId, object))
        return object;
    SetMsgHandled(FALSE); // the default proxy, or another object
    return 0;
}

LRESULT DhTitlebarDelegate::OnStripGetObject(UINT, WPARAM flags, LPARAM objectId)
{
    LRESULT object = 0;
    TitlebarAccessible::AnswerStripGetObject(m_accessible, m_accessibleSource, flags, objectId, object);
    return object; // 0: the strip's default object
}

LRESULT DhTitlebarDelegate::OnAccessibleParent(UINT, WPARAM control, LPARAM)
{
    const HWND asking = reinterpret_cast<HWND>(control);
    const bool tab = m_categoryTabs.IsTab(asking);
    const bool button = !tab && asking && m_rightWindow.m_hWnd && ::IsChild(m_rightWindow, asking);
    if (!tab && !button) {
        SetMsgHandled(FALSE);
        return 0;
    }
    if (!m_accessible)
        m_accessible.reset(TitlebarAccessible::Create(m_accessibleSource));
    if (!m_accessible)
        return 0;
    return reinterpret_cast<LRESULT>(tab ? m_accessible->TabList() : m_accessible->AsParent());
}

std::wstring DhTitlebarDelegate::AccessibleSource::Title() const
{
    const HWND bar = m_bar.m_hWnd;
    const int length = bar ? ::GetWindowTextLengthW(bar) : 0;
    if (length <= 0)
        return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(bar, &text[0], length + 1)));
    return text;
}

std::vector<HWND> DhTitlebarDelegate::AccessibleSource::Tabs() const
{
    std::vector<HWND> tabs;
    for (DhSwitchButton* tab : m_bar.m_categoryTabs.Tabs())
        tabs.push_back(*tab);
    return tabs;
}

std::vector<HWND> DhTitlebarDelegate::AccessibleSource::StripButtons() const
{
    return m_bar.m_rightWindow.ButtonsLeftToRight();
}

const wchar_t* DhTitlebarDelegate::AccessibleSource::TabListName() const
{
    return wxGetTranslation(TranslationKeys::kCategories, HostKeys::kTranslationDomain);
}

const wchar_t* DhTitlebarDelegate::AccessibleSource::Translated(const wchar_t* key) const
{
    return wxGetTranslation(key, HostKeys::kTranslationDomain);
}
