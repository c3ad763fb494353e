#pragma once
// The window messages by which the system says that what a window's pixels are drawn from has changed:
// high contrast switched, a system colour or the visual theme changed, the focus border resized. Only
// top-level windows receive them; a window that holds child windows passes them on to those that draw
// from these settings, as the system's own controls expect of their parents.
#include <windows.h>

#include <cwchar>

namespace WTL {

// Whether `message` (with its parameters, as the system sends it) tells of a change that a window drawn
// in the system's colours, high contrast or focus border must follow.
inline bool IsSystemLookChange(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        return true;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETHIGHCONTRAST || wParam == SPI_SETFOCUSBORDERWIDTH || wParam == SPI_SETFOCUSBORDERHEIGHT)
            return true;
        // The light or dark mode of the apps: no setting code, the area's name in lParam.
        return wParam == 0 && lParam && std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"ImmersiveColorSet") == 0;
    default:
        return false;
    }
}

} // namespace WTL
