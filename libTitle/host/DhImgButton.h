#pragma once
// Image button of the host's controls library (Module.View.dll): a child window that paints a GDI+
// bitmap on its background colour, shows hover and pressed looks and a tooltip, and sends WM_COMMAND
// with its control ID to its parent when clicked.
#include <windows.h>

#include "libTitle/host/ModuleViewApi.h"
#include "winframe/CWindow.h"

namespace Gdiplus {
class Bitmap;
}

class MODULE_VIEW_API DhImgButton {
public:
    DhImgButton();
    ~DhImgButton();
    DhImgButton(const DhImgButton&) = delete;
    DhImgButton& operator=(const DhImgButton&) = delete;

    // Factor for the button's own sizes; 1.0 until set.
    void SetDpiScale(float scale);
    // Makes the child window of `parent` with control ID `id`. `tabStop` adds WS_TABSTOP.
    HWND CreateButton(HWND parent, ATL::_U_MENUorID id, bool tabStop);
    // Places the button at (x, y) in the parent's client area, sized to the normal bitmap. `text` and the
    // four integers are reserved for a text button and ignored when null/0. Null bitmaps paint as background.
    void Init(Gdiplus::Bitmap* normal, int x, int y, Gdiplus::Bitmap* pressed, const wchar_t* text, int, int, int,
              int);
    void SetBkgColor(COLORREF color);
    void SetFont(HFONT font);             // borrowed; never deleted by the button
    void SetTooltip(const wchar_t* text); // copied
    BOOL ShowWindow(int command);

    operator HWND() const;
    // The button's own client rectangle: origin (0, 0), its width and height.
    BOOL GetClientRect(RECT* rect) const;

    struct Impl;

private:
    Impl* m_impl;
};
