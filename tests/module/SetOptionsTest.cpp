// LIBTITLE_COMMAND_SET_OPTIONS through the DLL boundary: the answer names every option the module knows,
// and the images option decides how the caption buttons take their size from the host's bitmaps, one
// process per case (the options and the scale hold for the process's one title bar).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/ButtonImages.h"
#include "tests/support/HeapProbe.h"
#include "tests/support/RecordChecks.h"
#include "tests/support/TitlebarFixture.h"

namespace {

// The caption buttons' control IDs: home, help, settings, minimise, maximise, restore, close.
const int kButtonIds[] = {5054, 5055, 5052, 5050, 5058, 5059, 5051};

ModuleCommand OptionsRecord(int64_t arg)
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_SET_OPTIONS;
    record.arg = arg;
    return record;
}

struct ImageCase {
    const char* name;
    float scale;
    int pixels;     // the bitmaps' pixel size, square
    float dpi;      // their resolution
    bool send;      // whether the host sends SET_OPTIONS at all
    int64_t arg;
    int expected;   // the buttons' size
};

// A bitmap made in memory at 150 % carries 144 DPI: without the option it is still pixels x scale.
const ImageCase kImageCases[] = {
    {"NoOptions150", 1.5f, 24, 144.0f, false, 0, 36},
    {"Cleared150", 1.5f, 24, 144.0f, true, 0, 36},
    {"ByResolution150", 1.5f, 36, 144.0f, true, LIBTITLE_OPTION_IMAGES_BY_RESOLUTION, 36},
    {"ByResolutionDesign150", 1.5f, 24, 96.0f, true, LIBTITLE_OPTION_IMAGES_BY_RESOLUTION, 36},
    {"NoOptions200", 2.0f, 24, 192.0f, false, 0, 48},
    // Bits the module does not know (the plain C way's bit is known, and left out here).
    {"OtherBitsOnly200", 2.0f, 48, 192.0f, true, 0x7FFFFFFC, 96},
    {"ByResolution200", 2.0f, 48, 192.0f, true, LIBTITLE_OPTION_IMAGES_BY_RESOLUTION, 48},
    {"ByResolutionWithOtherBits200", 2.0f, 48, 192.0f, true, ~int64_t(LIBTITLE_OPTION_PLAIN_C), 48},
};

void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.name; }

class SetOptionsImageTest : public TitlebarFixture, public ::testing::WithParamInterface<ImageCase> {};

} // namespace

TEST_F(TitlebarFixture, SetOptionsAnswersEveryKnownBitBeforeAndAfterTheCreate)
{
    const int64_t args[] = {0, LIBTITLE_OPTION_IMAGES_BY_RESOLUTION, 0x2, -1, int64_t(1) << 40};
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            ASSERT_NE(CreateBar(), nullptr);
        }
        for (int64_t arg : args) {
            SCOPED_TRACE(testing::Message() << "arg " << arg << (round ? " after" : " before") << " the create");
            ModuleCommand record = OptionsRecord(arg);
            ModuleCommand expected = record;
            // The plain C bit is no option for a host that hands over an image table.
            expected.value = LIBTITLE_OPTION_IMAGES_BY_RESOLUTION | LIBTITLE_OPTION_WINDOW_MENU |
                             LIBTITLE_OPTION_CAPTION_HIT_TEST | LIBTITLE_OPTION_CLIP_CHILDREN;
            host.ClearReceived();
            host.SendToModule(record);
            EXPECT_EQ(std::memcmp(&record, &expected, sizeof(record)), 0) << "only value is answered";
            EXPECT_TRUE(host.Received().empty()) << "the host is asked nothing";
        }
    }
}

