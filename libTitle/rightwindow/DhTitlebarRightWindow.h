#pragma once
// The caption button strip at the right end of the title bar: home, help, settings, minimise,
// maximise/restore and close, two separator lines, and the help and settings menu.
#include <windows.h>

#include <vector>

#include "libTitle/host/ControlMessages.h"
#include "libTitle/host/DhImgButton.h"
#include "libTitle/geometry/CaptionButtons.h"
#include "libTitle/geometry/StripLook.h"
#include "libTitle/geometry/TitlebarLayout.h"
#include "winframe/COwnerDraw.h"
#include "winframe/CWindowImpl.h"
#include "winframe/GdiHandle.h"
#include "winframe/RenderedLook.h"

class DhTitlebarRightWindow
    : public ATL::CWindowImpl<DhTitlebarRightWindow, ATL::CWindow, ATL::CControlWinTraits>,
      public WTL::COwnerDraw<DhTitlebarRightWindow> {
public:
    DhTitlebarRightWindow();
    ~DhTitlebarRightWindow() override;

    // Before the create: each button asks the host for its images' size by resolution.
    void AskImageSizesByResolution(bool ask) { m_imagesByResolution = ask; }
    // A right-click between the buttons opens the window menu; otherwise it goes up as WM_CONTEXTMENU.
    void OpenWindowMenuOnRightClick(bool open) { m_windowMenu = open; }
    // Before the create: the bar's colour, which the strip paints with a brush of its own, and the bar's
    // direction, in which it draws its separators and opens its menu.
    void SetUp(COLORREF background, ReadingDirection direction);
    // The system's look changed: the strip paints in the bar's `background` of now and reads its own
    // colours (separators, the close button's fills) again, as a strip made now would.
    void FollowSystemLook(COLORREF background);
    // Takes the place the bar's layout of now gives it; false when the window could not be moved.
    bool Apply(const TitlebarLayout& layout);

    BEGIN_MSG_MAP_EX(DhTitlebarRightWindow)
        MSG_WM_CREATE(OnCreate)
        MSG_WM_PAINT(OnPaint)
        MSG_WM_DESTROY(OnDestroy)
        MSG_WM_ERASEBKGND(OnEraseBkgnd)
        MSG_WM_RBUTTONUP(OnRButtonUp)
        COMMAND_ID_HANDLER_EX(ID_BTN_MIN, OnMin)
        COMMAND_ID_HANDLER_EX(ID_BTN_CLOSE, OnClose)
        COMMAND_ID_HANDLER_EX(ID_BTN_SETTING, OnSetting)
        COMMAND_ID_HANDLER_EX(ID_BTN_HOME, OnHome)
        COMMAND_ID_HANDLER_EX(ID_BTN_HELP, OnHelp)
        COMMAND_ID_HANDLER_EX(ID_BTN_MAX, OnMaxOrReset)
        COMMAND_ID_HANDLER_EX(ID_BTN_RESET, OnMaxOrReset)
        MESSAGE_HANDLER(WM_MENUCHAR, OnMenuChar)
        MESSAGE_HANDLER(WM_GETOBJECT, OnGetObject)
        MESSAGE_HANDLER(controlmessages::FocusKey(), OnControlToHolder)
        MESSAGE_HANDLER(controlmessages::AccessibleParent(), OnControlToHolder)
        CHAIN_MSG_MAP(WTL::COwnerDraw<DhTitlebarRightWindow>)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    // The buttons' windows in their rows' order, from left to right (restore before maximise, which
    // share a place; one of them is hidden).
    std::vector<HWND> ButtonsLeftToRight() const;
    // The window of the caption button with control ID `id`; null for an ID of no button.
    HWND ButtonWindow(WORD id) const;

    // Sent by the strip to its parent, the bar, with WM_GETOBJECT's parameters: the strip's accessible
    // object belongs to the bar's tree. Answers the object's LRESULT, or 0 for the strip's default
    // object. Private to the two windows of the module.
    static constexpr UINT kObjectRequest = WM_USER + 0x0B01;

    // The maximise/restore toggle of the maximise and restore buttons and of the title bar's double-click.
    void ToggleMaximized();
    // When `topLevel`'s maximised state changed since it was last looked at (however it changed), shows the
    // restore button for maximised and the maximise button for not; otherwise the toggle stays as its own
    // clicks left it. Nothing is sent. A minimised window leaves the buttons as they are.
    void FollowWindowState(HWND topLevel);
    // Shows the restore button (maximised) or the maximise button, keeping a keyboard user's focus on the toggle.
    void ShowMaximized(bool maximized);
    // Draws the caption icons whole (active) or at reduced opacity, as a window that is not active shows them.
    void SetActive(bool active);
    // Lets the menu's update check act once more.
    void AllowUpdateCheck();
    // Says the outcome of the host's update check (LIBTITLE_UPDATE_...) with the settings button, which
    // offers the check: its description leads with it, and the change is announced. False for an outcome
    // it does not know, or without the button.
    bool AnnounceUpdateCheck(int64_t outcome);
    // The host's font for the buttons' tooltips and the menu, asked for as the strip's creation does.
    static HFONT AskForFont();
    // At the scale of the moment: the buttons with the host's images of now and `font`, the gap, the
    // row and the strip's size (`stripHeight` high). The strip stays where it is. False when a button
    // could not be sized or read back, or the strip not sized: a call again does it anew.
    bool ChangeDpi(HFONT font, int stripHeight);

    // Owner-draw of the menu items.
    void MeasureItem(LPMEASUREITEMSTRUCT item);
    void DrawItem(LPDRAWITEMSTRUCT item);

    // The strip's part of the bar's layout input: the scale of the moment and the row as placed, in the
    // bar's direction.
    void AddRowTo(TitlebarLayoutInput& input) const;

private:
    friend class DhTitlebarRightWindowTestApi; // white-box tests read and change the state

    LRESULT OnCreate(const CREATESTRUCTW* create);
    LRESULT OnPaint();
    void OnDestroy();
    BOOL OnEraseBkgnd(HDC dc);
    void OnRButtonUp(UINT keys, POINT point);
    void OnMin(UINT notifyCode, int id, HWND control);
    void OnClose(UINT notifyCode, int id, HWND control);
    void OnSetting(UINT notifyCode, int id, HWND control);
    void OnHome(UINT notifyCode, int id, HWND control);
    void OnHelp(UINT notifyCode, int id, HWND control);
    void OnMaxOrReset(UINT notifyCode, int id, HWND control);
    // A typed letter in the open menu: the item it begins.
    LRESULT OnMenuChar(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    // The strip's accessible object, which the bar makes (kObjectRequest).
    LRESULT OnGetObject(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    // The buttons' questions about the keyboard and the accessible tree are the bar's to answer.
    LRESULT OnControlToHolder(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);


    bool m_created = false;         // WM_CREATE has run
    bool m_imagesByResolution = false; // the host's option, given by the bar
    bool m_windowMenu = false;         // the host's option, given by the bar
    WTL::CBrush m_bkgBrush;         // owned; made by SetUp before the window is
    COLORREF m_bkgColor = 0;
    ReadingDirection m_direction = ReadingDirection::LeftToRight; // the bar's
    bool m_maximized = false;
    bool m_windowZoomed = false;    // the top-level window's maximised state when FollowWindowState last looked
    bool m_updateCheckBusy = true;  // guard of the menu's update check; cleared by the host
    bool m_menuOpen = false;        // the settings menu's modal loop is running
    DhImgButton m_buttons[kCaptionButtonCount]; // one for each row of kCaptionButtons, in their order
    WTL::CPen m_sepPenLeft;
    WTL::CPen m_sepPenRight;
    COLORREF m_closeHoverColor = CLR_INVALID;   // the close button's fills under the mouse and pressed
    COLORREF m_closePressedColor = CLR_INVALID;
    WTL::Borrowed<HFONT> m_font;    // the host's
    int m_menuTextWidth = 0;        // the widest item text of the open menu, measured in m_font
    int m_helpRight = 0;
    int m_buttonGap = 0;            // between neighbouring buttons: the process's, or the last DPI change's
    int m_buttonsPlaced = 0;        // slots, from the first, whose buttons are placed
    StripButtonRects m_placedButtons = {}; // each placed button's rectangle, read back

    // The strip's own layout input: the scale of the moment and the row as placed, in the bar's direction.
    TitlebarLayoutInput RowInput() const;
    RenderedLook<StripLook> m_rendered; // the last rendering; repaints of an unchanged strip copy it
    HMENU m_openMenu = nullptr;         // the settings menu while it is open

    // The caption button of control ID `id` (a row of kCaptionButtons).
    DhImgButton& ButtonOf(WORD id);

    // The separators' pens and the close button's fills from the host's store.
    void ReadStripColours();

    // The images of the buttons, in the order of the rows of kCaptionButtons.
    struct ButtonImages {
        Gdiplus::Bitmap* normal[kCaptionButtonCount];
        Gdiplus::Bitmap* pressed[kCaptionButtonCount];
    };
    static void LookUpImages(ButtonImages& images);
    // Makes the buttons (`creating`) or gives the existing ones `images` at the scale of the moment, lays
    // out the row with m_buttonGap and sizes the strip to it, `stripHeight` high; false as ChangeDpi.
    bool PlaceButtons(const ButtonImages& images, bool creating, int stripHeight);

    // What the strip's own pixels depend on now, and their rendering into `dc` (the whole client area):
    // false when a call of it failed.
    StripLook CurrentLook(const RECT& client) const;
    bool Render(HDC dc, const StripLook& look);
};
