// The host's DPI answer, one process per case (the scale is taken once per process). The strip is
// created at x = trunc(710 x scale) with height trunc(40 x scale): where the scale shows first.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "tests/support/ImportSpy.h"
#include "tests/support/TitlebarFixture.h"

namespace {

// What libTitle.dll hands to operator delete, seen through its import table (each call goes on to the
// real one). A look at the freed block could not tell: the heap may hand it out again at once, and a
// block reused for zeroed memory looks like an answered 0.0f that was kept.
std::vector<const void*> g_deleted;

template <typename Function>
Function RuntimeFunction(const char* name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"libstdc++-6.dll"), name)));
}

// operator delete(void*, size_t): size_t is unsigned int ("j") in 32-bit processes, unsigned long long
// ("y") in 64-bit ones.
constexpr const char* kSizedDelete = sizeof(size_t) == 8 ? "_ZdlPvy" : "_ZdlPvj";

void __cdecl SpyDelete(void* block)
{
    g_deleted.push_back(block);
    RuntimeFunction<void(__cdecl*)(void*)>("_ZdlPv")(block);
}

void __cdecl SpySizedDelete(void* block, size_t size)
{
    g_deleted.push_back(block);
    RuntimeFunction<void(__cdecl*)(void*, size_t)>(kSizedDelete)(block, size);
}

class DeleteSpies {
public:
    DeleteSpies()
    {
        const HMODULE module = ::GetModuleHandleW(L"libTitle.dll");
        m_plain = std::make_unique<testsupport::ImportSpy>(module, "libstdc++-6.dll", "_ZdlPv",
                                                           reinterpret_cast<void*>(&SpyDelete));
        m_sized = std::make_unique<testsupport::ImportSpy>(module, "libstdc++-6.dll", kSizedDelete,
                                                           reinterpret_cast<void*>(&SpySizedDelete));
        g_deleted.clear();
    }
    bool Installed() const { return m_plain->Installed() || m_sized->Installed(); }
    bool Deleted(const void* block) const
    {
        return std::find(g_deleted.begin(), g_deleted.end(), block) != g_deleted.end();
    }

private:
    std::unique_ptr<testsupport::ImportSpy> m_plain;
    std::unique_ptr<testsupport::ImportSpy> m_sized;
};

struct DpiCase {
    const char* name;
    bool answer;
    float scale;
    int stripLeft;
    int stripHeight;
    int stripGap;   // trunc(10 x scale): the strip's distance from the bar's right end after a resize
    int firstTabX;  // trunc(10 x scale)
    int tabDrop;    // trunc(-2 x scale)
};

const DpiCase kCases[] = {
    {"Scale100", true, 1.0f, 710, 40, 10, 10, -2},
    {"Scale125", true, 1.25f, 887, 50, 12, 12, -2},
    {"Scale150", true, 1.5f, 1065, 60, 15, 15, -3},
    {"Scale200", true, 2.0f, 1420, 80, 20, 20, -4},
    // Products rounded to single precision before truncation: 40 x 1.3f is 52.0f, 10 x 1.3f is 13.0f.
    {"Scale130", true, 1.3f, 922, 52, 13, 13, -2},
    // Unusable answers leave every size at 100 %.
    {"NaN", true, std::numeric_limits<float>::quiet_NaN(), 710, 40, 10, 10, -2},
    {"PlusInfinity", true, std::numeric_limits<float>::infinity(), 710, 40, 10, 10, -2},
    {"MinusInfinity", true, -std::numeric_limits<float>::infinity(), 710, 40, 10, 10, -2},
    {"Zero", true, 0.0f, 710, 40, 10, 10, -2},
    {"MinusOne", true, -1.0f, 710, 40, 10, 10, -2},
    {"NoAnswer", false, 0.0f, 710, 40, 10, 10, -2},
};

class DpiAnswerTest : public TitlebarFixture, public ::testing::WithParamInterface<DpiCase> {};

} // namespace

TEST_P(DpiAnswerTest, ScalesTheTitlebarOrKeeps100Percent)
{
    const DpiCase& c = GetParam();
    // The answered float is deleted whether its value is used or not.
    const float* answered = nullptr;
    DeleteSpies spies;
    ASSERT_TRUE(spies.Installed()) << "libTitle.dll imports no operator delete";
    if (c.answer) {
        host.SetAnswer("LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT", [&](ModuleCommand& record) {
            float* scale = new float(c.scale);
            answered = scale;
            record.data = scale;
        });
    } else {
        host.SetNoDpiAnswer();
    }
    HWND bar = CreateBar(1600, 80);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(host.Count("LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT"), 1);
    if (c.answer) {
        ASSERT_NE(answered, nullptr);
        EXPECT_TRUE(spies.Deleted(answered));
    }
    HWND strip = ChildWithId(bar, 0);
    ASSERT_NE(strip, nullptr);
    const RECT rect = RectInParent(strip);
    EXPECT_EQ(rect.left, c.stripLeft);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.bottom - rect.top, c.stripHeight);

    // "My Device" at its x, hanging below the bar's bottom edge by the drop.
    HWND myDevice = ChildWithId(bar, 5000);
    ASSERT_NE(myDevice, nullptr);
    EXPECT_EQ(RectInParent(myDevice).left, c.firstTabX);
    EXPECT_EQ(RectInParent(myDevice).bottom, 80 - c.tabDrop);

    // After a resize the strip ends the gap short of the bar's right end, with its width kept.
    const int stripWidth = rect.right - rect.left;
    host.ChangeSize(1000);
    const RECT moved = RectInParent(strip);
    EXPECT_EQ(moved.left, 1000 - c.stripGap - stripWidth);
    EXPECT_EQ(moved.top, 0);
    EXPECT_EQ(moved.right - moved.left, stripWidth);
    EXPECT_EQ(moved.bottom - moved.top, c.stripHeight);
    EXPECT_EQ(ClientSize(bar).cx, 1000);
    EXPECT_EQ(ClientSize(bar).cy, 80);
}

INSTANTIATE_TEST_SUITE_P(Answers, DpiAnswerTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DpiCase>& info) { return std::string(info.param.name); });
