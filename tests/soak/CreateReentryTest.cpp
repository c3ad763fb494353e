// Commands the host sends back into the module from inside the create's own requests, and sizes the
// window system clamps, through the DLL boundary: the bar is laid out from its final state, and the host
// hears of no category change while the bar is being made.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "libTitle/module/ModuleCommand.h"
#include "libTitle/titlebar/DhTitlebarDelegate.h"
#include "tests/support/SoakFixture.h"
#include "tests/support/CoutCapture.h"

namespace {

using testsupport::MessagePump;

constexpr int kResizedWidth = 640;

// The request inside whose answer the host sends its commands.
struct Inside {
    const char* request;
    void (*answer)(RecordingHost& host, ModuleCommand& record); // the host's own answer to it
};

void PrintTo(const Inside& c, std::ostream* os) { *os << c.request; }

const Inside kRequests[] = {
    {LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, [](RecordingHost&, ModuleCommand& r) { r.data = new float(1.0f); }},
    {LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, [](RecordingHost& h, ModuleCommand& r) { r.data = h.MakeGdiplusFont(); }},
    {LIBPLATFORM_COMMAND_GET_FONT, [](RecordingHost&, ModuleCommand& r) { r.data = nullptr; }},
    {LIBTITLE_COMMAND_MODULE_LOADED, [](RecordingHost&, ModuleCommand& r) { r.value = 1; }},
};

class CreateReentryTest : public SoakFixture, public ::testing::WithParamInterface<Inside> {
protected:
    void SetUp() override
    {
        SoakFixture::SetUp();
        AddStripImages();
        ShowParent();
    }
};

// A resize and a change to "My Device" sent from inside one of the create's requests: the bar ends at
// the new width with the strip at its right end, as if the host had resized it after the create, and no
// LIBTITLE_COMMAND_CHANGE_TYPE goes out.
TEST_P(CreateReentryTest, CommandsFromInsideTheCreateAreCarriedOutAfterIt)
{
    CoutCapture cout;
    const Inside inside = GetParam();
    bool sent = false;
    int changeTypesDuringTheCreate = -1;
    host.SetAnswer(inside.request, [&](ModuleCommand& record) {
        inside.answer(host, record);
        if (sent)
            return;
        sent = true;
        int32_t width = kResizedWidth;
        ModuleCommand resize = {};
        resize.command = LIBTITLE_COMMAND_CHANGE_SIZE;
        resize.data = &width;
        host.SendToModule(resize);
        width = -1; // the host's memory, reused at once
        host.SendToModule(LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE);
        host.SendToModule(LIBTITLE_COMMAND_CHECK_FOR_UPDATE);
    });
    host.SetAnswer(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET, [&](ModuleCommand&) {});
    // The create's last request: whatever went out before it went out during the create.
    const Inside last = kRequests[3];
    if (std::string(inside.request) != last.request) {
        host.SetAnswer(last.request, [&](ModuleCommand& record) {
            changeTypesDuringTheCreate = host.Count(LIBTITLE_COMMAND_CHANGE_TYPE);
            last.answer(host, record);
        });
    }
    HWND bar = CreateBar();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(sent);
    MessagePump::PumpPending();
    HWND strip = Strip(bar);
    ASSERT_TRUE(strip);

    EXPECT_EQ(kResizedWidth, ClientSize(bar).cx);
    const RECT stripPlace = RectInParent(strip);
    EXPECT_LE(stripPlace.right, kResizedWidth) << "the strip inside the bar";
    // Where a resize after the create puts the strip.
    host.ChangeSize(kResizedWidth);
    MessagePump::PumpPending();
    const RECT again = RectInParent(strip);
    EXPECT_EQ(again.left, stripPlace.left);
    EXPECT_EQ(again.right, stripPlace.right);
    EXPECT_EQ(0, host.Count(LIBTITLE_COMMAND_CHANGE_TYPE)) << "\"My Device\" was selected by the create itself";
    if (changeTypesDuringTheCreate >= 0) {
        EXPECT_EQ(0, changeTypesDuringTheCreate);
    }
    EXPECT_EQ("", cout.Text());
}

INSTANTIATE_TEST_SUITE_P(Requests, CreateReentryTest, ::testing::ValuesIn(kRequests),
                         [](const ::testing::TestParamInfo<Inside>& info) {
                             std::string name = info.param.request;
                             return name.substr(name.find("_COMMAND_") + 9);
                         });

class ClampedWidthTest : public SoakFixture {
protected:
    void SetUp() override
    {
        SoakFixture::SetUp();
        AddStripImages();
        ASSERT_NO_FATAL_FAILURE(MakeShownBar(bar, strip, false)); // the width is the test's
    }
    HWND bar = nullptr;
    HWND strip = nullptr;
};

// The window system clamps a window's width; the strip and the title are placed from the width the bar
// got, so the buttons stay at its right end whatever was asked for.
TEST_F(ClampedWidthTest, TheLayoutUsesTheWidthTheWindowGot)
{
    host.ChangeSize(kBarWidth);
    const int fromTheEnd = ClientSize(bar).cx - RectInParent(strip).right;
    const int stripWidth = ClientSize(strip).cx;
    for (int32_t asked : {1000, 32767, 32768, 40000, 100000, INT_MAX}) {
        SCOPED_TRACE(asked);
        host.ChangeSize(asked);
        MessagePump::PumpPending();
        const int got = ClientSize(bar).cx;
        EXPECT_LE(got, asked);
        EXPECT_EQ(got - fromTheEnd, RectInParent(strip).right);
        EXPECT_EQ(stripWidth, ClientSize(strip).cx);
    }
}

} // namespace
