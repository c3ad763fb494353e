/*
 * Caches finished title pixels in one off-screen bitmap split into equal slots, so a matching
 * title is blitted rather than rendered. Keep fills a slot, first calling MakeRoom, which may
 * replace the bitmap; CopyTo reads the slots back. Both stamp the slot from one shared counter,
 * which decides the slot Keep overwrites next.
 */
#include "libTitle/titlebar/KeptTitles.h"

#include <utility>

#include "winframe/LayoutDirection.h"

namespace {

// Room for a title a quarter wider, in steps of this many columns.
constexpr LONG kSlotStep = 16;

} // namespace

bool KeptTitles::CopyTo(HDC dc, const KeptTitleLook& look, const TitleTile& tile)
{
    if (!tile.usable || !m_dc)
        return false;
    for (std::size_t slot = 0; slot < kKept; ++slot) {
        Copy& copy = m_copies[slot];
        LONG shift = 0;
        if (!copy.valid || copy.look != look || !TitleTileShift(copy.tile, tile, shift))
            continue;
        const RECT& area = tile.area;
        if (!::BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, m_dc,
                      static_cast<int>(slot) * m_slotWidth, 0, SRCCOPY))
            return false;
        copy.lastUse = ++m_uses;
        ++m_shown;
        return true;
    }
    return false;
}

void KeptTitles::Keep(HDC dc, const KeptTitleLook& look, const TitleTile& tile)
{
    if (!tile.usable)
        return;
    const SIZE size = {tile.area.right - tile.area.left, tile.area.bottom - tile.area.top};
    if (!MakeRoom(dc, size))
        return;
    std::size_t oldest = 0;
    for (std::size_t slot = 0; slot < kKept; ++slot) {
        // An empty slot wins at once, so no valid copy is lost while one is free.
        if (!m_copies[slot].valid) {
            oldest = slot;
            break;
        }
        if (m_copies[slot].lastUse < m_copies[oldest].lastUse)
            oldest = slot;
    }
    Copy& copy = m_copies[oldest];
    // Cleared before the blit: if that fails, the slot may hold mixed pixels and must not match
    // its old look.
    copy.valid = false;
    if (!::BitBlt(m_dc, static_cast<int>(oldest) * m_slotWidth, 0, size.cx, size.cy, dc, tile.area.left,
                  tile.area.top, SRCCOPY))
        return;
    copy.look = look;
    copy.tile = tile;
    copy.lastUse = ++m_uses;
    copy.valid = true;
}

bool KeptTitles::MakeRoom(HDC dc, SIZE size)
{
    // A narrower title fits the slot, but the height must be equal.
    if (m_dc && size.cx <= m_slotWidth && size.cy == m_height)
        return true;
    const LONG wider = size.cx + size.cx / 4;
    // Rounds up to the step: a width of 100 gives 125, then 128, so the bitmap is 256 columns
    // wide.
    const LONG slotWidth = (wider + kSlotStep - 1) / kSlotStep * kSlotStep;
    // The new objects first: when they cannot be made the old ones stay for a later try.
    WTL::UniqueMemoryDc memory(::CreateCompatibleDC(dc));
    // Made from `dc`, because a new memory DC holds a monochrome bitmap and would give a
    // monochrome one.
    WTL::CBitmap bitmap(::CreateCompatibleBitmap(dc, slotWidth * static_cast<LONG>(kKept), size.cy));
    if (!memory || !bitmap)
        return false;
    // Kept as the user sees it, as the bar's rendering is.
    if (WTL::IsMirroredDc(memory))
        ::SetLayout(memory, 0);
    const HGDIOBJ first = ::SelectObject(memory, bitmap);
    if (!first)
        return false;
    // Also invalidates both copies, whose pixels go with the old bitmap.
    Free();
    m_dc = std::move(memory);
    m_bitmap = std::move(bitmap);
    m_firstBitmap = first;
    m_slotWidth = slotWidth;
    m_height = size.cy;
    return true;
}

void KeptTitles::Forget()
{
    for (Copy& copy : m_copies)
        copy.valid = false;
}

void KeptTitles::Release()
{
    Free();
}

void KeptTitles::Free()
{
    Forget();
    // GDI does not delete a bitmap while it is selected into a DC.
    if (m_dc && m_firstBitmap)
        ::SelectObject(m_dc, m_firstBitmap);
    m_firstBitmap = nullptr;
    m_bitmap.reset();
    m_dc.reset();
    m_slotWidth = 0;
    m_height = 0;
}
