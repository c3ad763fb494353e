// The controls' kept rendering: its surface is a memory DC with a bitmap selected, and releasing it
// frees both the DC and its bitmap, and each rendering starts from the state of a new DC.
#include "winframe/RenderedLook.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GdiObjectCounter.h"
#include "tests/support/ImportHook.h"
#include "winframe/GdiColor.h"

namespace {

#define TEST_LOOK_FIELDS(X) X(int, value, 0)
RENDERED_LOOK(Look, TEST_LOOK_FIELDS)

// A look of every kind of field the windows' looks hold.
#define MIXED_LOOK_FIELDS(X)                                                                                \
    X(LONG, width, 8)                                                                                        \
    X(COLORREF, colour, RGB(1, 2, 3))                                                                        \
    X(RECT, area, (RECT{1, 2, 3, 4}))                                                                        \
    X(Gdiplus::RectF, box, (Gdiplus::RectF(0.5f, 1.5f, 2.5f, 3.5f)))                                         \
    X(float, scale, 1.25f)                                                                                   \
    X(bool, focused, false)                                                                                  \
    X(const wchar_t*, text, L"a")                                                                            \
    X(std::wstring, label, L"label")
RENDERED_LOOK(MixedLook, MIXED_LOOK_FIELDS)

// A failing CreateCompatibleBitmap for the next `s_failures` calls of this executable.
// The compiler takes an imported function's address for a constant and may load it once per function,
// so the paints under a hook run in a function of their own, made after the hook.
int s_failures = 0;
testsupport::ImportHook* s_bitmapHook = nullptr;
HBITMAP WINAPI FailingCreateCompatibleBitmap(HDC dc, int width, int height)
{
    if (s_failures > 0) {
        --s_failures;
        return nullptr;
    }
    using Fn = HBITMAP(WINAPI*)(HDC, int, int);
    return reinterpret_cast<Fn>(s_bitmapHook->Original())(dc, width, height);
}

class ScreenDc {
public:
    ScreenDc() : m_dc(nullptr) {}
    operator HDC() const { return m_dc; }

private:
    WTL::CClientDC m_dc;
};

int s_renderings = 0;
bool RenderTestPixels(HDC dc)
{
    ++s_renderings;
    return WTL::FillSolidRect(dc, RECT{0, 0, 8, 6}, RGB(10, 20, 30));
}

__attribute__((noinline)) void PaintLook(RenderedLook<Look>& rendered, HDC target, const Look& look)
{
    rendered.Paint(target, RECT{0, 0, 8, 6}, look, &RenderTestPixels);
}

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

// Every field of a declared look takes part in its comparison: a change of any one of them is a new look.
TEST(RenderedLook, EachFieldOfALookCountsInItsComparison)
{
    const MixedLook base;
    struct Change {
        const char* field;
        void (*apply)(MixedLook& look);
    };
    const Change changes[] = {
        {"width", [](MixedLook& l) { l.width = 9; }},
        {"colour", [](MixedLook& l) { l.colour = RGB(1, 2, 4); }},
        {"area", [](MixedLook& l) { l.area.bottom = 5; }},
        {"box", [](MixedLook& l) { l.box.Height = 3.25f; }},
        {"scale", [](MixedLook& l) { l.scale = 1.5f; }},
        {"focused", [](MixedLook& l) { l.focused = true; }},
        {"text", [](MixedLook& l) { l.text = L"b"; }},
        {"label", [](MixedLook& l) { l.label = L"label2"; }},
    };
    ScreenDc screen;
    RenderedLook<MixedLook> rendered;
    ASSERT_NE(rendered.Prepare(screen, SIZE{8, 6}, base), nullptr);
    EXPECT_TRUE(rendered.Holds(MixedLook()));
    for (const Change& change : changes) {
        SCOPED_TRACE(change.field);
        MixedLook changed;
        change.apply(changed);
        EXPECT_FALSE(rendered.Holds(changed));
    }
}

// When no surface can be kept (the bitmap cannot be made) the paint still reaches the target, through
// a buffer of its own, and nothing stale is kept: the next paint renders again and only then copies.
TEST(RenderedLook, WithoutASavedSurfaceThePaintGoesThroughABufferOfItsOwn)
{
    ScreenDc screen;
    WTL::UniqueMemoryDc target(::CreateCompatibleDC(screen));
    WTL::CBitmap targetBitmap(::CreateCompatibleBitmap(screen, 8, 6));
    WTL::SelectObjectGuard select(target, targetBitmap);
    const RECT client = {0, 0, 8, 6};
    WTL::FillSolidRect(target, client, RGB(0, 0, 0));

    testsupport::ImportHook hook("gdi32.dll", "CreateCompatibleBitmap",
                                 reinterpret_cast<void*>(&FailingCreateCompatibleBitmap));
    ASSERT_TRUE(hook.Installed());
    s_bitmapHook = &hook;
    s_renderings = 0;
    RenderedLook<Look> rendered;
    s_failures = 1; // the kept surface's bitmap; the buffer of the paint alone gets its own
    PaintLook(rendered, target, Look{1});
    EXPECT_EQ(s_failures, 0) << "the kept surface was asked for";
    EXPECT_EQ(s_renderings, 1);
    EXPECT_EQ(::GetPixel(target, 0, 0), RGB(10, 20, 30));
    EXPECT_EQ(::GetPixel(target, 7, 5), RGB(10, 20, 30));
    EXPECT_FALSE(rendered.Holds(Look{1}));

    WTL::FillSolidRect(target, client, RGB(0, 0, 0));
    PaintLook(rendered, target, Look{1});
    EXPECT_EQ(s_renderings, 2) << "nothing was kept, so the look is rendered again";
    EXPECT_TRUE(rendered.Holds(Look{1}));
    WTL::FillSolidRect(target, client, RGB(0, 0, 0));
    PaintLook(rendered, target, Look{1});
    EXPECT_EQ(s_renderings, 2) << "kept now: copied";
    EXPECT_EQ(::GetPixel(target, 3, 3), RGB(10, 20, 30));
    s_bitmapHook = nullptr;
}

// A rendering that failed in part reaches the target this once and is not kept: the next paint of the
// same look renders again, and keeps what succeeds.
TEST(RenderedLook, ARenderingThatFailedInPartIsShownOnceAndRenderedAgain)
{
    ScreenDc screen;
    WTL::UniqueMemoryDc target(::CreateCompatibleDC(screen));
    WTL::CBitmap targetBitmap(::CreateCompatibleBitmap(screen, 8, 6));
    WTL::SelectObjectGuard select(target, targetBitmap);
    RenderedLook<Look> rendered;
    int renderings = 0;
    bool fails = true;
    const auto render = [&](HDC dc) {
        ++renderings;
        WTL::FillSolidRect(dc, RECT{0, 0, 8, 6}, fails ? RGB(200, 0, 0) : RGB(10, 20, 30));
        return !fails;
    };
    rendered.Paint(target, RECT{0, 0, 8, 6}, Look{1}, render);
    EXPECT_EQ(::GetPixel(target, 4, 3), RGB(200, 0, 0)) << "what was rendered is shown";
    EXPECT_FALSE(rendered.Holds(Look{1}));
    fails = false;
    rendered.Paint(target, RECT{0, 0, 8, 6}, Look{1}, render);
    EXPECT_EQ(renderings, 2) << "rendered again, not copied";
    EXPECT_EQ(::GetPixel(target, 4, 3), RGB(10, 20, 30));
    rendered.Paint(target, RECT{0, 0, 8, 6}, Look{1}, render);
    EXPECT_EQ(renderings, 2) << "a whole rendering is kept";
}
