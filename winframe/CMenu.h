#pragma once
// Scoped popup menu: the menu is destroyed on every way out of the scope that made it.
#include "winframe/GdiHandle.h"

namespace WTL {

// Where TrackPopupMenu puts a menu anchored at (x, y): a point on no monitor has its x pulled into
// the nearest monitor's work area; y is left to the system's own rule.
inline int FixTrackMenuPopupX(int x, int y)
{
    const POINT point = {x, y};
    if (::MonitorFromPoint(point, MONITOR_DEFAULTTONULL))
        return x;
    HMONITOR nearest = ::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    if (!nearest)
        return x;
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoW(nearest, &info))
        return x;
    if (x < info.rcWork.left)
        x = info.rcWork.left;
    else if (x > info.rcWork.right)
        x = info.rcWork.right;
    return x;
}

class CMenu {
public:
    CMenu() = default;
    explicit CMenu(HMENU menu) : m_menu(menu) {}
    operator HMENU() const { return m_menu.get(); }

    BOOL CreatePopupMenu()
    {
        m_menu.reset(::CreatePopupMenu());
        return m_menu ? TRUE : FALSE;
    }
    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, LPCWSTR item = nullptr)
    {
        return ::AppendMenuW(m_menu.get(), flags, idOrPopup, item);
    }
    BOOL TrackPopupMenu(UINT flags, int x, int y, HWND owner, LPCRECT exclude = nullptr)
    {
        x = FixTrackMenuPopupX(x, y);
        return ::TrackPopupMenu(m_menu.get(), flags, x, y, 0, owner, exclude);
    }
    BOOL DestroyMenu()
    {
        const bool had = static_cast<bool>(m_menu);
        m_menu.reset();
        return had ? TRUE : FALSE;
    }

private:
    UniqueMenu m_menu;
};

} // namespace WTL
