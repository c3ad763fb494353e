#pragma once
// Double buffering: an off-screen bitmap of `area`, with the viewport moved so that the caller draws
// in the target's coordinates; copied back to the target in one SRCCOPY block transfer at scope end.
// The buffer holds what the user sees: on a mirrored target it is copied unflipped, so its drawing (and
// `area`) is in the target's device coordinates.
#include "winframe/GdiHandle.h"
#include "winframe/LayoutDirection.h"

namespace WTL {

class CMemoryDC {
public:
    CMemoryDC(HDC target, const RECT& area)
        : m_target(target), m_area(area), m_dc(::CreateCompatibleDC(target)),
          m_bitmap(::CreateCompatibleBitmap(target, area.right - area.left, area.bottom - area.top)),
          m_selectBitmap(m_dc, m_bitmap)
    {
        if (IsMirroredDc(m_dc))
            ::SetLayout(m_dc, 0);
        ::SetViewportOrgEx(m_dc, -area.left, -area.top, nullptr);
    }
    // The copy first; then the members go in reverse: the bitmap is put out of the DC, deleted, and the
    // DC deleted.
    ~CMemoryDC()
    {
        CopyAsDrawn(m_target, m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top, m_dc,
                    m_area.left, m_area.top);
    }
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;
    operator HDC() const { return m_dc; }

private:
    HDC m_target;
    RECT m_area;
    UniqueMemoryDc m_dc;
    CBitmap m_bitmap;
    SelectObjectGuard m_selectBitmap;
};

} // namespace WTL
