#include "libTitle/services/SystemMenu.h"

#include "winframe/LayoutDirection.h"

SystemMenu::Items SystemMenu::ItemsFor(LONG style, UINT classStyle)
{
    const bool maximized = (style & WS_MAXIMIZE) != 0;
    const bool minimized = (style & WS_MINIMIZE) != 0;
    Items items;
    items.restore = maximized || minimized;
    items.move = !maximized;
    items.size = (style & WS_THICKFRAME) != 0 && !maximized && !minimized;
    items.minimize = (style & WS_MINIMIZEBOX) != 0 && !minimized;
    items.maximize = (style & WS_MAXIMIZEBOX) != 0 && !maximized;
    items.close = (classStyle & CS_NOCLOSE) == 0;
    return items;
}

void SystemMenu::Apply(HMENU menu, const Items& items)
{
    const struct {
        UINT command;
        bool enabled;
    } states[] = {
        {SC_RESTORE, items.restore},   {SC_MOVE, items.move},         {SC_SIZE, items.size},
        {SC_MINIMIZE, items.minimize}, {SC_MAXIMIZE, items.maximize}, {SC_CLOSE, items.close},
    };
    for (const auto& state : states)
        ::EnableMenuItem(menu, state.command, MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
}

UINT SystemMenu::Open(HWND window, POINT screenPoint)
{
    if (!window || !::IsWindow(window) || !(::GetWindowLongW(window, GWL_STYLE) & WS_SYSMENU))
        return 0;
    HMENU menu = ::GetSystemMenu(window, FALSE);
    if (!menu)
        return 0;
    Apply(menu, ItemsFor(::GetWindowLongW(window, GWL_STYLE), static_cast<UINT>(::GetClassLongW(window, GCL_STYLE))));
    // The window owns the menu loop, as with its own caption; the command comes back instead of a WM_COMMAND.
    // A mirrored window's menu opens mirrored, as the system opens it from a mirrored caption: its top-right
    // corner at the point, its items right to left.
    const UINT layout = WTL::IsMirroredWindow(window) ? TPM_LAYOUTRTL : 0;
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | layout,
                                                           screenPoint.x, screenPoint.y, 0, window, nullptr));
    if (chosen != 0 && ::IsWindow(window))
        ::PostMessageW(window, WM_SYSCOMMAND, chosen,
                       MAKELPARAM(static_cast<WORD>(screenPoint.x), static_cast<WORD>(screenPoint.y)));
    return chosen;
}
