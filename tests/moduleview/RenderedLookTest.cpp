// The controls' kept rendering: its surface is a memory DC with a bitmap selected, and releasing it
// frees both the DC and its bitmap, and each rendering starts from the state of a new DC.
#include "winframe/RenderedLook.h"

#include <gtest/gtest.h>

#include "tests/support/GdiObjectCounter.h"

namespace {

struct Look {
    int value;
    bool operator==(const Look& other) const { return value == other.value; }
};

class ScreenDc {
public:
    ScreenDc() : m_dc(nullptr) {}
    operator HDC() const { return m_dc; }

private:
    WTL::CClientDC m_dc;
};

} // namespace

TEST(RenderedLook, ReleaseDeletesTheSurfaceDcAndItsBitmap)
{
    ScreenDc screen;
    RenderedLook<Look> rendered;
    const HDC surface = rendered.Prepare(screen, SIZE{8, 6}, Look{1});
    ASSERT_NE(surface, nullptr);
    const HGDIOBJ bitmap = ::GetCurrentObject(surface, OBJ_BITMAP);
    ASSERT_EQ(::GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_TRUE(rendered.Holds(Look{1}));

    rendered.Release();
    EXPECT_FALSE(rendered.Holds(Look{1}));
    EXPECT_EQ(::GetObjectType(surface), 0u);
    EXPECT_EQ(::GetObjectType(bitmap), 0u);
}

TEST(RenderedLook, EachRenderingStartsFromAFreshDcState)
{
    ScreenDc screen;
    RenderedLook<Look> rendered;
    const HDC first = rendered.Prepare(screen, SIZE{8, 6}, Look{1});
    ASSERT_NE(first, nullptr);
    const COLORREF freshText = ::GetTextColor(first);
    const HGDIOBJ freshPen = ::GetCurrentObject(first, OBJ_PEN);
    WTL::CPen pen(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    ::SetTextColor(first, RGB(1, 2, 3));
    ::SelectObject(first, pen);

    const HDC again = rendered.Prepare(screen, SIZE{8, 6}, Look{2}); // same size: the surface is kept
    EXPECT_EQ(again, first);
    EXPECT_EQ(::GetTextColor(again), freshText);
    EXPECT_EQ(::GetCurrentObject(again, OBJ_PEN), freshPen);
    EXPECT_EQ(::GetObjectType(::GetCurrentObject(again, OBJ_BITMAP)), static_cast<DWORD>(OBJ_BITMAP));
}

TEST(RenderedLook, ResizingAndDestroyingLeaveNoGdiObjects)
{
    ScreenDc screen;
    { RenderedLook<Look> warmUp; warmUp.Prepare(screen, SIZE{4, 4}, Look{0}); }
    testsupport::GdiObjectCounter counter;
    ASSERT_GE(counter.Baseline(), 0);
    {
        RenderedLook<Look> rendered;
        for (int size = 4; size < 12; ++size)
            ASSERT_NE(rendered.Prepare(screen, SIZE{size, size}, Look{size}), nullptr);
    }
    EXPECT_EQ(counter.Delta(), 0);
}
