#pragma once
// Drives a modal popup menu of this thread from inside its loop: a WH_CALLWNDPROC hook waits for the
// first WM_ENTERIDLE(MSGF_MENU) sent to the owner, takes a snapshot of the open menu and then either
// chooses the n-th selectable item with posted VK_DOWN ... VK_RETURN to that menu's own #32768 window
// (process-local, safe beside parallel tests) or ends the menu. A 5 s watchdog ends a menu that never
// goes idle, so a test cannot hang.
//
//   MenuDriver driver(strip, MenuDriver::Choose(3));
//   SendMessage(strip, WM_COMMAND, ID_BTN_SETTING, 0);   // returns when the menu closed
//   EXPECT_TRUE(driver.Idled());
//   EXPECT_FALSE(IsMenu(driver.Menu()));
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class MenuDriver {
public:
    struct Action {
        int downs = 0;             // 0 and nothing typed: dismiss with EndMenu; negative: leave the menu alone
        UINT command = 0;          // not 0: choose the item with this ID, wherever it stands
        std::vector<WORD> typed;   // keys pressed for real (SendInput), to the menu that has the keyboard
        std::function<void(HWND menuWindow, HMENU menu)> inspect; // called at the first idle, then dismissed
    };
    static Action Choose(int selectableItem) { return Action{selectableItem, 0, {}, {}}; }
    static Action ChooseCommand(UINT id) { return Action{1, id, {}, {}}; }
    static Action Dismiss() { return Action{}; }
    // Only the watchdog ends the menu, unless `beforeAction` (or what it causes) does.
    static Action LeaveOpen() { return Action{-1, 0, {}, {}}; }
    static Action Type(std::vector<WORD> keys) { return Action{0, 0, std::move(keys), {}}; }
    static Action Inspect(std::function<void(HWND, HMENU)> inspect) { return Action{0, 0, {}, std::move(inspect)}; }

    struct Item {
        UINT type;        // MFT_* of the item
        UINT state;       // MFS_* of the item
        UINT id;
        ULONG_PTR data;
        std::wstring text; // GetMenuString: what assistive technology reads
    };

    // `beforeAction`, if given, runs inside the menu loop at its first idle, before the action.
    MenuDriver(HWND owner, Action action, std::function<void(HWND menuWindow)> beforeAction = {});
    ~MenuDriver();
    MenuDriver(const MenuDriver&) = delete;
    MenuDriver& operator=(const MenuDriver&) = delete;

    // Whether the menu loop went idle (and the action was taken).
    bool Idled() const { return m_idled; }
    bool TimedOut() const { return m_timedOut; }
    HMENU Menu() const { return m_menu; }
    HWND MenuWindow() const { return m_menuWindow; }
    RECT MenuWindowRect() const { return m_menuRect; }
    // The open menu window's extended style (WS_EX_LAYOUTRTL for a right-to-left menu).
    DWORD MenuWindowExStyle() const { return m_menuExStyle; }
    const std::vector<Item>& Items() const { return m_items; }
    // Owner-draw messages for menu items the owner received while the menu was open.
    int MeasureCount() const { return m_measures; }
    int DrawCount() const { return m_draws; }

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD);
    void OnSent(const CWPSTRUCT& sent);
    void OnIdle(HWND menuWindow);

    HWND m_owner;
    Action m_action;
    std::function<void(HWND)> m_beforeAction;
    HHOOK m_hook = nullptr;
    UINT_PTR m_timer = 0;
    bool m_idled = false;
    bool m_timedOut = false;
    HMENU m_menu = nullptr;
    HWND m_menuWindow = nullptr;
    RECT m_menuRect = {};
    DWORD m_menuExStyle = 0;
    std::vector<Item> m_items;
    int m_measures = 0;
    int m_draws = 0;
};
