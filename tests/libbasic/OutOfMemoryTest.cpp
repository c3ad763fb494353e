// libBasic's exported functions when every allocation fails: no exception reaches the caller (a window
// procedure, in the module), and each answers its documented fallback.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/host/BASUtilityApp.h"
#include "tests/support/FailingAllocation.h"

namespace {
// Sinks that need no memory of their own while allocations fail.
char s_lastLine[512];
int s_lines = 0;
int s_opened = 0;

// The copy stops one byte short of the buffer, so the last byte keeps the zero of static storage
// and a longer line still ends in a NUL. Only the latest line is kept; s_lines tells how many
// came.
void __cdecl KeepLine(const char* line)
{
    std::strncpy(s_lastLine, line, sizeof s_lastLine - 1);
    ++s_lines;
}

void __cdecl CountOpen(const char*) { ++s_opened; }

class OutOfMemoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_lastLine[0] = '\0';
        s_lines = 0;
        s_opened = 0;
        BASUtilityApp::SetLogSink(&KeepLine);
        BASUtilityApp::SetOpenUrlSink(&CountOpen);
        // A fatal failure in SetUp skips the test body, so no test passes without the allocation
        // hook in place.
        ASSERT_TRUE(failing.IsInstalled());
    }
    void TearDown() override
    {
        // Repeats the Disarm of the tests for the case that an exception leaves a test body while
        // allocations still fail.
        failing.Disarm();
        BASUtilityApp::SetLogSink(nullptr);
        BASUtilityApp::SetOpenUrlSink(nullptr);
    }
    FailingAllocation failing;
};

TEST_F(OutOfMemoryTest, OpenUrlRefusesAndLogs)
{
    failing.Arm();
    BASUtilityApp::OpenUrl("https://example.com/a-path-long-enough-to-need-the-heap");
    // Disarmed before the checks, because googletest allocates when it reports a failure.
    failing.Disarm();
    // Shows that an allocation was really attempted and failed; without it the test could pass on
    // a path that needs no memory.
    EXPECT_GT(failing.Failures(), 0);
    EXPECT_EQ(0, s_opened);
    EXPECT_EQ(1, s_lines);
    EXPECT_NE(nullptr, std::strstr(s_lastLine, "out of memory")) << s_lastLine;
}

TEST_F(OutOfMemoryTest, ColoursAnswerTheirDefaults)
{
    const char* const keys[] = {"color:title:background", "color:title:category:select:background", "nothing"};
    failing.Arm();
    BASUserDefaults* fresh = BASUserDefaults::GetUserDefaults("a store nobody asked for before, long name");
    BASUserDefaults* known = fresh ? BASUserDefaults::GetUserDefaults("url") : nullptr;
    // The answers wait in plain arrays until allocations work again. If a store is null the loop
    // is skipped, and the assertions below report it.
    unsigned long freshColours[3] = {};
    unsigned long knownColours[3] = {};
    for (int i = 0; i < 3 && fresh && known; ++i) {
        freshColours[i] = fresh->GetRGB(keys[i]);
        knownColours[i] = known->GetRGB(keys[i]);
    }
    failing.Disarm();
    EXPECT_GT(failing.Failures(), 0);
    ASSERT_NE(nullptr, fresh);
    ASSERT_NE(nullptr, known);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(BASUserDefaults::DefaultRGB(keys[i]), freshColours[i]);
        EXPECT_EQ(BASUserDefaults::DefaultRGB(keys[i]), knownColours[i]);
    }
}

TEST_F(OutOfMemoryTest, SettingsFileKeepsTheColoursItHadAndLogs)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps test processes running at the same time off each other's file.
    const std::wstring path = std::wstring(temp) + L"libbasic-oom-" + std::to_wstring(GetCurrentProcessId()) + L".ini";
    const auto write = [&path](const std::string& text) {
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(h);
    };
    write("[url]\ncolor:title:background = #102030\n");
    BASUserDefaults::SetSettingsFile(path.c_str());
    const unsigned long before = BASUserDefaults::GetUserDefaults("url")->GetRGB("color:title:background");

    write("[url]\ncolor:title:background = #405060\n");
    failing.Arm();
    // The path was built before arming, so the failures counted here come from the reload. The
    // file now says #405060, but the answer must remain #102030, that is RGB(0x10, 0x20, 0x30).
    BASUserDefaults::SetSettingsFile(path.c_str());
    failing.Disarm();
    EXPECT_GT(failing.Failures(), 0);
    // Counted since SetUp, so the first, successful load must have logged nothing.
    EXPECT_EQ(1, s_lines);
    EXPECT_EQ(RGB(0x10, 0x20, 0x30), before);
    EXPECT_EQ(before, BASUserDefaults::GetUserDefaults("url")->GetRGB("color:title:background"));
    BASUserDefaults::SetSettingsFile(nullptr);
    DeleteFileW(path.c_str());
}
} // namespace