// A C++ host that sets the plain C bit by mistake (or every bit, `arg` = -1) hands over an image table: the
// bit is refused, the answer shows it unset, and the bar is made the C++ way, whatever the 4 unused bytes
// of its TitlebarParams hold: the title from the std::wstring, the images from the table, the DPI float
// deleted.
TEST_F(TitlebarFixture, ThePlainCBitFromAHostWithAnImageTableIsRefused)
{
    testsupport::ButtonImages images;
    images.AddAll(host.Images(), 24, 24);
    const int64_t args[] = {LIBTITLE_OPTION_PLAIN_C, LIBTITLE_OPTION_PLAIN_C | LIBTITLE_OPTION_IMAGES_BY_RESOLUTION,
                            ~int64_t(LIBTITLE_OPTION_IMAGES_BY_RESOLUTION), -1};
    for (int64_t arg : args) {
        SCOPED_TRACE(testing::Message() << "arg " << arg);
        ModuleCommand record = OptionsRecord(arg);
        host.SendToModule(record);
        EXPECT_EQ(record.value, LIBTITLE_OPTION_IMAGES_BY_RESOLUTION | LIBTITLE_OPTION_WINDOW_MENU |
                                    LIBTITLE_OPTION_CAPTION_HIT_TEST | LIBTITLE_OPTION_CLIP_CHILDREN)
            << "the plain C bit shown unset";
    }
    const std::wstring title = L"A C++ host's title, longer than the string's own buffer";
    TitlebarParams params;
    params.rect = RECT{0, 0, 1000, 40};
    std::memset(params.reserved10, 0xCD, sizeof(params.reserved10)); // what a stack leaves there
    params.title = title;
    ModuleCommand create;
    std::memset(&create, 0, sizeof(create));
    create.command = LIBTITLE_COMMAND_CREATE_TITLEBAR;
    create.hwnd = parent;
    create.data = &params;
    host.SendToModule(create);
    const HWND bar = create.hwnd;
    ASSERT_TRUE(::IsWindow(bar));
    ASSERT_NE(bar, static_cast<HWND>(parent));
    wchar_t text[128] = {};
    ::GetWindowTextW(bar, text, 128);
    EXPECT_EQ(title, text);
    EXPECT_EQ(0, host.Count(LIBPLATFORM_COMMAND_GET_IMAGE)) << "images from the table, not asked one by one";
    ASSERT_EQ(1u, host.DpiFloatsAnswered().size());
    const float* answered = host.DpiFloatsAnswered()[0];
    const float scale = host.DpiScale();
    uint32_t bits = 0;
    std::memcpy(&bits, &scale, sizeof(bits));
    EXPECT_FALSE(testsupport::IsLiveHeapBlock(answered) && testsupport::PeekBits(answered) == bits)
        << "the DPI float deleted";
    HWND strip = ChildWithId(bar, 0);
    ASSERT_NE(strip, nullptr);
    HWND close = ChildWithId(strip, 5051);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(24, ClientSize(close).cx);
}

TEST_P(SetOptionsImageTest, ButtonsTakeTheirSizeFromPixelsUnlessToldToUseTheResolution)
{
    const ImageCase& c = GetParam();
    testsupport::ButtonImages images;
    for (const std::string& key : testsupport::ButtonImages::Keys())
        ASSERT_EQ(images.Add(host.Images(), key, c.pixels, c.pixels)->SetResolution(c.dpi, c.dpi), Gdiplus::Ok);
    host.SetDpiScale(c.scale);
    if (c.send) {
        ModuleCommand record = OptionsRecord(c.arg);
        host.SendToModule(record);
        EXPECT_EQ(record.value, LIBTITLE_OPTION_IMAGES_BY_RESOLUTION | LIBTITLE_OPTION_WINDOW_MENU |
                                    LIBTITLE_OPTION_CAPTION_HIT_TEST | LIBTITLE_OPTION_CLIP_CHILDREN);
    }
    HWND bar = CreateBar(1600, 80);
    ASSERT_NE(bar, nullptr);
    HWND strip = ChildWithId(bar, 0);
    ASSERT_NE(strip, nullptr);
    for (int id : kButtonIds) {
        SCOPED_TRACE(testing::Message() << "button " << id);
        HWND button = ChildWithId(strip, id);
        ASSERT_NE(button, nullptr);
        const SIZE size = ClientSize(button);
        EXPECT_EQ(size.cx, c.expected);
        EXPECT_EQ(size.cy, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Images, SetOptionsImageTest, ::testing::ValuesIn(kImageCases),
                         [](const ::testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });
