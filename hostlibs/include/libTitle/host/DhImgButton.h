#pragma once
// Image button of the host's controls library (Module.View.dll): a child window that paints a GDI+
// bitmap on its background colour, shows hover and pressed looks and a tooltip, and sends WM_COMMAND
// with its control ID to its parent when clicked.
//
// Size: a bitmap's design size (100 %) is its pixel size w x h. At DPI scale s the button is
//     trunc(dw * s) x trunc(dh * s)   (dw, dh = the normal bitmap's design size, float product truncated)
// A button told so by the message named DHIMGBUTTON_SIZE_BY_RESOLUTION (below) takes the design size from
// the bitmap's resolution instead: w x 96 / r by h x 96 / r with r its horizontal resolution, where a
// bitmap of 96 DPI or less, or of none, counts as 96 DPI; so per-scale images tagged 96 x s DPI show 1:1.
// and the bitmap is drawn 1:1 when the button is its pixel size, otherwise stretched with GDI+
// high-quality bicubic scaling. Without a normal bitmap the pressed bitmap's size is used; without
// either the button is 0 x 0. A pressed bitmap of another size is stretched to the button's size.
//
// Looks, painted double-buffered over the whole client area:
//   normal   the background colour, then the normal bitmap (its alpha blended over the background);
//   hover    (mouse over it, no button down) the background lightened 12 % towards white, then the
//            normal bitmap;
//   pressed  (left button went down on it and the mouse is still over it) the background, then the
//            pressed bitmap (the normal one when there is no pressed bitmap).
// A null bitmap paints the background only. Hover and pressed looks end on WM_MOUSELEAVE, when the
// button is hidden or disabled, on WM_CANCELMODE or loss of capture, after a click whose handler
// hid the button or minimised its top-level window, and when another window comes over the hovered
// button under a mouse that does not move (a dialog, another application's window; the button looks
// every 100 ms while it is hovered, since Wine sends no WM_MOUSELEAVE then), so no button stays
// highlighted. WM_CANCELMODE also hides the button's tooltip.
//
// Click: left button down (a double-click counts as a press) and up again over the button sends
// WM_COMMAND(MAKEWPARAM(id, BN_CLICKED), button window) to the parent. Releasing elsewhere sends nothing.
// With the keyboard focus (a tab stop), Space pressed and released is a click too, and so is Enter
// pressed. Tab, Shift+Tab, Esc and F6 are offered to the parent first (controlmessages::FocusKey); when
// the parent does not take them, Tab and Shift+Tab move the focus to the next or previous tab stop among
// the button's siblings (wrapping round). A disabled button ignores mouse and keys. The mouse never takes
// the focus. The focused button shows a solid focus ring trunc(1 * DPI scale) pixels inside its edge,
// max(2, trunc(2 * DPI scale)) pixels thick and at least the user's focus border (SPI_GETFOCUSBORDERWIDTH
// for its sides, ...HEIGHT for its top and bottom), in a colour with a contrast of at least 3:1 against the
// button's fill and its background colour: the icon's colour in high contrast where it has that, else
// black or white, whichever stands out more.
//
// Accessibility: WM_GETOBJECT for the client object answers the button's own IAccessible object: role
// push button, the window text as name, states invisible (hidden), unavailable (disabled), focusable,
// focused and pressed (while the pressed look shows), default action "Press", which clicks the button
// as the mouse does once the caller has returned (hidden or disabled: E_FAIL, nothing clicked). The
// parent may give a description and a translated action name (controlmessages::AccessibleText) and
// name the object's parent (controlmessages::AccessibleParent).
// Pressed-state changes are announced with EVENT_OBJECT_STATECHANGE.
//
// High contrast (SPI_GETHIGHCONTRAST, or LIBTITLE_HIGH_CONTRAST=1/0 in the environment, read when the
// button is made): the bitmaps' shapes are drawn in COLOR_WINDOWTEXT on the background colour, and under
// the mouse or pressed in COLOR_HIGHLIGHTTEXT on COLOR_HIGHLIGHT instead of the lightened background.
// The system's look changing (WM_SETTINGCHANGE with SPI_SETHIGHCONTRAST, SPI_SETFOCUSBORDERWIDTH or
// ...HEIGHT, WM_SYSCOLORCHANGE, WM_THEMECHANGED), which only top-level windows receive, is the parent's
// to pass on: the button then reads high contrast again and repaints with the colours and focus border
// of now.
//
// Tooltip: the buttons under one top-level window share one tooltip window (a hidden top-level window is
// dear to create), each button one tool in it; the font set last is the one all their tooltips show.
//
// Ownership: the bitmaps and the font are the caller's and are never freed here; the button owns its
// window and its tool, and the last button to leave a shared tooltip window destroys it.
#include <windows.h>

#include <memory>

#include "libTitle/host/ModuleViewApi.h"
#include "winframe/CWindow.h"

// A registered window message (RegisterWindowMessageW with this name), sent to a button's window before
// or after Init: wParam non-zero makes its design size follow the bitmap's resolution (above), zero
// restores the pixel size. Answers 1. It is a message and no function so that a module using it still
// loads a controls library without it, which answers 0 and keeps the pixel size.
#define DHIMGBUTTON_SIZE_BY_RESOLUTION L"Module.View.DhImgButton.SizeByResolution"

// A registered window message, like the one above: wParam = the opacity (0 to 255, larger values count as
// 255) at which the image is drawn while the button is neither under the mouse nor pressed, as a window
// that is not active shows its caption icons; 255 (the default) draws it as it is. Hover and pressed looks
// always draw the image whole. Answers 1; a library without it answers 0 and keeps the image whole.
#define DHIMGBUTTON_SET_OPACITY L"Module.View.DhImgButton.SetOpacity"

// A registered window message, like the ones above: wParam = the fill under the mouse, lParam = the fill
// while pressed (COLORREFs), in place of the lightened background and the plain background; on them the
// image's shape is drawn in white or black, whichever has the higher contrast with the fill (a close
// button's red). CLR_INVALID in wParam goes back to the usual looks. High contrast keeps its highlight
// pair. Answers 1; a library without it answers 0 and keeps the usual looks.
#define DHIMGBUTTON_SET_HOT_FILLS L"Module.View.DhImgButton.SetHotFills"

// A registered window message, like the ones above, for a button whose parent's top-level window takes the
// mouse over it as its non-client area (a caption button that answers HTTRANSPARENT): wParam non-zero shows
// the hover look as if the mouse were over the button, zero ends it; the look also ends as a real hover's
// does (hidden, disabled, cancelled, pressed). Answers 1; a library without it answers 0 and shows no hover.
#define DHIMGBUTTON_SET_HOVER L"Module.View.DhImgButton.SetHover"

namespace Gdiplus {
class Bitmap;
}

class MODULE_VIEW_API DhImgButton {
public:
    DhImgButton();
    ~DhImgButton();
    DhImgButton(const DhImgButton&) = delete;
    DhImgButton& operator=(const DhImgButton&) = delete;

    // Factor for the button's own sizes; 1.0 until set. Set after Init, it resizes the button in place.
    void SetDpiScale(float scale);
    // Makes the child window (WS_CHILD | WS_VISIBLE) of `parent` with control ID `id`. `tabStop` adds
    // WS_TABSTOP. Returns the window, null on failure; a second call returns the existing window.
    HWND CreateButton(HWND parent, ATL::MenuOrId id, bool tabStop);
    // Places the button at (x, y) in the parent's client area, sized to the normal bitmap (see above).
    // `text` and the four integers are reserved for a text button and ignored. Null bitmaps paint as
    // background. Both bitmaps are borrowed and must outlive the button's window.
    void Init(Gdiplus::Bitmap* normal, int x, int y, Gdiplus::Bitmap* pressed, const wchar_t* text, int, int, int,
              int);
    void SetBkgColor(COLORREF color);     // default: COLOR_BTNFACE
    // Borrowed; the tooltip's font; never deleted by the button. Null is passed on to the tooltip too (the
    // system's font): the button then holds no font, and the one it had may be freed.
    void SetFont(HFONT font);
    void SetTooltip(const wchar_t* text); // copied; null or empty removes the tooltip
    BOOL ShowWindow(int command);

    operator HWND() const;
    // The button's own client rectangle: origin (0, 0), its width and height.
    BOOL GetClientRect(RECT* rect) const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl; // one pointer, as the library's binary interface has it
};
