#pragma once
// Category tab of the host's controls library (Module.View.dll): a child window showing a label in a GDI+
// font with margins, a normal and a pressed look; a click presses it and sends WM_COMMAND (ID in the low
// word of wParam, the tab's window in lParam) to its parent.
//
// Size (set by Init): width = ceil(label width) + 2 * HMargin, height = ceil(label height) + 2 * VMargin,
// the label measured with GDI+ MeasureString in the tab's font on one line (no wrapping). The margins are
// pixels, already scaled by the caller. No font or no text: no label, the size is the margins alone.
//
// Looks, painted double-buffered:
//   the whole client area in the background colour (SetBackgroundColor), then the tab body over all of
//   it: a rectangle whose top corners are rounded with radius trunc(4 * DPI scale), filled with the state's
//   background colour and outlined in the border colour (SetColorBorder; no outline until set) with a pen
//   max(1, trunc(1 * DPI scale)) wide; the label centred in the body in the state's text colour.
//   States: normal (Init's background/text), pressed (Init's pressed background/text), disabled
//   (window disabled with EnableWindow: SetColorDisable's colours; COLOR_BTNFACE / COLOR_GRAYTEXT until
//   set). Tabs have no hover look.
//
// Click: left button down (a double-click counts as a press) and up again over the tab presses it (the
// pressed look, IsPressed true) and then sends WM_COMMAND(MAKEWPARAM(id, BN_CLICKED), tab window), also
// when it was pressed already. A disabled tab ignores the mouse. Releasing elsewhere, hiding the tab or
// losing the capture sends nothing and changes nothing. Only ResetStatus takes the pressed look away.
//
// Keys of a focused tab: the arrow keys move the focus to the nearest visible, enabled tab (a sibling of
// the same class) to the left (Left, Up) or right (Right, Down), and Home and End to the first and the last
// such tab of the reading order (leftmost and rightmost, under a mirrored parent the other way round),
// without selecting; Space or Enter
// selects the tab as a click does; Tab, Shift+Tab, Esc and F6 go to the parent (controlmessages::FocusKey)
// to move the focus out of the row. The mouse never takes the focus; the focused tab shows a solid focus
// ring trunc(3 * DPI scale) pixels inside its edge, max(2, trunc(2 * DPI scale)) thick and at least the
// user's focus border (SPI_GETFOCUSBORDERWIDTH / ...HEIGHT), in the label's colour where that has a
// contrast of at least 3:1 against both the tab's fill and the background colour, else in black or white,
// whichever stands out more.
//
// Accessibility: WM_GETOBJECT for the client object answers the tab's own IAccessible object: role page
// tab, the window text as name, states selectable, selected (while pressed), invisible, unavailable,
// focusable, focused; default action "Switch" (or the name the parent gives, controlmessages::AccessibleText),
// a click once the caller has returned; the parent may name the object's parent. Changes of the
// pressed state are announced with EVENT_OBJECT_STATECHANGE.
//
// The font is borrowed and must outlive the tab's window.
#include <windows.h>

#include <memory>

#include "libTitle/host/ModuleViewApi.h"
#include "winframe/CWindow.h"

namespace Gdiplus {
class Font;
}

class MODULE_VIEW_API DhSwitchButton {
public:
    DhSwitchButton();
    ~DhSwitchButton();
    DhSwitchButton(const DhSwitchButton&) = delete;
    DhSwitchButton& operator=(const DhSwitchButton&) = delete;

    // Scale of the tab's own drawing sizes (outline width, corner radius, focus ring); 1.0 until set,
    // except for the focus ring, which until then takes the scale of a sibling tab (same parent) that was
    // given one. Non-positive or non-finite values are ignored.
    void SetDpiScale(float scale);
    // Makes the child window (WS_CHILD | WS_VISIBLE, 0 x 0 until Init) of `parent` with control ID `id`.
    // `font` is borrowed; null draws no label. Returns the window; a second call returns the existing one.
    HWND CreateButton(HWND parent, Gdiplus::Font* font, ATL::MenuOrId id);

    // Setters return the tab itself so that calls chain. Margin changes after Init resize the tab in place.
    DhSwitchButton& SetColorDisable(COLORREF background, COLORREF text);
    DhSwitchButton& SetHMargin(int margin); // pixels left and right of the label; negatives count as 0
    DhSwitchButton& SetVMargin(int margin); // pixels above and below the label; negatives count as 0
    DhSwitchButton& SetColorBorder(COLORREF color);
    DhSwitchButton& SetBackgroundColor(COLORREF color);

    // Places the tab at (x, y) in the parent's client area, sized to the label plus margins. The text is
    // copied.
    void Init(int x, int y, const wchar_t* text, COLORREF background, COLORREF textColor, COLORREF pressedBackground,
              COLORREF pressedText);

    // The tab's rectangle in its parent's client coordinates (not the (0, 0) origin of its own client area),
    // so that a caller can move it with MoveWindow and keep its place. FALSE (and an empty rectangle)
    // without a window.
    BOOL GetClientRect(RECT* rect) const;
    // Moves the tab to `rect` (parent's client coordinates); `repaint` as for ::MoveWindow.
    BOOL MoveWindow(const RECT* rect, BOOL repaint);
    operator HWND() const;

    void SetPressedStatus(); // pressed look; sends nothing
    void ResetStatus();      // normal look; sends nothing
    bool IsPressed() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl; // one pointer, as the library's binary interface has it
};
