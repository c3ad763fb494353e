// Handle owners: each frees what it owns exactly once, with the right function.
#include "tests/support/GdiObjectCounter.h"

#include "winframe/GdiHandle.h"

#include <gtest/gtest.h>

#include <utility>

using testsupport::GdiObjectCounter;

TEST(GdiHandle, OwnersFreeOnScopeExitAndMovesTransferOwnership)
{
    ::DeleteObject(::CreateSolidBrush(RGB(9, 9, 9)));
    GdiObjectCounter counter;
    HBRUSH raw = nullptr;
    {
        WTL::CBrush outer;
        {
            WTL::CBrush brush(::CreateSolidBrush(RGB(1, 2, 3)));
            raw = brush;
            WTL::CPen pen(::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
            EXPECT_EQ(counter.Delta(), 2);
            outer = std::move(brush);
            EXPECT_EQ(brush.get(), nullptr);
        }
        EXPECT_EQ(counter.Delta(), 1); // the pen went, the moved brush stays
        EXPECT_EQ(::GetObjectType(raw), static_cast<DWORD>(OBJ_BRUSH));
        outer.reset(::CreateSolidBrush(RGB(4, 5, 6))); // frees the previous one
        EXPECT_EQ(::GetObjectType(raw), 0u);
        EXPECT_EQ(counter.Delta(), 1);
    }
    EXPECT_EQ(counter.Delta(), 0);

    WTL::CBrush released(::CreateSolidBrush(RGB(7, 7, 7)));
    const HBRUSH kept = released.release();
    EXPECT_EQ(::GetObjectType(kept), static_cast<DWORD>(OBJ_BRUSH));
    ::DeleteObject(kept);
}

TEST(GdiHandle, SelectObjectGuardPutsThePreviousObjectBack)
{
    WTL::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    WTL::CPen pen(::CreatePen(PS_SOLID, 3, RGB(255, 0, 0)));
    const HGDIOBJ before = ::GetCurrentObject(dc, OBJ_PEN);
    {
        WTL::SelectObjectGuard guard(dc, pen);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen.get());
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), before);
    {
        WTL::SelectObjectGuard nothing(dc, nullptr); // a null object (a missing font) selects nothing
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), before);
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), before);
}
