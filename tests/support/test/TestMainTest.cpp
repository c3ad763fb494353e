// The shared test main: a run whose filter selects no test fails instead of passing with nothing done,
// so that a CTest entry whose test was renamed or whose parameters are gone cannot stay green. This
// executable runs itself with each filter.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The exit code of this executable run with `arguments`; -1 when it could not be run.
long RunSelf(const std::wstring& arguments)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(path) + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(path, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hProcess);
    return static_cast<long>(code);
}

} // namespace

TEST(TestMain, ARunWhoseFilterSelectsNoTestFails)
{
    struct Case {
        const wchar_t* arguments;
        bool passes;
    };
    const Case cases[] = {
        {L"--gtest_filter=GdiObjectCounter.CountsLiveObjectsOfThisProcess", true},
        {L"--gtest_filter=NoSuchSuite.NoSuchTest", false},
        {L"--gtest_filter=*/GdiObjectCounter.CountsLiveObjectsOfThisProcess/*", false}, // parameters gone
        {L"--gtest_filter=GdiObjectCounter.DISABLED_*", false},
        {L"--gtest_filter=NoSuchSuite.NoSuchTest --gtest_list_tests", true}, // a listing runs nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.arguments, c.arguments + wcslen(c.arguments)));
        const long code = RunSelf(c.arguments);
        ASSERT_NE(code, -1);
        if (c.passes)
            EXPECT_EQ(code, 0);
        else
            EXPECT_NE(code, 0);
    }
}
