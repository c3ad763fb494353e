#pragma once
// LIBTITLE_OPTION_CAPTION_HIT_TEST: the bar is the top-level window's caption for the window manager. The
// top-level window's WM_NCHITTEST answers HTMINBUTTON, HTMAXBUTTON and HTCLOSE over those buttons and
// HTCAPTION over the free bar (Windows 11 shows its snap layouts on HTMAXBUTTON), and the bar, the strip
// and those buttons let the hit test through to it, as a system caption's parts are no windows of their
// own. The mouse then arrives there as non-client messages, which become the buttons' hover, press and
// click, the bar's double-click and its right-click again (the window menu, or WM_CONTEXTMENU from the
// bar); drags are the system's own move loop.
#include <windows.h>

class DhTitlebarRightWindow;

class NonClientCaption {
public:
    // Subclasses the bar's top-level window, the bar, the strip and its caption buttons. False, and nothing
    // changed, when the bar has no top-level window of this thread.
    bool Attach(HWND bar, DhTitlebarRightWindow& strip, bool windowMenu);

    // What the top-level window answers for `screen` on top of the host's HTCLIENT.
    LRESULT PartAt(POINT screen) const;

private:
    static LRESULT CALLBACK TopLevelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self);
    static LRESULT CALLBACK PassThroughProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR self);
    // The top-level window's messages; `handled` false sends them on to the host's procedure.
    LRESULT OnTopLevel(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    // The caption button of a hit-test code, or null.
    HWND ButtonOf(WPARAM part) const;
    bool IsCaptionButton(HWND window) const;
    // The point lies on one of the bar's own controls (a tab, home, help, settings).
    bool OverControl(POINT screen) const;
    bool InBar(POINT screen) const;
    // Shows the hover look on `button` (null: on none).
    void Hover(HWND button);
    // A press on `button` as the button takes it from the mouse: it captures the mouse and clicks on release.
    static void Press(HWND button);

    HWND m_top = nullptr;
    HWND m_bar = nullptr;
    DhTitlebarRightWindow* m_strip = nullptr;
    bool m_windowMenu = false;
    HWND m_hovered = nullptr;     // the caption button that shows the hover look for the non-client mouse
    bool m_trackingLeave = false; // WM_NCMOUSELEAVE is asked for
};
