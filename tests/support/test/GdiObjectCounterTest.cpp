/*
 * Checks the GDI object counter against objects created and deleted in known numbers. The expected
 * deltas are exact, so nothing else in the process may create GDI objects meanwhile.
 */
#include "tests/support/GdiObjectCounter.h"

#include <gtest/gtest.h>

#include <vector>

using testsupport::GdiObjectCounter;

TEST(GdiObjectCounter, CountsLiveObjectsOfThisProcess)
{
    ASSERT_GT(GdiObjectCounter::Count(), 0); // stock objects at least
}

TEST(GdiObjectCounter, FollowsCreationAndDeletion)
{
    // Warm up: the first objects of a kind may bring lazily created ones with them.
    ::DeleteObject(::CreateSolidBrush(RGB(1, 2, 3)));
    ::DeleteDC(::CreateCompatibleDC(nullptr));

    GdiObjectCounter counter;
    std::vector<HBRUSH> brushes;
    for (int i = 0; i < 25; ++i)
        brushes.push_back(::CreateSolidBrush(RGB(i, 0, 0)));
    const HDC dc = ::CreateCompatibleDC(nullptr);
    // 25 brushes and one DC.
    EXPECT_EQ(counter.Delta(), 26);

    ::DeleteDC(dc);
    for (size_t i = 0; i < 10; ++i)
        ::DeleteObject(brushes[i]);
    // 26 minus the DC and ten brushes.
    EXPECT_EQ(counter.Delta(), 15);

    for (size_t i = 10; i < brushes.size(); ++i)
        ::DeleteObject(brushes[i]);
    EXPECT_EQ(counter.Delta(), 0);
    // GetObjectType returns 0 for a handle that is no longer valid.
    EXPECT_EQ(::GetObjectType(brushes.front()), 0u);
}

TEST(GdiObjectCounter, ResetTakesTheCurrentCount)
{
    GdiObjectCounter counter;
    const HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    counter.Reset();
    EXPECT_EQ(counter.Delta(), 0);
    ::DeleteObject(pen);
    // The pen was part of the count taken by Reset, so deleting it goes below zero.
    EXPECT_EQ(counter.Delta(), -1);
}
