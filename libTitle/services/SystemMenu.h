#pragma once
// The top-level window's own system menu (Restore, Move, Size, Minimize, Maximize, Close), opened from the
// bar as the system opens it from its caption: the items enabled and greyed for the window's state and
// styles, the chosen one sent to the window as WM_SYSCOMMAND. The menu is the window's; nothing here
// creates or frees it.
#include <windows.h>

class SystemMenu {
public:
    // Which items can be chosen, as the system decides before it shows the menu.
    struct Items {
        bool restore = false;
        bool move = false;
        bool size = false;
        bool minimize = false;
        bool maximize = false;
        bool close = false;
    };
    static Items ItemsFor(LONG style, UINT classStyle);

    // Opens the system menu of `window` at `screenPoint` and runs it; the chosen item goes to `window` as a
    // posted WM_SYSCOMMAND with the point. A window without WS_SYSMENU has no system menu: nothing opens.
    // Returns the chosen command, 0 for none. Runs a modal loop: the caller may be gone when it returns.
    static UINT Open(HWND window, POINT screenPoint);

private:
    static void Apply(HMENU menu, const Items& items);
};
