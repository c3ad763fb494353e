#include "titlehost/InfoWindow.h"

#include <gtest/gtest.h>

#include "tests/support/MessagePump.h"

namespace {

struct Windows {
    int count = 0;
};

BOOL CALLBACK CountVisible(HWND window, LPARAM lParam)
{
    if (::IsWindowVisible(window))
        ++reinterpret_cast<Windows*>(lParam)->count;
    return TRUE;
}

int VisibleThreadWindows()
{
    Windows windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountVisible, reinterpret_cast<LPARAM>(&windows));
    return windows.count;
}

TEST(InfoWindow, OpensModelessOnceAndClosesWithOk)
{
    const int before = VisibleThreadWindows();
    InfoWindow about(L"About", L"text");
    about.Open(nullptr, 1.0f, nullptr);
    ASSERT_TRUE(about.IsOpen());
    // Modeless: Open returned while the window is up, and the thread's own loop serves it.
    EXPECT_TRUE(::IsWindowVisible(about.m_hWnd));
    const HWND first = about.m_hWnd;
    about.Open(nullptr, 1.0f, nullptr);
    EXPECT_EQ(about.m_hWnd, first);
    EXPECT_EQ(VisibleThreadWindows(), before + 1);

    HWND ok = ::GetDlgItem(about.m_hWnd, IDOK);
    ASSERT_NE(ok, nullptr);
    ::SendMessageW(ok, BM_CLICK, 0, 0);
    testsupport::MessagePump::PumpPending();
    EXPECT_FALSE(about.IsOpen());
    EXPECT_FALSE(::IsWindow(first));
    // And it opens again afterwards.
    about.Open(nullptr, 1.5f, nullptr);
    EXPECT_TRUE(about.IsOpen());
}

} // namespace
