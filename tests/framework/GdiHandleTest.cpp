// Handle owners: each frees what it owns exactly once, with the right function.
#include "tests/support/GdiObjectCounter.h"
#include "tests/support/TestWindow.h"

#include "winframe/CPaintDC.h"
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

// Each owner is pinned to its release function by what that function leaves behind: a deleted GDI
// object or DC has no type any more, a destroyed menu or window is no menu or window, and a window DC
// given back with ReleaseDC cannot be given back a second time.
TEST(GdiHandle, GdiObjectOwnersDeleteTheirObject)
{
    HGDIOBJ brush = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
    {
        WTL::CBrush ownedBrush(::CreateSolidBrush(RGB(1, 2, 3)));
        WTL::CPen ownedPen(::CreatePen(PS_SOLID, 1, RGB(4, 5, 6)));
        WTL::CFont ownedFont(::CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
        WTL::CBitmap ownedBitmap(::CreateBitmap(4, 4, 1, 32, nullptr));
        brush = ownedBrush;
        pen = ownedPen;
        font = ownedFont;
        bitmap = ownedBitmap;
        ASSERT_EQ(::GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
        ASSERT_EQ(::GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
        ASSERT_EQ(::GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
        ASSERT_EQ(::GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    }
    EXPECT_EQ(::GetObjectType(brush), 0u);
    EXPECT_EQ(::GetObjectType(pen), 0u);
    EXPECT_EQ(::GetObjectType(font), 0u);
    EXPECT_EQ(::GetObjectType(bitmap), 0u);
}

TEST(GdiHandle, MemoryDcOwnerDeletesTheDc)
{
    HDC raw = nullptr;
    {
        WTL::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
        raw = dc;
        ASSERT_EQ(::GetObjectType(raw), static_cast<DWORD>(OBJ_MEMDC));
    }
    EXPECT_EQ(::GetObjectType(raw), 0u); // ReleaseDC would have left a memory DC alive
}

TEST(GdiHandle, ClientDcIsGivenBackToItsWindowNotDeleted)
{
    testsupport::TestWindow window;
    HDC raw = nullptr;
    {
        WTL::CClientDC dc(window);
        raw = dc;
        ASSERT_NE(raw, nullptr);
    }
    // Back in the window manager's cache: still a DC, and not to be given back a second time. DeleteDC
    // would have destroyed the cached DC itself (no object type left).
    EXPECT_EQ(::GetObjectType(raw), static_cast<DWORD>(OBJ_DC));
    EXPECT_EQ(::ReleaseDC(window, raw), 0);
    {
        WTL::CClientDC screen(nullptr);
        raw = screen;
        ASSERT_NE(raw, nullptr);
    }
    EXPECT_EQ(::GetObjectType(raw), static_cast<DWORD>(OBJ_DC));
    EXPECT_EQ(::ReleaseDC(nullptr, raw), 0);
}

TEST(GdiHandle, PaintDcEndsThePaint)
{
    testsupport::TestWindow window;
    ::InvalidateRect(window, nullptr, FALSE);
    HDC raw = nullptr;
    {
        WTL::CPaintDC paint(window);
        raw = paint;
        ASSERT_NE(raw, nullptr);
    }
    // EndPaint gave the DC back to the cache: still a DC, not taken any more.
    EXPECT_EQ(::GetObjectType(raw), static_cast<DWORD>(OBJ_DC));
    EXPECT_EQ(::ReleaseDC(window, raw), 0);
    RECT update = {};
    EXPECT_FALSE(::GetUpdateRect(window, &update, FALSE));
}

TEST(GdiHandle, MenuOwnerDestroysTheMenu)
{
    HMENU raw = nullptr;
    {
        WTL::UniqueMenu menu(::CreatePopupMenu());
        raw = menu;
        ASSERT_TRUE(::IsMenu(raw));
    }
    EXPECT_FALSE(::IsMenu(raw));
}

TEST(GdiHandle, WindowOwnerDestroysTheWindowUnlessItIsGoneAlready)
{
    testsupport::TestWindow owner;
    const auto popup = [&owner] {
        return ::CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
    };
    HWND raw = nullptr;
    {
        WTL::UniqueWindow window(popup());
        raw = window;
        ASSERT_TRUE(::IsWindow(raw));
    }
    EXPECT_FALSE(::IsWindow(raw));

    WTL::UniqueWindow gone(popup());
    ::DestroyWindow(gone); // as an owned popup dies with its owner
    gone.reset();          // nothing left to destroy, and nothing else is hit
    EXPECT_FALSE(::IsWindow(raw));
}

TEST(GdiHandle, BorrowedHandlesAreNeverFreed)
{
    WTL::CBrush owner(::CreateSolidBrush(RGB(7, 8, 9)));
    HBRUSH raw = owner;
    {
        WTL::Borrowed<HBRUSH> borrowed(raw);
        WTL::Borrowed<HBRUSH> copy = borrowed;
        EXPECT_EQ(copy.get(), raw);
    }
    EXPECT_EQ(::GetObjectType(raw), static_cast<DWORD>(OBJ_BRUSH));

    const WTL::Borrowed<HBRUSH> stock = WTL::StockObject<HBRUSH>(NULL_BRUSH);
    EXPECT_EQ(stock.get(), static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
    EXPECT_FALSE(WTL::Borrowed<HFONT>());
}

TEST(GdiHandle, SelectGuardEndsWithTheFirstPredecessorAfterFurtherSelections)
{
    WTL::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    WTL::CPen first(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    WTL::CPen second(::CreatePen(PS_SOLID, 1, RGB(0, 255, 0)));
    const HGDIOBJ before = ::GetCurrentObject(dc, OBJ_PEN);
    {
        WTL::SelectObjectGuard guard(dc, first);
        guard.Select(second);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), second.get());
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), before);
    {
        WTL::SelectObjectGuard guard(dc, nullptr); // nothing selected yet
        guard.Select(second);
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), before);
}

TEST(GdiHandle, SavedDcStateRestoresColoursModesAndObjects)
{
    WTL::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    WTL::CPen pen(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    ::SetTextColor(dc, RGB(1, 1, 1));
    ::SetBkMode(dc, OPAQUE);
    const HGDIOBJ penBefore = ::GetCurrentObject(dc, OBJ_PEN);
    {
        WTL::SavedDcState saved(dc);
        ::SetTextColor(dc, RGB(2, 2, 2));
        ::SelectObject(dc, pen);
        saved.Restore(); // back now, and saved again
        EXPECT_EQ(::GetTextColor(dc), RGB(1, 1, 1));
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), penBefore);
        ::SetTextColor(dc, RGB(3, 3, 3));
        ::SetBkMode(dc, TRANSPARENT);
        ::SelectObject(dc, pen);
    }
    EXPECT_EQ(::GetTextColor(dc), RGB(1, 1, 1));
    EXPECT_EQ(::GetBkMode(dc), OPAQUE);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), penBefore);
}
