#pragma once
// What the title bar is measured against: a standard captioned window whose caption the system
// draws, as tall as the bar; the floor, a window whose whole paint is one block copy of a ready memory
// bitmap; and the child floor, a window with children, each of which paints one such block copy, as
// many windows as the bar has with its children. The windows are placed apart below the bar, so that
// none covers another.
#include <windows.h>

#include "winframe/GdiHandle.h"

// The system's caption and frame metrics of a window at `scale` (caption height and font, caption buttons,
// borders) while it lives, scaled from the session's own: this platform draws every window's frame with the
// metrics of the system's DPI, whatever the window's own. The metrics are the session's, not the process's,
// so they are put back when it goes: the next process starts from the design metrics again.
class CaptionMetricsAtScale {
public:
    explicit CaptionMetricsAtScale(float scale);
    ~CaptionMetricsAtScale();
    CaptionMetricsAtScale(const CaptionMetricsAtScale&) = delete;
    CaptionMetricsAtScale& operator=(const CaptionMetricsAtScale&) = delete;

    bool Applied() const { return m_applied; } // false when the platform did not take them

private:
    NONCLIENTMETRICSW m_before = {};
    bool m_saved = false;
    bool m_applied = false;
};

class ReferenceWindows {
public:
    // The windows are shown at the left of the screen from `top` down, `width` wide and `barHeight`
    // high; the captioned one is `captionedHeight` high, as the bar's host window (its caption, frame
    // and client area); the child floor has `windows` windows in all.
    ReferenceWindows(int width, int barHeight, int captionedHeight, int top, int windows);
    ~ReferenceWindows();
    ReferenceWindows(const ReferenceWindows&) = delete;
    ReferenceWindows& operator=(const ReferenceWindows&) = delete;

    HWND Captioned() const { return m_captioned; }
    HWND Floor() const { return m_floor; }
    int CaptionedHeight() const { return m_captionedHeight; }
    int Bottom() const { return m_bottom; } // the screen row below the last window

    void RepaintCaptioned() const; // frame and client, invalidated and updated now
    void RepaintFloor() const;     // invalidated and updated now
    void RepaintChildFloor() const; // the window and all its children, invalidated and updated now
    void ResizeCaptioned(int width) const;

private:
    static LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_captioned = nullptr;
    HWND m_floor = nullptr;
    HWND m_childFloor = nullptr;
    int m_captionedHeight = 0;
    int m_bottom = 0;
    WTL::UniqueMemoryDc m_floorDc;
    WTL::CBitmap m_floorBitmap;
    HGDIOBJ m_floorOldBitmap = nullptr;
};
