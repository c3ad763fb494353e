#pragma once
// What the title bar is measured against: a standard captioned window whose caption the system
// draws, and the floor, a window whose whole paint is one block copy of a ready memory bitmap.
#include <windows.h>

#include "winframe/GdiHandle.h"

class ReferenceWindows {
public:
    // Both windows are shown at the top left of the screen, `width` wide; the floor is `barHeight` high,
    // the captioned window has a one-pixel client area below its caption.
    ReferenceWindows(int width, int barHeight);
    ~ReferenceWindows();
    ReferenceWindows(const ReferenceWindows&) = delete;
    ReferenceWindows& operator=(const ReferenceWindows&) = delete;

    HWND Captioned() const { return m_captioned; }
    HWND Floor() const { return m_floor; }
    int CaptionedHeight() const { return m_captionedHeight; }

    void RepaintCaptioned() const; // frame and client, invalidated and updated now
    void RepaintFloor() const;     // invalidated and updated now
    void ResizeCaptioned(int width) const;

private:
    static LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_captioned = nullptr;
    HWND m_floor = nullptr;
    int m_captionedHeight = 0;
    WTL::UniqueMemoryDc m_floorDc;
    WTL::CBitmap m_floorBitmap;
    HGDIOBJ m_floorOldBitmap = nullptr;
};
