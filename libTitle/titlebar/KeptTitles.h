#pragma once
// The title's pixels as last drawn at each of its two half-pixel positions, kept off-screen: a resize
// step whose title lies a whole number of pixels from a kept one copies it there instead of drawing the
// antialiased line again. The pixels kept are the bar's own under the title too (its fills), so a copy
// is bit for bit what drawing gives (TitleTile says where and when).
//
// A copy is kept when a resize has moved the title, and its objects are only ever replaced by others; a
// failure to make them leaves the title drawn as always.
#include <windows.h>

#include <gdiplus.h>

#include <cstddef>

#include "libTitle/geometry/TitleTile.h"
#include "winframe/GdiHandle.h"
#include "winframe/RenderedLook.h"

// What the title's pixels depend on besides its place: its text (by buffer, length and the bar's
// version), font and colour, the fills under it, the bar's height, the rectangle's rows, and how it is
// drawn.
#define KEPT_TITLE_LOOK_FIELDS(X)                                                                           \
    X(const wchar_t*, title, nullptr)                                                                        \
    X(std::size_t, titleLength, 0)                                                                           \
    X(unsigned, titleVersion, 0)                                                                             \
    X(Gdiplus::Font*, font, nullptr)                                                                         \
    X(COLORREF, textColor, 0)                                                                                \
    X(COLORREF, background, CLR_INVALID)                                                                     \
    X(COLORREF, part, CLR_INVALID)                                                                           \
    X(LONG, height, 0)                                                                                       \
    X(float, titleTop, 0.0f)                                                                                 \
    X(float, titleHeight, 0.0f)                                                                              \
    X(bool, cut, false)                                                                                      \
    X(bool, rightToLeft, false)
RENDERED_LOOK(KeptTitleLook, KEPT_TITLE_LOOK_FIELDS)

class KeptTitles {
public:
    KeptTitles() = default;
    KeptTitles(const KeptTitles&) = delete;
    KeptTitles& operator=(const KeptTitles&) = delete;

    // Copies a kept title that shows `look` at `tile` into `dc` (a rendering of the bar whose fills are
    // drawn); false when none does, and the title is to be drawn.
    bool CopyTo(HDC dc, const KeptTitleLook& look, const TitleTile& tile);
    // Keeps the title just drawn into `dc` for `look` at `tile`, in place of the copy used least lately.
    void Keep(HDC dc, const KeptTitleLook& look, const TitleTile& tile);
    // Nothing kept shows any title from now on (the objects stay for the next copies): for inputs that
    // compare equal to old ones, such as a new font at a freed one's address.
    void Forget();
    // Frees the kept copies (a bar whose window is gone keeps no GDI objects).
    void Release();
    // How many times a kept copy was shown instead of a drawn title.
    unsigned CopiesShown() const { return m_shown; }

private:
    static constexpr std::size_t kKept = 2; // the two half-pixel positions of a centred title

    struct Copy {
        bool valid = false;
        KeptTitleLook look;
        TitleTile tile;
        unsigned lastUse = 0;
    };
    // One bitmap holds every copy side by side, each in a slot of m_slotWidth columns: a new title or
    // position reuses it, and its objects are made anew only for a wider title or another height.
    bool MakeRoom(HDC dc, SIZE size);
    void Free();

    Copy m_copies[kKept];
    unsigned m_uses = 0;
    unsigned m_shown = 0;
    LONG m_slotWidth = 0;
    LONG m_height = 0;
    // Members go in reverse order: the bitmap put out of the DC, then the bitmap and the DC deleted.
    WTL::UniqueMemoryDc m_dc;
    WTL::CBitmap m_bitmap;
    HGDIOBJ m_firstBitmap = nullptr; // the DC's own, put back before its bitmap is deleted
};
