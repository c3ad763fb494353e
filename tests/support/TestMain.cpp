// Shared main of the test executables: GDI+ is started once per process, as a host does.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/ThreadStarts.h"

namespace {
// Far longer than any start-up takes under load; only a thread left suspended waits it out.
constexpr DWORD kThreadStartTimeoutMs = 5000;

class GdiplusEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(m_token); }

private:
    ULONG_PTR m_token = 0;
};
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);
    int result = RUN_ALL_TESTS();
    // A filter (each CTest entry is one) that matches no test, or only disabled ones, ran nothing: that
    // is a broken entry or a renamed test, never a pass. Listing the tests runs none and is no run.
    if (!GTEST_FLAG_GET(list_tests) && ::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test matches the filter \"%s\": nothing was run\n",
                     GTEST_FLAG_GET(filter).c_str());
        result = 1;
    }
    // Wine's exit kills a thread that is still starting so that the process dies of SIGSEGV (see
    // ThreadStarts.h); GoogleTest's watcher may have been made a moment ago.
    testsupport::ThreadStarts::WaitUntilOthersHaveStarted(kThreadStartTimeoutMs);
    return result;
}
