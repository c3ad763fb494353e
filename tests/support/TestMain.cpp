// Shared main of the test executables: GDI+ is started once per process, as a host does.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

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
    const int result = RUN_ALL_TESTS();
    // Wine's exit kills a thread that is still starting so that the process dies of SIGSEGV (see
    // ThreadStarts.h); GoogleTest's watcher may have been made a moment ago.
    testsupport::ThreadStarts::WaitUntilOthersHaveStarted(kThreadStartTimeoutMs);
    return result;
}
