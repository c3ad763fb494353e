#include "libTitle/rightwindow/DhTitlebarRightWindow.h"

#include <windowsx.h>

#include <cwchar>
#include <string>

#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/host/BASUtilityApp.h"
#include "libTitle/host/I18n.h"
#include "libTitle/host/Utils.h"
#include "libTitle/geometry/CaptionButtons.h"
#include "libTitle/services/AccessibleText.h"
#include "libTitle/services/ChildClip.h"
#include "libTitle/services/FindUrl.h"
#include "libTitle/services/Globals.h"
#include "libTitle/services/HostGraphics.h"
#include "libTitle/services/HostKeys.h"
#include "libTitle/services/HostRequest.h"
#include "libTitle/services/SettingsMenuEntries.h"
#include "libTitle/services/SystemMenu.h"
#include "libTitle/services/TopLevelWindow.h"
#include "libTitle/services/TranslationKeys.h"
#include "libTitle/geometry/TitlebarLayout.h"
#include "winframe/CMemoryDC.h"
#include "winframe/CMenu.h"
#include "winframe/CPaintDC.h"
#include "winframe/GdiColor.h"

namespace {

constexpr int kSepPenWidth = 1; // not scaled

// The caption icons of a window that is not active, as opacity of 255: dimmed, still plain to see.
constexpr WPARAM kOpaqueIcon = 255;
constexpr WPARAM kInactiveIconOpacity = 115;

// Owner-drawn menu items: padding around the text extent, in pixels at every scale. Across, one check-mark
// width (SM_CXMENUCHECK) on each side; the system widens the items by a few pixels more.
// Room above and below a menu item's text at 100 %, scaled with the bar.
constexpr float kItemPadding = 2.0f;

// The host's bitmap for `key`: borrowed, never freed here.
WTL::Borrowed<Gdiplus::Bitmap*> LookUpImage(const char* key) { return LookUpHostImage(key); }

// Tells an image button to size itself by its bitmap's resolution. A message, not a call: a controls
// library that does not know it ignores it and keeps the pixel size.
void AskSizeByResolution(HWND button)
{
    static const UINT message = ::RegisterWindowMessageW(DHIMGBUTTON_SIZE_BY_RESOLUTION);
    if (message != 0 && button)
        ::SendMessageW(button, message, TRUE, 0);
}

// Ends a button's hover and pressed looks and hides its tooltip, as the system's cancel-mode message does
// for any control; the next mouse move over it starts them anew.
void EndButtonLook(HWND button)
{
    if (button && ::IsWindow(button))
        ::SendMessageW(button, WM_CANCELMODE, 0, 0);
}

// Gives an image button its own fills under the mouse and while pressed (the close button's red); a
// controls library that does not know the message keeps its usual looks.
void AskHotFills(HWND button, COLORREF hover, COLORREF pressed)
{
    static const UINT message = ::RegisterWindowMessageW(DHIMGBUTTON_SET_HOT_FILLS);
    if (message != 0 && button)
        ::SendMessageW(button, message, static_cast<WPARAM>(hover), static_cast<LPARAM>(pressed));
}

const wchar_t* ItemText(ULONG_PTR itemData)
{
    const wchar_t* text = reinterpret_cast<const wchar_t*>(itemData);
    return text ? text : L"";
}

SIZE MeasureText(HDC dc, const wchar_t* text)
{
    SIZE size = {};
    ::GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size);
    return size;
}

// An item's string: its text with the first letter marked as the access key that the menu's letters
// act on ("&About"), a '&' of the text itself doubled, as a menu the system draws would carry it.
std::wstring WithAccessKey(const wchar_t* text)
{
    std::wstring marked = L"&";
    for (const wchar_t* c = text ? text : L""; *c; ++c) {
        if (*c == L'&')
            marked += L'&';
        marked += *c;
    }
    return marked;
}

// The access key a menu string marks: the character after its first single '&'; 0 when none.
wchar_t AccessKeyOf(const wchar_t* string)
{
    for (const wchar_t* c = string; c && *c; ++c) {
        if (*c != L'&')
            continue;
        if (c[1] != L'&')
            return c[1];
        ++c; // a doubled '&' is the character itself
    }
    return 0;
}

// An owner-drawn item whose item data is the translation the drawing reads, and which also carries that
// text as its string with its access key marked, so that GetMenuString and assistive technology read
// the name and the key.
void AppendNamedItem(WTL::CMenu& menu, UINT id, const wchar_t* text)
{
    menu.AppendMenu(MF_OWNERDRAW, id, text);
    std::wstring marked = WithAccessKey(text);
    MENUITEMINFOW item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_STRING; // the string only: the type stays owner-draw, the data the translation
    item.dwTypeData = &marked[0];
    ::SetMenuItemInfoW(menu, id, FALSE, &item);
}

// Enter clicks the focused settings button on its key-down, and the host's TranslateMessage has queued
// that press's character already: the menu loop would take the '\r' as "run the selected item" with
// nothing selected and close at once. While Enter is still down, its queued characters are dropped.
void DropCharacterOfOpeningKey()
{
    if (::GetKeyState(VK_RETURN) >= 0)
        return;
    MSG queued = {};
    while (::PeekMessageW(&queued, nullptr, WM_CHAR, WM_CHAR, PM_NOREMOVE | PM_NOYIELD) && queued.wParam == L'\r')
        ::PeekMessageW(&queued, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD);
}

// A letter compared as the system compares menu access keys: without case.
wchar_t UpperLetter(wchar_t letter)
{
    wchar_t buffer[2] = {letter, 0};
    ::CharUpperBuffW(buffer, 1);
    return buffer[0];
}

bool DrawVerticalLine(HDC dc, int x, int top, int bottom)
{
    return ::MoveToEx(dc, x, top, nullptr) && ::LineTo(dc, x, bottom);
}

// Marks the settings menu open for as long as OnSetting runs it, however OnSetting is left.
class MenuOpenGuard {
public:
    explicit MenuOpenGuard(bool& open) : m_open(open) { m_open = true; }
    ~MenuOpenGuard() { m_open = false; }
    MenuOpenGuard(const MenuOpenGuard&) = delete;
    MenuOpenGuard& operator=(const MenuOpenGuard&) = delete;

private:
    bool& m_open;
};

} // namespace

DhTitlebarRightWindow::DhTitlebarRightWindow() = default;

TitlebarLayoutInput DhTitlebarRightWindow::RowInput() const
{
    TitlebarLayoutInput input;
    AddRowTo(input);
    return input;
}

void DhTitlebarRightWindow::SetUp(COLORREF background, ReadingDirection direction)
{
    m_bkgColor = background;
    m_bkgBrush.reset(::CreateSolidBrush(background));
    m_direction = direction;
}

bool DhTitlebarRightWindow::Apply(const TitlebarLayout& layout)
{
    const RECT& strip = layout.strip;
    return ::MoveWindow(m_hWnd, strip.left, strip.top, strip.right - strip.left, strip.bottom - strip.top, TRUE) !=
           FALSE;
}

void DhTitlebarRightWindow::AddRowTo(TitlebarLayoutInput& input) const
{
    input.scale = CurrentDpiScale();
    input.direction = m_direction;
    input.buttonGap = m_buttonGap;
    input.buttonsPlaced = m_buttonsPlaced;
    input.buttons = m_placedButtons;
}

HWND DhTitlebarRightWindow::ButtonWindow(WORD id) const
{
    for (int row = 0; row < kCaptionButtonCount; ++row)
        if (kCaptionButtons[row].id == id)
            return m_buttons[row];
    return nullptr;
}

DhImgButton& DhTitlebarRightWindow::ButtonOf(WORD id)
{
    int row = 0;
    while (row + 1 < kCaptionButtonCount && kCaptionButtons[row].id != id)
        ++row;
    return m_buttons[row]; // every ID asked for is a row's
}

DhTitlebarRightWindow::~DhTitlebarRightWindow()
{
    // What the strip made, in this order; the font and the bitmaps are the host's.
    m_bkgBrush.reset();
    m_sepPenLeft.reset();
    m_sepPenRight.reset();
}

LRESULT DhTitlebarRightWindow::OnCreate(const CREATESTRUCTW* create)
{
    // The window manager always sends its structure; a WM_CREATE without one is not a creation.
    if (!create)
        return -1;
    // A live strip is created once: a second WM_CREATE would make new pens and buttons over the old.
    if (m_created)
        return 0;
    m_created = true;
    ReadStripColours();

    // The images are looked up before the font is asked for, as they always were.
    ButtonImages images;
    LookUpImages(images);
    m_font = AskForFont();

    const WTL::DpiScale scale = CurrentDpiScale();
    // The gap of a new strip is the process's, fixed by its first strip; a DPI change sets it anew.
    static const int s_buttonGap = scale.Scaled(StripDesign::kButtonGap);
    m_buttonGap = s_buttonGap;
    PlaceButtons(images, true, create->cy);
    m_maximized = false;
    return 0;
}

void DhTitlebarRightWindow::ReadStripColours()
{
    BASUserDefaults* defaults = BASUserDefaults::GetUserDefaults(HostKeys::kDefaultsStore);
    const COLORREF sepLeft = defaults->GetRGB(HostKeys::kSeparatorLeftColor);
    const COLORREF sepRight = defaults->GetRGB(HostKeys::kSeparatorRightColor);
    m_sepPenLeft.reset(::CreatePen(PS_SOLID, kSepPenWidth, sepLeft));
    m_sepPenRight.reset(::CreatePen(PS_SOLID, kSepPenWidth, sepRight));
    m_closeHoverColor = defaults->GetRGB(HostKeys::kCloseHoverColor);
    m_closePressedColor = defaults->GetRGB(HostKeys::kClosePressedColor);
}

void DhTitlebarRightWindow::FollowSystemLook(COLORREF background)
{
    if (!m_created || !IsWindow())
        return;
    SetUp(background, m_direction);
    ReadStripColours(); // the pens and fills of now
    for (int i = 0; i < kCaptionButtonCount; ++i) {
        DhImgButton& button = m_buttons[i];
        button.SetBkgColor(m_bkgColor);
        if (kCaptionButtons[i].id == ID_BTN_CLOSE)
            AskHotFills(button, m_closeHoverColor, m_closePressedColor);
    }
    m_rendered.Invalidate();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void DhTitlebarRightWindow::LookUpImages(ButtonImages& images)
{
    for (int i = 0; i < kCaptionButtonCount; ++i) {
        images.normal[i] = LookUpImage(kCaptionButtons[i].images.normal);
        images.pressed[i] = LookUpImage(kCaptionButtons[i].images.pressed);
    }
}

HFONT DhTitlebarRightWindow::AskForFont()
{
    HostRequest fontRequest(LIBPLATFORM_COMMAND_GET_FONT);
    fontRequest.key = HostKeys::kStripFont;
    fontRequest.Send();
    return static_cast<HFONT>(fontRequest.data);
}

bool DhTitlebarRightWindow::PlaceButtons(const ButtonImages& images, bool creating, int stripHeight)
{
    bool whole = true;
    const WTL::DpiScale scale = CurrentDpiScale();
    // Each button is placed where the layout of the ones made before it puts it; the library sizes it
    // (and may place it otherwise), and the next one starts from where it really is.
    m_buttonsPlaced = 0;
    for (int i = 0; i < kCaptionButtonCount; ++i) {
        const CaptionButton& row = kCaptionButtons[i];
        const TitlebarLayout soFar = ComputeTitlebarLayout(RowInput());
        const RECT& place = SharesItsSlot(i) ? soFar.restoreSlot : soFar.buttons[row.slot];
        DhImgButton& button = ButtonOf(row.id);
        button.SetDpiScale(scale.Factor());
        if (creating) {
            button.CreateButton(m_hWnd, row.id, true);
            if (m_imagesByResolution)
                AskSizeByResolution(button);
            if (row.id == ID_BTN_CLOSE)
                AskHotFills(button, m_closeHoverColor, m_closePressedColor);
        }
        button.Init(images.normal[i], place.left, place.top, images.pressed[i], nullptr, 0, 0, 0, 0);
        if (creating)
            button.SetBkgColor(m_bkgColor);
        if (row.tooltip) {
            button.SetFont(m_font);
            if (creating)
                button.SetTooltip(wxGetTranslation(row.tooltip, HostKeys::kTranslationDomain));
        }
        // Not painted: the name that screen readers announce. The restore and maximise buttons are
        // named apart, so the visible one always names the state it leads to.
        if (creating) {
            ::SetWindowTextW(button, wxGetTranslation(row.name, HostKeys::kTranslationDomain));
            SetAccessibleText(button, controlmessages::kDefaultAction,
                              wxGetTranslation(TranslationKeys::kPress, HostKeys::kTranslationDomain));
            if (row.description)
                SetAccessibleText(button, controlmessages::kDescription,
                                  wxGetTranslation(row.description, HostKeys::kTranslationDomain));
            // Read out with every stop of the bar: the key that takes the keyboard out of it.
            SetAccessibleText(button, controlmessages::kKeyboardShortcut,
                              wxGetTranslation(TranslationKeys::kOutOfTheBar, HostKeys::kTranslationDomain));
        }
        if (SharesItsSlot(i)) {
            // Hidden in the slot that the button made next takes too (restore in maximise's); a DPI
            // change leaves shown whichever of the two the window's state shows.
            if (creating)
                button.ShowWindow(SW_HIDE);
            continue;
        }
        m_placedButtons[row.slot] = Utils::GetWindowRelativeRect(button);
        m_buttonsPlaced = row.slot + 1;
        // A button with an image is never empty: an empty one could not be sized or read back.
        if ((images.normal[i] || images.pressed[i]) && ::IsRectEmpty(&m_placedButtons[row.slot]))
            whole = false;
    }

    const TitlebarLayout layout = ComputeTitlebarLayout(RowInput());
    whole = ResizeClient(layout.stripWidth, stripHeight, FALSE) && whole;
    m_helpRight = layout.buttons[kSlotHelp].right;
    return whole;
}

bool DhTitlebarRightWindow::ChangeDpi(HFONT font, int stripHeight)
{
    // The host's bitmaps of now, under the same keys: the ones the buttons had may be freed after this.
    ButtonImages images;
    LookUpImages(images);
    m_font = font;
    m_buttonGap = CurrentDpiScale().Scaled(StripDesign::kButtonGap);
    const bool placed = PlaceButtons(images, false, stripHeight);
    m_rendered.Invalidate();
    return placed;
}

void DhTitlebarRightWindow::OnDestroy()
{
    // The menu's owner is going: its modal loop would otherwise stay open on a dead window. The menu's
    // own window may be gone already (it is owned by the top-level window being destroyed), and then
    // the loop sleeps until some message arrives: a null message wakes it to see it has to end.
    if (m_menuOpen) {
        ::EndMenu();
        ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0);
    }
    // A window that is gone keeps no off-screen copy; the default handling goes on.
    m_rendered.Release();
    SetMsgHandled(FALSE);
}

LRESULT DhTitlebarRightWindow::OnPaint()
{
    WTL::CPaintDC paint(m_hWnd);
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return 1;
    // The buttons paint themselves; covering them here would blank them until they do.
    HWND buttons[kCaptionButtonCount];
    for (int i = 0; i < kCaptionButtonCount; ++i)
        buttons[i] = ButtonOf(kCaptionButtons[i].id);
    ExcludeVisibleChildren(m_hWnd, paint, buttons, kCaptionButtonCount);
    const StripLook look = CurrentLook(client);
    m_rendered.Paint(paint, client, look, [this, &look](HDC dc) { return Render(dc, look); });
    return 1;
}

BOOL DhTitlebarRightWindow::OnEraseBkgnd(HDC)
{
    // OnPaint covers the whole strip but its buttons, which paint themselves; erasing first would
    // only blank them until they do.
    return 1;
}

StripLook DhTitlebarRightWindow::CurrentLook(const RECT& client) const
{
    // Colours rather than handles: a new brush or pen may take a freed one's handle.
    StripLook look;
    look.width = client.right;
    look.height = client.bottom;
    LOGBRUSH brush = {};
    look.background =
        m_bkgBrush && ::GetObjectW(m_bkgBrush.get(), sizeof(brush), &brush) ? brush.lbColor : CLR_INVALID;
    LOGPEN pen = {};
    if (m_sepPenLeft && ::GetObjectW(m_sepPenLeft.get(), sizeof(pen), &pen)) {
        look.left = pen.lopnColor;
        look.leftWidth = pen.lopnWidth.x;
    }
    pen = LOGPEN{};
    if (m_sepPenRight && ::GetObjectW(m_sepPenRight.get(), sizeof(pen), &pen)) {
        look.right = pen.lopnColor;
        look.rightWidth = pen.lopnWidth.x;
    }
    // Drawn as the user sees the strip: right to left, the pair is mirrored with the buttons.
    look.separators = ComputeTitlebarLayout(RowInput()).separators;
    return look;
}

bool DhTitlebarRightWindow::Render(HDC dc, const StripLook& look)
{
    const RECT client = {0, 0, look.width, look.height};
    bool whole = ::FillRect(dc, &client, m_bkgBrush) != 0;
    const SeparatorLines& lines = look.separators;
    WTL::SelectObjectGuard pen(dc, m_sepPenLeft);
    whole = pen.Selected() && DrawVerticalLine(dc, lines.leftX, lines.top, lines.bottom) && whole;
    whole = pen.Select(m_sepPenRight) && DrawVerticalLine(dc, lines.rightX, lines.top, lines.bottom) && whole;
    return whole;
}

void DhTitlebarRightWindow::OnRButtonUp(UINT, POINT point)
{
    // Without the option WM_CONTEXTMENU goes up to the host's window, as from the bar.
    if (!m_windowMenu) {
        SetMsgHandled(FALSE);
        return;
    }
    // The strip's own area between its buttons is caption too; the buttons get their own clicks.
    ::ClientToScreen(m_hWnd, &point);
    SystemMenu::Open(FindTopLevelWindow(m_hWnd), point);
}

void DhTitlebarRightWindow::OnMin(UINT, int, HWND)
{
    ::SendMessageW(FindTopLevelWindow(m_hWnd), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void DhTitlebarRightWindow::OnClose(UINT, int, HWND)
{
    ::PostMessageW(FindTopLevelWindow(m_hWnd), WM_CLOSE, 0, 0);
}

void DhTitlebarRightWindow::OnHome(UINT, int, HWND)
{
    BASUtilityApp::OpenUrl(FindUrl(HostKeys::kUrlProduct));
}

void DhTitlebarRightWindow::OnHelp(UINT, int, HWND)
{
    BASUtilityApp::OpenUrl(FindUrl(HostKeys::kUrlHelp));
}

void DhTitlebarRightWindow::SetActive(bool active)
{
    static const UINT message = ::RegisterWindowMessageW(DHIMGBUTTON_SET_OPACITY);
    if (message == 0)
        return;
    for (const DhImgButton& button : m_buttons)
        if (const HWND window = button)
            ::SendMessageW(window, message, active ? kOpaqueIcon : kInactiveIconOpacity, 0);
}

bool DhTitlebarRightWindow::AnnounceUpdateCheck(int64_t outcome)
{
    const wchar_t* said = outcome == LIBTITLE_UPDATE_UP_TO_DATE ? TranslationKeys::kUpToDate
                          : outcome == LIBTITLE_UPDATE_FAILED   ? TranslationKeys::kUpdateCheckFailed
                                                                : nullptr;
    const HWND button = ButtonOf(ID_BTN_SETTING);
    if (!said || !button)
        return false;
    std::wstring description = wxGetTranslation(said, HostKeys::kTranslationDomain);
    for (const CaptionButton& row : kCaptionButtons)
        if (row.id == ID_BTN_SETTING && row.description)
            description += std::wstring(L" ") + wxGetTranslation(row.description, HostKeys::kTranslationDomain);
    SetAccessibleText(button, controlmessages::kDescription, description.c_str());
    ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, button, OBJID_CLIENT, CHILDID_SELF);
    return true;
}

void DhTitlebarRightWindow::AllowUpdateCheck()
{
    m_updateCheckBusy = false;
}

void DhTitlebarRightWindow::ToggleMaximized()
{
    ShowMaximized(!m_maximized);
    SendHostCommand(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET);
}

void DhTitlebarRightWindow::FollowWindowState(HWND topLevel)
{
    // A minimised window says nothing about the state it comes back to.
    if (!topLevel || ::IsIconic(topLevel))
        return;
    // Only a change of the window's own maximised state moves the toggle. A host that maximises by
    // resizing its window (borderless hosts do) never changes that state, and keeps what its clicks made.
    const bool zoomed = ::IsZoomed(topLevel) != FALSE;
    if (zoomed == m_windowZoomed)
        return;
    m_windowZoomed = zoomed;
    if (zoomed != m_maximized)
        ShowMaximized(zoomed);
}

void DhTitlebarRightWindow::ShowMaximized(bool maximized)
{
    // A keyboard user pressed the toggle: the focus goes on to the button that takes its place,
    // instead of falling back to the strip with the hidden one.
    const HWND focus = ::GetFocus();
    const bool toggleHadFocus = focus && (focus == ButtonOf(ID_BTN_MAX) || focus == ButtonOf(ID_BTN_RESET));
    m_maximized = maximized;
    DhImgButton& shown = ButtonOf(m_maximized ? ID_BTN_RESET : ID_BTN_MAX);
    DhImgButton& hidden = ButtonOf(m_maximized ? ID_BTN_MAX : ID_BTN_RESET);
    // The new button is shown and focused before the old one hides: hiding the focused window would
    // hand the focus to the strip first, and a screen reader would announce that unnamed pane.
    shown.ShowWindow(SW_SHOW);
    if (toggleHadFocus)
        ::SetFocus(shown);
    hidden.ShowWindow(SW_HIDE);
}

void DhTitlebarRightWindow::OnMaxOrReset(UINT, int, HWND)
{
    ToggleMaximized();
}

void DhTitlebarRightWindow::OnSetting(UINT, int, HWND)
{
    // One menu at a time: a press that arrives from inside the open menu's loop would open a second
    // menu that takes the first one's keys and loses its choice.
    if (m_menuOpen)
        return;
    MenuOpenGuard open(m_menuOpen);
    WTL::CMenu menu;
    menu.CreatePopupMenu();
    for (const MenuEntry& entry : kMenuEntries) {
        if (entry.id == 0)
            menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
        else
            AppendNamedItem(menu, entry.id, wxGetTranslation(entry.text, HostKeys::kTranslationDomain));
    }

    m_menuTextWidth = 0; // measured afresh for this menu's texts
    TitlebarLayoutInput input = RowInput();
    ButtonOf(ID_BTN_SETTING).GetClientRect(&input.settingsButtonClient);
    // Right to left the menu opens mirrored: its top-right corner at the button's bottom-left corner as the
    // user sees it, which is the same client point of the mirrored button (x runs from its right edge).
    POINT anchor = ComputeTitlebarLayout(input).menuAnchor;
    ::ClientToScreen(ButtonOf(ID_BTN_SETTING), &anchor);
    const UINT flags = m_direction == ReadingDirection::RightToLeft ? TPM_RETURNCMD | TPM_LAYOUTRTL : TPM_RETURNCMD;
    // The menu keeps the anchor on the screen (TrackPopupMenu's off-screen correction).
    DropCharacterOfOpeningKey();
    // The button's look and tooltip end as the menu opens: the tooltip would cover the menu's first item,
    // and the look the press left would stay after the menu closed, however it closed, until the mouse
    // came back to the button (the menu takes the mouse's messages while it is open).
    EndButtonLook(ButtonOf(ID_BTN_SETTING));
    m_openMenu = menu;
    UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(flags, anchor.x, anchor.y, m_hWnd));
    m_openMenu = nullptr;
    // The strip was destroyed while the menu ran (with the host's main window): nothing to carry out.
    if (!IsWindow())
        chosen = 0;

    for (const MenuEntry& entry : kMenuEntries) {
        if (entry.id == 0 || entry.id != chosen)
            continue;
        if (entry.urlKey) {
            BASUtilityApp::OpenUrl(FindUrl(entry.urlKey));
        } else if (entry.id == ID_MENU_CHECK_UPDATE) {
            // One check at a time: the host clears the guard when it may be offered again.
            if (!m_updateCheckBusy) {
                m_updateCheckBusy = true;
                SendHostCommand(entry.command);
            }
        } else {
            SendHostCommand(entry.command);
        }
        break;
    }
    menu.DestroyMenu();
}

