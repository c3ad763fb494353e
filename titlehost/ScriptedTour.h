#pragma once
// The scripted tour (--tour): a fixed sequence of steps, one per timer tick, that drives the title
// bar the way a person would (clicks sent to the module's own child windows) and saves a screenshot
// after each change into the output folder. Steps run from the host's timer, never inside one of
// the module's sends; the one modal step (the settings menu) is ended from the menu's first
// WM_ENTERIDLE, seen through a thread-local hook, with a watchdog timer as a safety net.
#include <windows.h>

#include <string>
#include <vector>

class ScriptedTour {
public:
    class Host {
    public:
        virtual void TourNote(const std::string& text) = 0;
        virtual void TourSendToModule(const char* command) = 0;
        // LIBTITLE_COMMAND_SET_TITLE with `title`, and the window's text to match.
        virtual void TourSetTitle(const std::wstring& title) = 0;
        // The window's scale changes to `percent` (0: back to the one it started with), as WM_DPICHANGED says.
        virtual void TourChangeDpi(int percent) = 0;
        // Closes the host's own windows that the tour's menu entries opened (About, Settings, Feedback);
        // the number closed.
        virtual int TourCloseWindows() = 0;
        // `succeeded`: every step found its window and every screenshot was written.
        virtual void TourFinished(bool succeeded) = 0;

    protected:
        ~Host() = default;
    };

    enum class Action {
        Capture,       // the main window's client area
        CaptureScreen, // the screen area of the main window and the windows over it (a popup)
        ClickTab,
        ClickMaximize,
        ClickRestore,
        Resize,
        OpenMenu,      // items = 0: screenshot, then dismiss; else choose the items-th entry by keyboard
        Wait,
        SelectMyDevice,
        SetTitle,      // a document's title: LIBTITLE_COMMAND_SET_TITLE
        ChangeDpi,     // the window reaches a monitor of items % (0: back to the start), WM_DPICHANGED
        SystemMenu,    // items = 0: a right-click on the bar's free caption area; 1: Alt+Space; screenshot, dismiss
        CloseWindows,  // the host's windows that menu entries opened, so that later screenshots show the bar
        Finish
    };
    struct Step {
        Action action;
        const char* name; // the screenshot's name (Capture, CaptureScreen, OpenMenu with items 0)
        int items;        // OpenMenu: how many entries down the keyboard goes
    };

    static constexpr UINT_PTR kStepTimer = 0x7101;
    static constexpr UINT_PTR kWatchdogTimer = 0x7102;
    static constexpr UINT kStepDelayMs = 400;
    static constexpr UINT kWatchdogMs = 5000;

    ScriptedTour(Host& host, std::wstring outDir);
    ~ScriptedTour();
    ScriptedTour(const ScriptedTour&) = delete;
    ScriptedTour& operator=(const ScriptedTour&) = delete;

    static const std::vector<Step>& Steps();
    // The window whose client area is captured and whose timer drives the steps; the title bar.
    bool Start(HWND mainWindow, HWND titlebar);
    // True when the timer was the tour's.
    bool OnTimer(UINT_PTR id);
    int Screenshots() const { return m_screenshots; }

    // The descendant of `parent` with control ID `id`, or null.
    static HWND FindControl(HWND parent, int id);

private:
    static LRESULT CALLBACK CallWndProc(int code, WPARAM wParam, LPARAM lParam);
    void RunStep(const Step& step);
    void Capture(const char* name);
    bool Click(int controlId, const char* what);
    void RightClickFreeCaption();
    void OnMenuIdle(HWND menuWindow);
    // Runs `open`, which returns when the menu it opens has closed, with the menu watched: a screenshot
    // named by `step` and the menu ended at its first idle, or its entry chosen (step.items > 0). A menu
    // that does not open is noted; when `required`, it is one of the tour's problems.
    template <typename Open>
    void RunMenu(const Step& step, const char* what, bool required, Open open);
    void SaveScreenArea(const RECT& area, const char* name);
    std::wstring PathFor(const char* name) const;

    static ScriptedTour* s_menuTour;

    Host& m_host;
    std::wstring m_outDir;
    HWND m_main = nullptr;
    HWND m_titlebar = nullptr;
    size_t m_next = 0;
    int m_screenshots = 0;
    int m_failures = 0;
    HHOOK m_hook = nullptr;
    bool m_menuSeen = false;
    const Step* m_menuStep = nullptr;
};
