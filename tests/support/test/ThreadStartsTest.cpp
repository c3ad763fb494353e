#include "tests/support/ThreadStarts.h"

#include <gtest/gtest.h>

using testsupport::ThreadStarts;

namespace {
DWORD WINAPI WaitForRelease(LPVOID release)
{
    WaitForSingleObject(static_cast<HANDLE>(release), INFINITE);
    return 0;
}
} // namespace

// A thread made suspended is still starting: the wait gives up on it. Once resumed it has started
// until it ends, and then it is forgotten.
TEST(ThreadStarts, AThreadCountsFromItsStartUntilItsEndAndTheWaitSeesOneStillStarting)
{
    const HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(release, nullptr);
    DWORD id = 0;
    const HANDLE thread = CreateThread(nullptr, 0, &WaitForRelease, release, CREATE_SUSPENDED, &id);
    ASSERT_NE(thread, nullptr);

    EXPECT_FALSE(ThreadStarts::HasStarted(id));
    EXPECT_FALSE(ThreadStarts::WaitUntilOthersHaveStarted(50));

    ResumeThread(thread);
    EXPECT_TRUE(ThreadStarts::WaitUntilOthersHaveStarted(10000));
    EXPECT_TRUE(ThreadStarts::HasStarted(id));
    EXPECT_FALSE(ThreadStarts::HasStarted(GetCurrentThreadId())) << "the main thread never attaches";

    SetEvent(release);
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    EXPECT_FALSE(ThreadStarts::HasStarted(id));
    EXPECT_TRUE(ThreadStarts::WaitUntilOthersHaveStarted(10000));
    CloseHandle(thread);
    CloseHandle(release);
}