LRESULT DhTitlebarRightWindow::OnMenuChar(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    const HMENU menu = reinterpret_cast<HMENU>(lParam);
    if (!m_openMenu || menu != m_openMenu) {
        handled = FALSE; // not our menu: the system's answer
        return 0;
    }
    const wchar_t typed = UpperLetter(static_cast<wchar_t>(LOWORD(wParam)));
    const int count = ::GetMenuItemCount(menu);
    int highlighted = -1;
    std::vector<int> matching;
    for (int i = 0; i < count; ++i) {
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_HILITE)
            highlighted = i;
        if (state & (MF_SEPARATOR | MF_DISABLED | MF_GRAYED))
            continue;
        wchar_t text[256] = {};
        // The key the item's string marks (its first letter); a string longer than this is cut off.
        if (::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION) > 0 &&
            UpperLetter(AccessKeyOf(text)) == typed)
            matching.push_back(i);
    }
    if (matching.empty())
        return MAKELRESULT(0, MNC_IGNORE);
    // As with access keys: a letter that begins one item runs it; one shared by several moves the
    // selection to the next of them after the highlighted item, round to the first.
    if (matching.size() == 1)
        return MAKELRESULT(matching.front(), MNC_EXECUTE);
    for (int position : matching)
        if (position > highlighted)
            return MAKELRESULT(position, MNC_SELECT);
    return MAKELRESULT(matching.front(), MNC_SELECT);
}

