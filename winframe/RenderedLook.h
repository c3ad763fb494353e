#pragma once
// A window's last painted look, kept off-screen: repainting a window whose look has not changed
// is one block copy instead of a fresh GDI+ rendering (image scaling and antialiased text cost far
// more than the copy, and a bar repaints on every resize step).
//
// `Look` lists everything the rendered pixels depend on, size included, and compares with ==.
// The kept bitmap is made compatible with the paint DC, exactly as a per-paint off-screen buffer
// would be, so what reaches the window is bit for bit what rendering into such a buffer gives.
#include <windows.h>

#include <utility>

#include "winframe/GdiHandle.h"

template <typename Look>
class RenderedLook {
public:
    RenderedLook() = default;
    RenderedLook(const RenderedLook&) = delete;
    RenderedLook& operator=(const RenderedLook&) = delete;
    ~RenderedLook() { Release(); }

    bool Holds(const Look& look) const { return m_dc && m_valid && m_look == look; }

    // A fresh surface of `size` compatible with `target` for `look`, or null when none can be made.
    // The caller renders the whole of it before the next CopyTo.
    HDC Prepare(HDC target, SIZE size, const Look& look)
    {
        m_valid = false;
        if (!m_dc || size.cx != m_size.cx || size.cy != m_size.cy) {
            Release();
            WTL::UniqueMemoryDc dc(::CreateCompatibleDC(target));
            WTL::CBitmap bitmap(::CreateCompatibleBitmap(target, size.cx, size.cy));
            if (!dc || !bitmap)
                return nullptr;
            m_oldBitmap = ::SelectObject(dc, bitmap);
            m_freshState = ::SaveDC(dc);
            m_dc = std::move(dc);
            m_bitmap = std::move(bitmap);
            m_size = size;
        } else {
            // Each rendering starts from a new DC's state, as with a buffer made for the paint.
            ::RestoreDC(m_dc, m_freshState);
            m_freshState = ::SaveDC(m_dc);
        }
        m_look = look;
        m_valid = true;
        return m_dc;
    }

    void CopyTo(HDC target) const
    {
        if (m_dc && m_valid)
            ::BitBlt(target, 0, 0, m_size.cx, m_size.cy, m_dc, 0, 0, SRCCOPY);
    }

    // Forces the next paint to render afresh, keeping the surface for it. For new inputs that
    // compare equal to old ones (a new bitmap at a freed one's address).
    void Invalidate() { m_valid = false; }

    // Frees the kept surface (a control whose window is gone keeps no GDI objects).
    void Release()
    {
        if (m_dc) {
            ::RestoreDC(m_dc, m_freshState);
            ::SelectObject(m_dc, m_oldBitmap);
        }
        m_dc.reset();
        m_bitmap.reset();
        m_oldBitmap = nullptr;
        m_freshState = 0;
        m_size = SIZE{0, 0};
        m_valid = false;
    }

private:
    WTL::UniqueMemoryDc m_dc;
    WTL::CBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    int m_freshState = 0;
    SIZE m_size = {0, 0};
    Look m_look = {};
    bool m_valid = false;
};
