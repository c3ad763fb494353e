#pragma once
// The floor of a resize step: the bar's own window tree (the same windows, styles and places, cloned from
// the live bar) in a host window like the bar's, each window painting one block copy of a ready bitmap,
// and a step that makes exactly the calls a host and the bar's prescribed resize make: the host's window
// resized, the bar's client resized without a redraw, the strip moved with a repaint, the bar's old area
// redrawn at once (erased), the whole bar invalidated, and every paint left pending done now. What a step
// costs beyond this is the module's own work.
#include <windows.h>

#include <vector>

#include "winframe/GdiHandle.h"

class ResizeFloor {
public:
    // Clones the tree of `bar` (a child of `host`) into a host window at the screen row `top`.
    ResizeFloor(HWND host, HWND bar, int top);
    ~ResizeFloor();
    ResizeFloor(const ResizeFloor&) = delete;
    ResizeFloor& operator=(const ResizeFloor&) = delete;

    bool Ready() const { return m_bar != nullptr && m_strip != nullptr; }
    int Windows() const { return m_windows; }
    void Step(int width) const;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND Clone(HWND original, HWND parent, const wchar_t* className);

    HWND m_host = nullptr;
    HWND m_bar = nullptr;
    HWND m_strip = nullptr;
    int m_hostHeight = 0;
    int m_stripRightGap = 0; // from the strip's right edge to the bar's, as the bar keeps it
    int m_windows = 0;
    WTL::UniqueMemoryDc m_sourceDc;
    WTL::CBitmap m_source;
    HGDIOBJ m_sourceOld = nullptr;
};