LRESULT DhTitlebarRightWindow::OnGetObject(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    const HWND holder = ::GetParent(m_hWnd);
    const LRESULT object = holder ? ::SendMessageW(holder, kObjectRequest, wParam, lParam) : 0;
    if (object == 0)
        handled = FALSE; // the default object
    return object;
}

LRESULT DhTitlebarRightWindow::OnControlToHolder(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    const HWND holder = ::GetParent(m_hWnd);
    if (!holder) {
        handled = FALSE;
        return 0;
    }
    return ::SendMessageW(holder, message, wParam, lParam);
}

std::vector<HWND> DhTitlebarRightWindow::ButtonsLeftToRight() const
{
    std::vector<HWND> buttons;
    for (const DhImgButton& button : m_buttons)
        if (const HWND window = button)
            buttons.push_back(window);
    return buttons;
}

void DhTitlebarRightWindow::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    // Only menu items are ours; a control's item (or a malformed message) goes on to reflection.
    if (!item || item->CtlType != ODT_MENU) {
        SetMsgHandled(FALSE);
        return;
    }
    WTL::CClientDC dc(m_hWnd);
    WTL::SelectObjectGuard font(dc, m_font);
    const SIZE size = MeasureText(dc, ItemText(item->itemData));
    if (size.cx > m_menuTextWidth)
        m_menuTextWidth = size.cx;
    item->itemWidth = static_cast<UINT>(size.cx + 2 * ::GetSystemMetrics(SM_CXMENUCHECK));
    item->itemHeight = static_cast<UINT>(size.cy + 2 * CurrentDpiScale().Scaled(kItemPadding));
    SetMsgHandled(TRUE);
}

void DhTitlebarRightWindow::DrawItem(LPDRAWITEMSTRUCT item)
{
    // Only menu items are ours; a control's item (or a malformed message) goes on to reflection.
    if (!item || item->CtlType != ODT_MENU) {
        SetMsgHandled(FALSE);
        return;
    }
    const COLORREF highlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const int checkWidth = ::GetSystemMetrics(SM_CXMENUCHECK);
    const HDC dc = item->hDC;
    RECT rc = item->rcItem;

    WTL::FillSolidRect(dc, rc, ::GetBkColor(dc));

    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    COLORREF oldText = 0;
    COLORREF oldBack = 0;
    if (selected) {
        oldText = ::SetTextColor(dc, highlightText);
        oldBack = ::SetBkColor(dc, highlight);
        WTL::FillSolidRect(dc, rc, highlight);
    }

    {
        WTL::SelectObjectGuard font(dc, m_font);
        const wchar_t* text = ItemText(item->itemData);
        const int length = static_cast<int>(std::wcslen(text));
        const SIZE size = MeasureText(dc, text);
        // The widest text sits in the middle of its item, whatever the system added to the width: the margins
        // are equal on both sides, and every item's text starts where the widest one's does.
        const int slack = (rc.right - rc.left) - m_menuTextWidth;
        rc.left += m_menuTextWidth > 0 && slack >= 0 ? slack / 2 : checkWidth;
        // Centred as drawn: the glyphs run from below the font's internal leading (the room it keeps for
        // accents) to the bottom of its descenders, so that box is what sits in the middle of the item.
        TEXTMETRICW metrics = {};
        const int leading = ::GetTextMetricsW(dc, &metrics) && metrics.tmInternalLeading < size.cy
                                ? metrics.tmInternalLeading : 0;
        rc.top += (rc.bottom - rc.top - (size.cy - leading)) / 2 - leading;
        // A right-to-left menu draws its items in a mirrored DC: the same rectangle puts the text at the
        // right, one check-mark width in, and the text reads right to left.
        const UINT reading = WTL::IsMirroredDc(dc) ? DT_RTLREADING : 0;
        ::DrawTextW(dc, text, length, &rc, reading);
    }

    if (selected) {
        ::SetTextColor(dc, oldText);
        ::SetBkColor(dc, oldBack);
    }
    SetMsgHandled(TRUE);
}
