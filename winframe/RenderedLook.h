#pragma once
// A window's last painted look, kept off-screen: repainting a window whose look has not changed
// is one block copy instead of a fresh GDI+ rendering (image scaling and antialiased text cost far
// more than the copy, and a bar repaints on every resize step).
//
// `Look` lists everything the rendered pixels depend on, size included. Declare it with
// RENDERED_LOOK, which writes each field once and compares every field it declares, so a new input
// cannot be left out of the comparison. The kept bitmap is made compatible with the paint DC, exactly
// as a per-paint off-screen buffer would be, so what reaches the window is bit for bit what rendering
// into such a buffer gives. It holds the pixels as the user sees them; a mirrored window gets them
// unflipped (WTL::CopyAsDrawn).
#include <windows.h>

#include <gdiplus.h>

#include <memory>
#include <utility>

#include "winframe/CMemoryDC.h"
#include "winframe/GdiHandle.h"
#include "winframe/LayoutDirection.h"

// Field comparison of a look: exact, also for single-precision values (the pixels follow the bits).
template <typename T>
bool LookFieldEqual(const T& a, const T& b)
{
    return a == b;
}
inline bool LookFieldEqual(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool LookFieldEqual(const Gdiplus::RectF& a, const Gdiplus::RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// A look type from one list of fields, each written once as X(type, name, initial value):
//
//   #define STRIP_LOOK_FIELDS(X) X(LONG, width, 0) X(COLORREF, background, CLR_INVALID)
//   RENDERED_LOOK(StripLook, STRIP_LOOK_FIELDS)
#define RENDERED_LOOK_DECLARE_FIELD(type, name, initial) type name = initial;
#define RENDERED_LOOK_COMPARE_FIELD(type, name, initial) &&LookFieldEqual(name, other.name)
#define RENDERED_LOOK(Name, FIELDS)                                                                          \
    struct Name {                                                                                            \
        FIELDS(RENDERED_LOOK_DECLARE_FIELD)                                                                  \
        bool operator==(const Name& other) const { return true FIELDS(RENDERED_LOOK_COMPARE_FIELD); }        \
        bool operator!=(const Name& other) const { return !(*this == other); }                               \
    };

template <typename Look>
class RenderedLook {
public:
    RenderedLook() = default;
    RenderedLook(const RenderedLook&) = delete;
    RenderedLook& operator=(const RenderedLook&) = delete;

    bool Holds(const Look& look) const { return m_surface && m_valid && m_look == look; }

    // The retained paint of a client area `client` (origin 0, 0) whose pixels are `look`: a copy of the
    // kept rendering while it holds `look`, else `render(dc)` into a fresh kept surface, or, when none can
    // be made, into a buffer made for this paint alone. `render` draws the whole client area and answers
    // whether every call of it succeeded: a rendering that failed in part is shown this once and not
    // kept, so the next paint renders afresh once the shortage has passed.
    template <typename Render>
    void Paint(HDC target, const RECT& client, const Look& look, Render&& render)
    {
        if (!Holds(look)) {
            const HDC surface = Prepare(target, SIZE{client.right, client.bottom}, look);
            if (!surface) {
                WTL::CMemoryDC buffer(target, client);
                render(static_cast<HDC>(buffer));
                return;
            }
            const bool whole = render(surface);
            CopyTo(target);
            if (!whole)
                m_valid = false;
            return;
        }
        CopyTo(target);
    }

    // A fresh surface of `size` compatible with `target` for `look`, or null when none can be made.
    // The caller renders the whole of it before the next CopyTo. The kept bitmap may be wider than `size`:
    // a live resize then renders into the same bitmap step after step instead of making one per width.
    HDC Prepare(HDC target, SIZE size, const Look& look)
    {
        m_valid = false;
        if (!m_surface || !Fits(m_surface->capacity, size)) {
            Release();
            const SIZE capacity = CapacityFor(size);
            WTL::UniqueMemoryDc dc(::CreateCompatibleDC(target));
            WTL::CBitmap bitmap(::CreateCompatibleBitmap(target, capacity.cx, capacity.cy));
            if (!dc || !bitmap)
                return nullptr;
            // Rendered as the user sees it, whatever the target's direction; CopyTo keeps it so.
            if (WTL::IsMirroredDc(dc))
                ::SetLayout(dc, 0);
            m_surface = std::make_unique<Surface>(std::move(dc), std::move(bitmap), capacity);
            // A bitmap that could not be selected would take none of the rendering.
            if (!m_surface->selectBitmap.Selected()) {
                Release();
                return nullptr;
            }
        } else {
            // Each rendering starts from a new DC's state, as with a buffer made for the paint.
            m_surface->freshState.Restore();
        }
        m_size = size;
        m_look = look;
        m_valid = true;
        return m_surface->dc;
    }

    void CopyTo(HDC target) const
    {
        if (m_surface && m_valid)
            WTL::CopyAsDrawn(target, 0, 0, m_size.cx, m_size.cy, m_surface->dc, 0, 0);
    }

    // Forces the next paint to render afresh, keeping the surface for it. For new inputs that
    // compare equal to old ones (a new bitmap at a freed one's address).
    void Invalidate() { m_valid = false; }

    // Frees the kept surface (a control whose window is gone keeps no GDI objects).
    void Release()
    {
        m_surface.reset();
        m_valid = false;
    }

private:
    // Room to grow by a quarter of the width, in steps of this many pixels; a surface more than twice as
    // wide as needed is made anew, so a bar that shrank for good does not keep its old size's memory.
    static constexpr LONG kWidthStep = 64;

    static SIZE CapacityFor(SIZE size)
    {
        const LONG wider = size.cx + size.cx / 4;
        return SIZE{(wider + kWidthStep - 1) / kWidthStep * kWidthStep, size.cy};
    }
    static bool Fits(SIZE capacity, SIZE size)
    {
        return size.cx <= capacity.cx && size.cy == capacity.cy && capacity.cx <= 2 * size.cx + kWidthStep;
    }

    // The kept bitmap selected into its DC. Members go in reverse order: the DC's state as it was
    // after the selection, the bitmap put out of the DC, then the bitmap and the DC deleted.
    struct Surface {
        Surface(WTL::UniqueMemoryDc memory, WTL::CBitmap image, SIZE area)
            : dc(std::move(memory)), bitmap(std::move(image)), selectBitmap(dc, bitmap), freshState(dc),
              capacity(area)
        {
        }
        WTL::UniqueMemoryDc dc;
        WTL::CBitmap bitmap;
        WTL::SelectObjectGuard selectBitmap;
        WTL::SavedDcState freshState;
        SIZE capacity;
    };

    std::unique_ptr<Surface> m_surface;
    SIZE m_size = {}; // of the rendering the surface holds
    Look m_look = {};
    bool m_valid = false;
};
