/*
 * Steers a modal popup menu from within the thread that is blocked in its loop. The constructor
 * installs a thread hook and a timer; from then on messages sent to the owner pass through
 * HookProc to OnSent, which notes the menu handle and counts owner-draw messages. The first menu
 * idle hands over to OnIdle, which takes its snapshot before the action can close the menu. Both
 * system callbacks find the object through s_current, so the driver must exist before the menu
 * opens, and only one may be alive at a time.
 */
#include "tests/rightwindow/MenuDriver.h"

#include <utility>

namespace {
MenuDriver* s_current = nullptr;
constexpr UINT kWatchdogMs = 5000;
// Asks a #32768 menu window for its menu.
constexpr UINT kMenuGetHMenu = 0x01E1; // MN_GETHMENU
} // namespace

MenuDriver::MenuDriver(HWND owner, Action action, std::function<void(HWND)> beforeAction)
    : m_owner(owner), m_action(action), m_beforeAction(std::move(beforeAction))
{
    s_current = this;
    m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &MenuDriver::HookProc, nullptr, ::GetCurrentThreadId());
    // Without a window the ID argument is ignored, and the returned ID is the one to kill. The
    // menu's own loop dispatches the timer message, which is how the callback runs while the test
    // is blocked.
    m_timer = ::SetTimer(nullptr, 0, kWatchdogMs, &MenuDriver::Watchdog);
}

MenuDriver::~MenuDriver()
{
    if (m_timer)
        ::KillTimer(nullptr, m_timer);
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    s_current = nullptr;
}

LRESULT CALLBACK MenuDriver::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && s_current)
        s_current->OnSent(*reinterpret_cast<const CWPSTRUCT*>(lParam));
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK MenuDriver::Watchdog(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_current)
        s_current->m_timedOut = true;
    ::EndMenu();
}

void MenuDriver::OnSent(const CWPSTRUCT& sent)
{
    if (sent.hwnd != m_owner)
        return;
    switch (sent.message) {
    case WM_INITMENUPOPUP:
        // Submenus send this message too, so the first handle is kept.
        if (!m_menu)
            m_menu = reinterpret_cast<HMENU>(sent.wParam);
        break;
    case WM_MEASUREITEM:
        if (reinterpret_cast<const MEASUREITEMSTRUCT*>(sent.lParam)->CtlType == ODT_MENU)
            ++m_measures;
        break;
    case WM_DRAWITEM:
        if (reinterpret_cast<const DRAWITEMSTRUCT*>(sent.lParam)->CtlType == ODT_MENU)
            ++m_draws;
        break;
    case WM_ENTERIDLE:
        if (sent.wParam == MSGF_MENU && !m_idled)
            OnIdle(reinterpret_cast<HWND>(sent.lParam));
        break;
    default:
        break;
    }
}

void MenuDriver::OnIdle(HWND menuWindow)
{
    // Set before the sends and callbacks below, which can bring another WM_ENTERIDLE through the
    // hook.
    m_idled = true;
    m_menuWindow = menuWindow;
    ::GetWindowRect(menuWindow, &m_menuRect);
    m_menuExStyle = static_cast<DWORD>(::GetWindowLongW(menuWindow, GWL_EXSTYLE));
    // Needed when no WM_INITMENUPOPUP to the owner was recorded.
    if (!m_menu)
        m_menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, kMenuGetHMenu, 0, 0));
    const int count = ::GetMenuItemCount(m_menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA;
        ::GetMenuItemInfoW(m_menu, static_cast<UINT>(i), TRUE, &info);
        wchar_t text[128] = {};
        ::GetMenuStringW(m_menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        m_items.push_back(Item{info.fType, info.fState, info.wID, info.dwItemData, text});
    }
    if (m_beforeAction)
        m_beforeAction(menuWindow);
    if (!m_action.typed.empty()) {
        std::vector<INPUT> inputs;
        // Each key goes down and up before the next, and one batch keeps other input from falling
        // between them.
        for (WORD key : m_action.typed)
            for (DWORD flags : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
                INPUT input = {};
                input.type = INPUT_KEYBOARD;
                input.ki.wVk = key;
                input.ki.dwFlags = flags;
                inputs.push_back(input);
            }
        ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        return; // the keys decide; the watchdog ends a menu they leave open
    }
    if (m_action.inspect) {
        m_action.inspect(menuWindow, m_menu);
        ::EndMenu();
        return;
    }
    if (m_action.downs < 0)
        return;
    if (m_action.downs == 0) {
        ::EndMenu();
        return;
    }
    // With items 1, 8, separator, 2 and item 1 highlighted, command 2 gives target 3 and
    // highlighted 1, so two downs; with nothing highlighted it gives three.
    int downs = m_action.downs;
    if (m_action.command != 0) {
        // Keyboard selection steps over separators only: the item's place among the others, counted from
        // the item already highlighted (a menu opened from the keyboard starts on its first item).
        int place = 0;
        int target = 0;
        int highlighted = 0;
        for (const Item& item : m_items) {
            if (item.type & MFT_SEPARATOR)
                continue;
            ++place;
            if ((item.state & MFS_HILITE) && highlighted == 0)
                highlighted = place;
            if (item.id == m_action.command && target == 0)
                target = place;
        }
        downs = target - highlighted;
    }
    for (int i = 0; i < downs; ++i) // none: the item is highlighted already
        ::PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
}
