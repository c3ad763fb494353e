#pragma once
// Category tab of the host's controls library (Module.View.dll): a child window showing a label in a GDI+
// font with margins, a normal and a pressed look; a click presses it and sends WM_COMMAND (ID in the low
// word of wParam, the tab's window in lParam) to its parent.
#include <windows.h>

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

    void SetDpiScale(float scale);
    // `font` is borrowed; null draws no label.
    HWND CreateButton(HWND parent, Gdiplus::Font* font, ATL::_U_MENUorID id);

    // Setters return the tab itself so that calls chain.
    DhSwitchButton& SetColorDisable(COLORREF background, COLORREF text);
    DhSwitchButton& SetHMargin(int margin);
    DhSwitchButton& SetVMargin(int margin);
    DhSwitchButton& SetColorBorder(COLORREF color);
    DhSwitchButton& SetBackgroundColor(COLORREF color);

    // Places the tab at (x, y), sized to the label plus margins. The text is copied.
    void Init(int x, int y, const wchar_t* text, COLORREF background, COLORREF textColor, COLORREF pressedBackground,
              COLORREF pressedText);

    // The tab's rectangle in its parent's client coordinates (not the (0, 0) origin of its own client area),
    // so that a caller can move it with MoveWindow and keep its place.
    BOOL GetClientRect(RECT* rect) const;
    BOOL MoveWindow(const RECT* rect, BOOL repaint);
    operator HWND() const;

    void SetPressedStatus();
    void ResetStatus();
    bool IsPressed() const;

    struct Impl;

private:
    Impl* m_impl;
};
