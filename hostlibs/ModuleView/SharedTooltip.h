#pragma once
// One tooltip window for every image button under the same top-level window of a thread; each button
// is one tool in it. A tooltip is a hidden top-level window, which costs far more to create here than a
// tool does, and a bar has several buttons with tooltips.
#include <windows.h>

#include <memory>

#include "winframe/GdiHandle.h"

class SharedTooltip {
public:
    // The tooltip of `button`'s top-level window on this thread, made when there is none yet; it lives
    // while any button holds it (or until the top-level window, its owner, is destroyed).
    static std::shared_ptr<SharedTooltip> For(HWND button);

    SharedTooltip(HWND root, DWORD thread);
    ~SharedTooltip();
    SharedTooltip(const SharedTooltip&) = delete;
    SharedTooltip& operator=(const SharedTooltip&) = delete;

    HWND Handle() const { return m_window.get(); }
    bool Serves(HWND root, DWORD thread) const;

    // `button`'s tool: added, or its text replaced. The text is copied by the tooltip.
    void SetTool(HWND button, const wchar_t* text);
    void RemoveTool(HWND button);
    // The tooltip's font, for all its tools; borrowed.
    void SetFont(HFONT font);
    void Relay(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
    // Hides the tip that shows or is about to show; the next mouse move over a tool starts it anew.
    void Hide();

private:
    HWND m_root;
    DWORD m_thread;
    WTL::UniqueWindow m_window;
};
