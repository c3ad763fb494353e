#pragma once
// Scoped popup menu: the menu is destroyed on every way out of the scope that made it.
#include "winframe/GdiHandle.h"

namespace WTL {

// What the window system says of a menu's anchor point: whether it lies on a monitor and, when it does
// not, the work area of the nearest monitor, if there is one and its information could be read.
struct MenuAnchorMonitor {
    bool onMonitor = false;
    bool nearestKnown = false;
    RECT nearestWork = {};
};

inline MenuAnchorMonitor QueryMenuAnchorMonitor(POINT anchor)
{
    MenuAnchorMonitor answer;
    if (::MonitorFromPoint(anchor, MONITOR_DEFAULTTONULL)) {
        answer.onMonitor = true;
        return answer;
    }
    HMONITOR nearest = ::MonitorFromPoint(anchor, MONITOR_DEFAULTTONEAREST);
    if (!nearest)
        return answer;
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoW(nearest, &info))
        return answer;
    answer.nearestKnown = true;
    answer.nearestWork = info.rcWork;
    return answer;
}

// The x at which TrackPopupMenu opens a menu anchored at `anchor`: a point on no monitor has its x pulled
// into the nearest monitor's work area; y is left to the system's own rule.
inline int CorrectedMenuX(POINT anchor, const MenuAnchorMonitor& monitor)
{
    if (monitor.onMonitor || !monitor.nearestKnown)
        return anchor.x;
    if (anchor.x < monitor.nearestWork.left)
        return monitor.nearestWork.left;
    if (anchor.x > monitor.nearestWork.right)
        return monitor.nearestWork.right;
    return anchor.x;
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
        const POINT anchor = {x, y};
        x = CorrectedMenuX(anchor, QueryMenuAnchorMonitor(anchor));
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
