// The plain C way's DPI answer: `value` = the scale in percent, `data` left null; one process per case
// (the scale is taken once per process). The strip is created at x = trunc(710 x scale) with height
// trunc(40 x scale), where the scale shows first.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "libTitle/libTitle.h"
#include "tests/support/HeapProbe.h"
#include "tests/support/LoadedModule.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestWindow.h"

namespace {

struct PercentCase {
    const char* name;
    int64_t percent;
    bool alsoData; // a host that answers a float as well: not the module's to read or free
    int stripLeft;
    int stripHeight;
};

const PercentCase kCases[] = {
    {"Percent100", 100, false, 710, 40},
    {"Percent125", 125, false, 887, 50},
    {"Percent150", 150, false, 1065, 60},
    {"Percent200", 200, false, 1420, 80},
    // 1.15f x 40 rounds to 46.0f in single precision: the host's LibTitleScaledPercent agrees.
    {"Percent115", 115, false, 816, 46},
    {"Percent150WithAFloatToo", 150, true, 1065, 60},
    // No usable answer: 100 % stays.
    {"Zero", 0, false, 710, 40},
    {"Negative", -150, false, 710, 40},
};

void PrintTo(const PercentCase& c, std::ostream* out) { *out << c.name; }

class PlainCDpiTest : public ::testing::TestWithParam<PercentCase> {};

} // namespace

TEST_P(PlainCDpiTest, ScalesByThePercentAndFreesNothing)
{
    const PercentCase& c = GetParam();
    LoadedModule module;
    ASSERT_TRUE(module.IsLoaded());
    RecordingHost host;
    host.Host().imageTable = nullptr;
    float* hostFloat = new float(2.5f);
    const uint32_t bits = testsupport::PeekBits(hostFloat);
    host.SetAnswer(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, [&](ModuleCommand& record) {
        record.value = c.percent;
        if (c.alsoData)
            record.data = hostFloat;
    });
    host.Register(module);
    host.SendOptions(LIBTITLE_OPTION_PLAIN_C);

    testsupport::TestWindow parent{testsupport::TestWindow::Options{1800, 200}};
    LibTitleCreateParams params = {RECT{0, 0, 1700, c.stripHeight}, L"Scaled"};
    ModuleCommand create;
    std::memset(&create, 0, sizeof(create));
    create.command = LIBTITLE_COMMAND_CREATE_TITLEBAR;
    create.hwnd = parent;
    create.data = &params;
    host.SendToModule(create);
    ASSERT_NE(create.hwnd, parent.Handle());
    EXPECT_EQ(host.Count(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT), 1);

    HWND strip = ::GetWindow(create.hwnd, GW_CHILD);
    while (strip && ::GetWindowLongW(strip, GWL_ID) != 0)
        strip = ::GetWindow(strip, GW_HWNDNEXT);
    ASSERT_NE(strip, nullptr);
    RECT rect = {};
    ::GetWindowRect(strip, &rect);
    ::MapWindowPoints(HWND_DESKTOP, create.hwnd, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, c.stripLeft);
    EXPECT_EQ(rect.bottom - rect.top, c.stripHeight);
    // The host's rule gives the module's sizes.
    if (c.percent > 0) {
        EXPECT_EQ(LibTitleScaledPercent(710, static_cast<int>(c.percent)), c.stripLeft);
        EXPECT_EQ(LibTitleScaledPercent(40, static_cast<int>(c.percent)), c.stripHeight);
    }
    EXPECT_TRUE(testsupport::IsLiveHeapBlock(hostFloat) && testsupport::PeekBits(hostFloat) == bits)
        << "the host's float is still its own";
    delete hostFloat;
}

INSTANTIATE_TEST_SUITE_P(Percent, PlainCDpiTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PercentCase>& info) { return std::string(info.param.name); });
