#pragma once
// The top-level window's own window menu (Restore, Move, Size, Minimize, Maximize, Close and whatever the
// host added), opened from the bar as the system opens it from its caption: Restore to Maximize set for the
// window's state and styles, Close greyed only for a class without it, every other state the host's; the
// window told WM_INITMENUPOPUP with its window-menu flag; the chosen item sent to it as WM_SYSCOMMAND. The
// menu is the window's; nothing here creates or frees it.
#include <windows.h>

class SystemMenu {
public:
    // What the system sets before it shows the menu. Close is only ever greyed: a Close the host greyed
    // (while it saves, say) stays so, as under Alt+Space.
    struct Items {
        bool restore = false;
        bool move = false;
        bool size = false;
        bool minimize = false;
        bool maximize = false;
        bool greyClose = false;
    };
    static Items ItemsFor(LONG style, UINT classStyle);

    // Opens the window menu of `window` at `screenPoint` and runs it; the chosen item goes to `window` as a
    // posted WM_SYSCOMMAND with the point. A window without WS_SYSMENU has no window menu: nothing opens.
    // Returns the chosen command, 0 for none. Runs a modal loop: the caller may be gone when it returns.
    static UINT Open(HWND window, POINT screenPoint);

private:
    static void Apply(HMENU menu, const Items& items);
};
