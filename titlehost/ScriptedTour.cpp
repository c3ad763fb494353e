/*
 * Drives the host's window through a fixed list of steps, saving numbered screenshots and counting
 * problems. Start arms a timer, and the host passes its ticks to OnTimer, which runs one step and
 * arms the next tick. A step that opens a menu blocks in RunMenu while the menu's modal loop runs;
 * a message hook then calls OnMenuIdle from inside that loop to capture the menu or choose an
 * entry, and a watchdog timer ends a menu that stays open too long. The Finish step reports the
 * totals and arms no further tick.
 */
#include "titlehost/ScriptedTour.h"

#include "libTitle/libTitle.h"

#include "titlehost/ScreenCapture.h"
#include "titlehost/Text.h"

namespace {

// The module's control IDs, as its title bar makes them.
constexpr int kIdTabGearloft = LIBTITLE_ID_TAB_GEARLOFT;
constexpr int kIdButtonSetting = LIBTITLE_ID_BUTTON_SETTING;
constexpr int kIdButtonMaximize = LIBTITLE_ID_BUTTON_MAX;
constexpr int kIdButtonRestore = LIBTITLE_ID_BUTTON_RESTORE;
// The resize step makes the window this share of its width.
constexpr int kResizePercent = 80;

struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK FindControlProc(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<ControlSearch*>(lParam);
    // A hidden control with the same ID is passed over, so the search finds only what a user could
    // click. FALSE stops the enumeration at the first match.
    if (::GetWindowLongW(window, GWL_ID) == search->id && ::IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// What the tour's document is called once it was edited.
constexpr const wchar_t* kDocumentTitle = L"Report.txt \u2014 edited";

// Widens char by char, which is right for ASCII only; the step names it is given are ASCII.
std::wstring Widen(const char* text) { return std::wstring(text, text + strlen(text)); }

} // namespace

// A hook procedure gets no argument of the caller's, so CallWndProc finds the tour here. Set only
// while RunMenu is at work.
ScriptedTour* ScriptedTour::s_menuTour = nullptr;

ScriptedTour::ScriptedTour(Host& host, std::wstring outDir) : m_host(host), m_outDir(std::move(outDir)) {}

ScriptedTour::~ScriptedTour()
{
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    if (s_menuTour == this)
        s_menuTour = nullptr;
}

// The last field depends on the action. OpenMenu: 0 captures the menu and closes it, n chooses the
// nth entry. SystemMenu: 0 is the right-click, anything else Alt+Space. ChangeDpi: a percentage,
// or 0 for the way back. The three Wait steps put four timer delays between choosing entry 4 and
// the "updated" screenshot.
const std::vector<ScriptedTour::Step>& ScriptedTour::Steps()
{
    // Menu entries by keyboard, separators skipped: 1 tutorial (a web address), 3 settings, 4 check for
    // updates, 5 about, 7 feedback.
    static const std::vector<Step> steps = {
        {Action::Capture, "start", 0},       {Action::ClickTab, nullptr, 0},
        {Action::Capture, "gearloft", 0},    {Action::ClickMaximize, nullptr, 0},
        {Action::Capture, "maximized", 0},   {Action::ClickRestore, nullptr, 0},
        {Action::Capture, "restored", 0},    {Action::Resize, nullptr, 0},
        {Action::Capture, "resized", 0},     {Action::OpenMenu, "menu", 0},
        {Action::OpenMenu, nullptr, 4},      {Action::Wait, nullptr, 0},
        {Action::Wait, nullptr, 0},          {Action::Wait, nullptr, 0},
        {Action::Capture, "updated", 0},     {Action::OpenMenu, nullptr, 5},
        {Action::CaptureScreen, "about", 0}, {Action::CloseWindows, nullptr, 0},
        {Action::OpenMenu, nullptr, 3},      {Action::OpenMenu, nullptr, 7},
        {Action::CaptureScreen, "windows", 0}, {Action::CloseWindows, nullptr, 0},
        {Action::OpenMenu, nullptr, 1},      {Action::SelectMyDevice, nullptr, 0},
        {Action::Capture, "mydevice", 0},    {Action::SetTitle, nullptr, 0},
        {Action::Capture, "retitled", 0},    {Action::SystemMenu, "system-menu", 0},
        {Action::SystemMenu, "alt-space", 1}, {Action::ChangeDpi, nullptr, 200},
        {Action::Capture, "dpi-200", 0},     {Action::ChangeDpi, nullptr, 0},
        {Action::Capture, "dpi-back", 0},    {Action::Finish, nullptr, 0},
    };
    return steps;
}

HWND ScriptedTour::FindControl(HWND parent, int id)
{
    ControlSearch search = {id, nullptr};
    if (parent)
        ::EnumChildWindows(parent, FindControlProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool ScriptedTour::Start(HWND mainWindow, HWND titlebar)
{
    m_main = mainWindow;
    m_titlebar = titlebar;
    m_next = 0;
    // The folder comes before the timer, so a failure here leaves no tour running.
    if (!ScreenCapture::MakeFolder(m_outDir)) {
        m_host.TourNote("tour: cannot create the output folder");
        return false;
    }
    return ::SetTimer(m_main, kStepTimer, kStepDelayMs, nullptr) != 0;
}

// Returns true for the tour's own two timers, so that the caller can tell them from others. The
// watchdog's tick arrives while RunMenu is still waiting further up the stack: ending the menu
// lets its open() return, and the step then finishes as usual.
bool ScriptedTour::OnTimer(UINT_PTR id)
{
    if (id == kWatchdogTimer) {
        ::KillTimer(m_main, kWatchdogTimer);
        m_host.TourNote("tour: the menu did not go idle in time; ending it");
        ++m_failures;
        ::EndMenu();
        return true;
    }
    if (id != kStepTimer)
        return false;
    // One step per tick, re-armed afterwards: a step that runs a modal loop gets no second tick.
    ::KillTimer(m_main, kStepTimer);
    if (m_next >= Steps().size())
        return true;
    // The index moves on before the step runs, and the reference stays valid throughout because
    // the list is static.
    const Step& step = Steps()[m_next++];
    RunStep(step);
    if (step.action != Action::Finish)
        ::SetTimer(m_main, kStepTimer, kStepDelayMs, nullptr);
    return true;
}

void ScriptedTour::RunStep(const Step& step)
{
    switch (step.action) {
    case Action::Capture:
        Capture(step.name);
        break;
    case Action::ClickTab:
        Click(kIdTabGearloft, "the Gearloft tab");
        break;
    case Action::ClickMaximize:
        Click(kIdButtonMaximize, "the maximise button");
        break;
    case Action::ClickRestore:
        Click(kIdButtonRestore, "the restore button");
        break;
    case Action::Resize: {
        RECT rect;
        ::GetWindowRect(m_main, &rect);
        // Whole pixels, rounded down: 1001 wide gives 80080 / 100 = 800. The note below names the
        // width asked for, not one read back from the window.
        const int width = (rect.right - rect.left) * kResizePercent / 100;
        ::SetWindowPos(m_main, nullptr, 0, 0, width, rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_host.TourNote("tour: resized to width " + std::to_string(width));
        break;
    }
    case Action::CaptureScreen: {
        // Read from the screen rather than from the window, so other windows lying over this area
        // are in the picture too.
        RECT area;
        ::GetWindowRect(m_main, &area);
        SaveScreenArea(area, step.name);
        break;
    }
    case Action::Wait:
        break;
    // A click that opens no menu is only noted, not counted as a problem; a missing button is
    // counted by Click.
    case Action::OpenMenu:
        // The button's click runs the module's modal menu loop.
        RunMenu(step, "the settings button", false, [this] { Click(kIdButtonSetting, "the settings button"); });
        break;
    case Action::SetTitle:
        m_host.TourNote("tour: the document's title changes");
        m_host.TourSetTitle(kDocumentTitle);
        break;
    case Action::SystemMenu: {
        // A copy: the step's own `items` is its kind here, not a menu entry to choose.
        static Step shown;
        // With `items` left at 1, the Alt+Space step would make OnMenuIdle press Down and Enter,
        // running an entry of the window's menu instead of capturing it.
        shown = Step{Action::SystemMenu, step.name, 0};
        if (step.items == 0) {
            RunMenu(shown, "a right-click on the bar", true, [this] { RightClickFreeCaption(); });
        } else {
            // Alt+Space as the window receives it: the window system opens the window's own menu.
            RunMenu(shown, "Alt+Space", true, [this] {
                // The low word of lParam is the repeat count; KF_ALTDOWN in the high word becomes
                // bit 29, which marks Alt as held. The send returns only once the menu has closed.
                m_host.TourNote("tour: Alt+Space");
                ::SendMessageW(m_main, WM_SYSCHAR, VK_SPACE, MAKELPARAM(1, KF_ALTDOWN));
            });
        }
        break;
    }
    case Action::ChangeDpi:
        m_host.TourNote(step.items > 0 ? "tour: the scale changes to " + std::to_string(step.items) + " %"
                                       : std::string("tour: the scale changes back"));
        m_host.TourChangeDpi(step.items);
        break;
    case Action::CloseWindows: {
        const int closed = m_host.TourCloseWindows();
        m_host.TourNote("tour: closed " + std::to_string(closed) + " windows the menu opened");
        break;
    }
    case Action::SelectMyDevice:
        m_host.TourSendToModule("LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE");
        break;
    case Action::Finish:
        m_host.TourNote("tour: " + std::to_string(m_screenshots) + " screenshots, " + std::to_string(m_failures) +
                        " problems");
        m_host.TourFinished(m_failures == 0);
        break;
    }
}

// Hook, step and watchdog must all be in place before open(), which blocks for as long as the menu
// is up; whatever happens to the menu happens from the hook or the timer meanwhile. Afterwards all
// of it is taken down again, so that later menus are left alone. `required` decides whether the
// absence of a menu counts as a problem.
template <typename Open>
void ScriptedTour::RunMenu(const Step& step, const char* what, bool required, Open open)
{
    m_menuSeen = false;
    m_menuStep = &step;
    s_menuTour = this;
    // WM_ENTERIDLE is sent, not posted, so it takes a hook on sent messages to see it. The hook
    // covers this thread only, which is why it needs no module handle. Should it fail to install,
    // the watchdog still ends the menu.
    m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, CallWndProc, nullptr, ::GetCurrentThreadId());
    ::SetTimer(m_main, kWatchdogTimer, kWatchdogMs, nullptr);
    open(); // returns when the menu has closed
    ::KillTimer(m_main, kWatchdogTimer);
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    m_hook = nullptr;
    s_menuTour = nullptr;
    m_menuStep = nullptr;
    if (!m_menuSeen) {
        m_host.TourNote(std::string("tour: ") + what + " opened no menu");
        if (required)
            ++m_failures;
    }
}

void ScriptedTour::RightClickFreeCaption()
{
    // Midway between the last tab and the strip, near the bar's top: caption, not a control.
    RECT bar = {};
    ::GetClientRect(m_titlebar, &bar);
    // The free stretch starts out as the whole bar and is narrowed by each child: the one with
    // control ID 0 sets the right end, the others push the left end to their furthest right edge.
    // With tabs ending at 120 and 230 and the strip starting at 500, the click lands at x = 365.
    LONG left = 0;
    LONG right = bar.right;
    for (HWND child = ::GetWindow(m_titlebar, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect = {};
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(HWND_DESKTOP, m_titlebar, reinterpret_cast<POINT*>(&rect), 2);
        if (::GetWindowLongW(child, GWL_ID) == 0)
            right = rect.left; // the strip
        else if (rect.right > left)
            left = rect.right; // a tab
    }
    m_host.TourNote("tour: right-click on the bar");
    const LPARAM point = MAKELPARAM((left + right) / 2, 2);
    ::SendMessageW(m_titlebar, WM_RBUTTONDOWN, MK_RBUTTON, point);
    ::SendMessageW(m_titlebar, WM_RBUTTONUP, 0, point);
}

std::wstring ScriptedTour::PathFor(const char* name) const
{
    // Takes the number of the next screenshot: after two saved ones, "maximized" becomes
    // "03-maximized.png". A failed save does not advance the count, so its number is used again.
    // Eight characters hold six digits, the dash and the terminator.
    wchar_t prefix[8];
    swprintf(prefix, 8, L"%02d-", m_screenshots + 1);
    // "out/shots" gets a slash; a bare "shots", or a path with a backslash anywhere, gets a
    // backslash. A path that already ends in either gets nothing added.
    std::wstring path = m_outDir;
    // The folder's own separator: a Unix-style path given to Wine stays readable in the trace.
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
        path += path.find(L'/') != std::wstring::npos && path.find(L'\\') == std::wstring::npos ? L'/' : L'\\';
    return path + prefix + Widen(name) + L".png";
}

// Paints the window and its children at once, because the capture reads the pixels that are there
// and would otherwise show the state before the last step.
void ScriptedTour::Capture(const char* name)
{
    ::RedrawWindow(m_main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::wstring path = PathFor(name);
    std::string error;
    if (ScreenCapture::SaveClientPng(m_main, path, error)) {
        ++m_screenshots;
        m_host.TourNote(std::string("tour: screenshot ") + Text::Utf8(path));
    } else {
        ++m_failures;
        m_host.TourNote(std::string("tour: screenshot ") + name + " failed: " + error);
    }
}

// False only when the control is missing or hidden. The messages are sent, not posted, so whatever
// the click sets off, a modal menu loop included, has ended before this returns. The click may
// also destroy the control, hence the IsWindow check before the last message.
bool ScriptedTour::Click(int controlId, const char* what)
{
    HWND control = FindControl(m_titlebar, controlId);
    if (!control) {
        m_host.TourNote(std::string("tour: ") + what + " is not there");
        ++m_failures;
        return false;
    }
    m_host.TourNote(std::string("tour: click ") + what);
    // Mouse messages carry client coordinates, so a 30 x 20 button is clicked at (15, 10).
    RECT client;
    ::GetClientRect(control, &client);
    const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
    ::SendMessageW(control, WM_MOUSEMOVE, 0, centre);
    ::SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    ::SendMessageW(control, WM_LBUTTONUP, 0, centre);
    // No real cursor moved: tell the button the mouse has gone, or it keeps its hover look.
    if (::IsWindow(control))
        ::SendMessageW(control, WM_MOUSELEAVE, 0, 0);
    return true;
}

void ScriptedTour::SaveScreenArea(const RECT& area, const char* name)
{
    const std::wstring path = PathFor(name);
    std::string error;
    if (ScreenCapture::SaveScreenPng(area, path, error)) {
        ++m_screenshots;
        m_host.TourNote(std::string("tour: screenshot ") + Text::Utf8(path));
    } else {
        ++m_failures;
        m_host.TourNote(std::string("tour: screenshot ") + name + " failed: " + error);
    }
}

// Runs inside the menu's modal loop. The menu reports idle each time it runs out of messages, so
// only the first report of a step is acted on; without that, the keys would be posted again or a
// second screenshot taken.
void ScriptedTour::OnMenuIdle(HWND menuWindow)
{
    if (m_menuSeen || !m_menuStep)
        return;
    m_menuSeen = true;
    if (m_menuStep->items > 0) {
        // Posted to this thread's menu window: the menu's own loop reads them, as from a keyboard.
        m_host.TourNote("tour: choose menu entry " + std::to_string(m_menuStep->items));
        // The first Down highlights the first entry, so 4 presses reach the fourth; Enter then
        // chooses it. Posting lets the hook return before the menu handles the keys.
        for (int i = 0; i < m_menuStep->items; ++i)
            ::PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
        ::PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
        return;
    }
    // The menu is a top-level window of its own: capture the screen area that holds both.
    RECT area;
    RECT menu;
    ::GetWindowRect(m_main, &area);
    // Without a usable menu rectangle the area stays the main window's. Otherwise it grows to
    // enclose both: (0,0)-(800,600) and (700,40)-(900,300) give (0,0)-(900,600).
    if (menuWindow && ::GetWindowRect(menuWindow, &menu))
        ::UnionRect(&area, &area, &menu);
    SaveScreenArea(area, m_menuStep->name);
    m_host.TourNote("tour: close the menu");
    ::EndMenu();
}

LRESULT CALLBACK ScriptedTour::CallWndProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && s_menuTour) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // A dialog's modal loop sends WM_ENTERIDLE as well; MSGF_MENU in wParam singles out menus,
        // and lParam then holds the menu's window.
        if (message->message == WM_ENTERIDLE && message->wParam == MSGF_MENU)
            s_menuTour->OnMenuIdle(reinterpret_cast<HWND>(message->lParam));
    }
    // Passed on in every case: the hook only watches, and other hooks of the thread must still get
    // their turn.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
