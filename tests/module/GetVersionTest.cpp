// LIBTITLE_COMMAND_GET_VERSION through the DLL boundary: the loaded module names its own version, the
// one its VERSIONINFO resource carries, before and after the create and from any thread, and writes
// nothing but `value`.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "libTitle/Version.h"
#include "tests/support/TitlebarFixture.h"

namespace {

// The version in the loaded file's own resource, as 0xMMmmpp: what a host sees in Explorer.
int64_t FileVersionOf(HMODULE module)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(module, path, MAX_PATH);
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path, &handle);
    std::vector<unsigned char> block(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (size == 0 || !::GetFileVersionInfoW(path, 0, size, block.data()) ||
        !::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length))
        return -1;
    return (int64_t(HIWORD(fixed->dwFileVersionMS)) << 16) | (int64_t(LOWORD(fixed->dwFileVersionMS)) << 8) |
           int64_t(HIWORD(fixed->dwFileVersionLS));
}

ModuleCommand VersionRecord()
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_GET_VERSION;
    record.arg = 7; // read by nothing: must come back as it went
    return record;
}

struct Moment {
    const char* name;
    bool afterCreate;
    bool otherThread;
};

const Moment kMoments[] = {
    {"BeforeTheCreate", false, false},
    {"BeforeTheCreateFromAnotherThread", false, true},
    {"AfterTheCreate", true, false},
    {"AfterTheCreateFromAnotherThread", true, true},
};

void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

class GetVersionTest : public TitlebarFixture, public ::testing::WithParamInterface<Moment> {};

} // namespace

TEST_P(GetVersionTest, AnswersTheLoadedModulesVersionInValueAndNothingElse)
{
    const Moment& moment = GetParam();
    const int64_t fileVersion = FileVersionOf(module.Handle());
    ASSERT_EQ(fileVersion, int64_t(LIBTITLE_VERSION)) << "the module's resource carries this build's version";
    if (moment.afterCreate) {
        ASSERT_NE(CreateBar(), nullptr);
    }
    host.ClearReceived();
    ModuleCommand record = VersionRecord();
    ModuleCommand expected = record;
    expected.value = fileVersion;
    if (moment.otherThread) {
        std::thread worker([&] { host.SendToModule(record); });
        worker.join();
    } else {
        host.SendToModule(record);
    }
    EXPECT_EQ(record.value, fileVersion);
    EXPECT_EQ(std::memcmp(&record, &expected, sizeof(record)), 0) << "only value is answered";
    EXPECT_TRUE(host.Received().empty()) << "the host is asked nothing";
}

INSTANTIATE_TEST_SUITE_P(Moments, GetVersionTest, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });
