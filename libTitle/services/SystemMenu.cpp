#include "libTitle/services/SystemMenu.h"

#include <commctrl.h>

#include "winframe/LayoutDirection.h"

namespace {

constexpr UINT_PTR kWindowMenuSubclass = 0x4C54574D; // "LTWM"

// TrackPopupMenu tells the owner WM_INITMENUPOPUP with the window-menu flag (the high word of lParam)
// clear, where the system's own window menu sets it; hosts that recognise their window menu by the flag
// would skip it. While the menu is open the window's procedure sees it flagged, as for Alt+Space.
LRESULT CALLBACK FlagWindowMenu(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR menu)
{
    if (message == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wParam) == reinterpret_cast<HMENU>(menu))
        lParam = MAKELPARAM(LOWORD(lParam), TRUE);
    else if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(window, &FlagWindowMenu, kWindowMenuSubclass);
    return ::DefSubclassProc(window, message, wParam, lParam);
}

// The flagging for the time of one menu loop.
class WindowMenuFlag {
public:
    WindowMenuFlag(HWND window, HMENU menu) : m_window(window)
    {
        m_set = ::SetWindowSubclass(window, &FlagWindowMenu, kWindowMenuSubclass, reinterpret_cast<DWORD_PTR>(menu)) != FALSE;
    }
    ~WindowMenuFlag()
    {
        // The window may have gone during the loop; its WM_NCDESTROY took the subclass along.
        if (m_set && ::IsWindow(m_window))
            ::RemoveWindowSubclass(m_window, &FlagWindowMenu, kWindowMenuSubclass);
    }
    WindowMenuFlag(const WindowMenuFlag&) = delete;
    WindowMenuFlag& operator=(const WindowMenuFlag&) = delete;

private:
    HWND m_window;
    bool m_set = false;
};

} // namespace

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
    items.greyClose = (classStyle & CS_NOCLOSE) != 0;
    return items;
}

void SystemMenu::Apply(HMENU menu, const Items& items)
{
    const struct {
        UINT command;
        bool enabled;
    } states[] = {
        {SC_RESTORE, items.restore},   {SC_MOVE, items.move},         {SC_SIZE, items.size},
        {SC_MINIMIZE, items.minimize}, {SC_MAXIMIZE, items.maximize},
    };
    for (const auto& state : states)
        ::EnableMenuItem(menu, state.command, MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
    if (items.greyClose)
        ::EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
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
    UINT chosen = 0;
    {
        const WindowMenuFlag flagged(window, menu);
        chosen = static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | layout, screenPoint.x,
                                                    screenPoint.y, 0, window, nullptr));
    }
    if (chosen != 0 && ::IsWindow(window))
        ::PostMessageW(window, WM_SYSCOMMAND, chosen,
                       MAKELPARAM(static_cast<WORD>(screenPoint.x), static_cast<WORD>(screenPoint.y)));
    return chosen;
}
