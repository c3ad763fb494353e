/*
 * Begins painting when constructed and ends it when destroyed, so it belongs in a WM_PAINT
 * handler.
 */
#pragma once
// BeginPaint/EndPaint as a scope.
#include <windows.h>

namespace WTL {

class CPaintDC {
public:
    explicit CPaintDC(HWND window) : m_window(window) { m_hDC = ::BeginPaint(window, &m_ps); }
    ~CPaintDC() { ::EndPaint(m_window, &m_ps); }
    // A copy would call EndPaint a second time.
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    operator HDC() const { return m_hDC; }

    PAINTSTRUCT m_ps = {};
    HDC m_hDC = nullptr;

private:
    HWND m_window;
};

} // namespace WTL
