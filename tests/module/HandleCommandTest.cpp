// HandleCommand through the DLL boundary: dispatch by exact name, commands before and after the title
// bar exists, malformed records, and what a create asks of the host.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/HeapProbe.h"
#include "tests/support/RecordChecks.h"
#include "tests/support/TitlebarFixture.h"

namespace {

using HandleCommandTest = TitlebarFixture;
using testsupport::IsLiveHeapBlock;
using testsupport::PeekBits;

const char* const kDpi = "LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT";
const char* const kGdiplusFont = "LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT";
const char* const kFont = "LIBPLATFORM_COMMAND_GET_FONT";
const char* const kModuleLoaded = "LIBTITLE_COMMAND_MODULE_LOADED";

// A record with every byte set to a pattern, then the command (and a valid data) put in.
ModuleCommand PatternRecord(const char* command, void* data, HWND hwnd)
{
    // The pattern also fills the fields that no caller sets, so a handler that wrote even a zero
    // into one of them would be noticed when the record is compared.
    ModuleCommand record;
    std::memset(&record, 0xA5, sizeof(record));
    record.command = command;
    record.data = data;
    record.hwnd = hwnd;
    return record;
}


} // namespace

TEST_F(HandleCommandTest, CreateAsksTheHostInOrderAndAnswersTheWindow)
{
    HWND bar = CreateBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(::GetParent(bar), static_cast<HWND>(parent));
    // Compared as a whole, so an extra style bit fails as surely as a missing one.
    EXPECT_EQ(::GetWindowLongW(bar, GWL_STYLE), static_cast<LONG>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(::GetWindowLongW(bar, GWL_EXSTYLE), 0);
    EXPECT_EQ(::GetWindowLongW(bar, GWL_ID), 0);
    const RECT rect = RectInParent(bar);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, kBarWidth);
    EXPECT_EQ(rect.bottom, kBarHeight);
    // Compares order and number together: the scale is asked for first, the GDI+ font twice, and
    // the loaded message comes last, after the requests are answered.
    const std::vector<std::string> expected = {kDpi, kGdiplusFont, kGdiplusFont, kFont, kModuleLoaded};
    EXPECT_EQ(host.Names(), expected);
}

TEST_F(HandleCommandTest, EverySentRecordIsZeroApartFromItsFields)
{
    CreateBar();
    const std::vector<ReceivedRecord>& received = host.Received();
    // Guards the loop below, which would pass without checking a thing if no records had arrived.
    ASSERT_GE(received.size(), 4u);
    const std::vector<ReceivedRecord> fonts = host.RecordsOf(kGdiplusFont);
    ASSERT_EQ(fonts.size(), 2u);
    // Passes over the GDI+ font requests, because the two differ from each other and are checked
    // one by one afterwards.
    for (const ReceivedRecord& record : received) {
        if (record.command == kDpi)
            ExpectZeroExcept(record, {Field::Command});
        else if (record.command == kFont)
            ExpectZeroExcept(record, {Field::Command, Field::Key});
        else if (record.command == kModuleLoaded)
            ExpectZeroExcept(record, {Field::Command, Field::Arg});
    }
    // The first font request is zero apart from command and key; the second goes out on the same record
    // and still carries the first answer.
    ExpectZeroExcept(fonts[0], {Field::Command, Field::Key});
    ExpectZeroExcept(fonts[1], {Field::Command, Field::Key, Field::Data});
    EXPECT_EQ(fonts[0].key, "font:gdiplus:16:bold");
    EXPECT_EQ(fonts[1].key, "font:gdiplus:16:bold");
    ASSERT_EQ(host.GdiplusFontsAnswered().size(), 2u);
    // Ties the leftover pointer to the first answer, so it is known to be that font and not a
    // stray value.
    EXPECT_EQ(fonts[1].Record().data, host.GdiplusFontsAnswered()[0]);
    const std::vector<ReceivedRecord> loaded = host.RecordsOf(kModuleLoaded);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].Record().arg, 1);
}

// A freed block is either no longer live, or reused and overwritten; a float that was kept is both live
// and unchanged.
TEST_F(HandleCommandTest, AnsweredDpiFloatIsDeleted)
{
    const float* answered = nullptr;
    bool liveWhenAnswered = false;
    uint32_t bitsWhenAnswered = 0;
    host.SetAnswer(kDpi, [&](ModuleCommand& record) {
        float* scale = new float(1.5f);
        // Probes the block while it surely exists. If the heap walk could not see it even then,
        // the check after the create would pass for a float that was never deleted.
        liveWhenAnswered = IsLiveHeapBlock(scale);
        bitsWhenAnswered = PeekBits(scale);
        answered = scale;
        record.data = scale;
    });
    HWND bar = CreateBar(1600, 80);
    ASSERT_NE(answered, nullptr);
    ASSERT_TRUE(liveWhenAnswered) << "the heap walk cannot see the host's allocation";
    EXPECT_FALSE(IsLiveHeapBlock(answered) && PeekBits(answered) == bitsWhenAnswered);
    // The value was used: the strip is made at trunc(710 x 1.5).
    HWND strip = ChildWithId(bar, 0);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(RectInParent(strip).left, 1065);
}

TEST_F(HandleCommandTest, CommandsBeforeTheTitlebarAreIgnoredAndSendNothing)
{
    // A usable width, so a resize is ignored for want of a title bar and not for want of data.
    int32_t width = 300;
    const char* const names[] = {"LIBTITLE_COMMAND_CHANGE_SIZE", "LIBTITLE_COMMAND_CHECK_FOR_UPDATE",
                                 "LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE", "LIBTITLE_COMMAND_FOCUS"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ComesBackUnchanged(host, PatternRecord(name, &width, parent)));
    }
    EXPECT_TRUE(host.Received().empty());
    EXPECT_TRUE(Children(parent).empty());
    // A create still works afterwards.
    EXPECT_NE(CreateBar(), nullptr);
}

TEST_F(HandleCommandTest, NearMissesAndUnknownNamesLeaveTheRecordUnchanged)
{
    // Complete parameters, so a name matched too loosely would really create a bar and show up
    // among the parent's children.
    TitlebarParams params;
    params.rect = RECT{0, 0, 800, 40};
    params.title = L"Title";
    // Each of the first five is one slip from the create command: a space at either end, other
    // letter case, or a missing last letter.
    const char* const names[] = {
        "LIBTITLE_COMMAND_CREATE_TITLEBAR ", "libtitle_command_create_titlebar", "LIBTITLE_COMMAND_Create_Titlebar",
        " LIBTITLE_COMMAND_CREATE_TITLEBAR", "LIBTITLE_COMMAND_CREATE_TITLEBA",  "LIBTITLE_COMMAND_UNKNOWN",
        "",                                  "LIBTITLE_COMMAND_OPEN_ABOUT",      "LIBTITLE_COMMAND_CHANGE_TYPE",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ComesBackUnchanged(host, PatternRecord(name, &params, parent)));
    }
    EXPECT_TRUE(host.Received().empty());
    EXPECT_TRUE(Children(parent).empty());

    HWND bar = CreateBar();
    ASSERT_NE(bar, nullptr);
    // Drops what the create itself sent, so the final check sees only what the near misses caused.
    host.ClearReceived();
    // A resize obeyed by mistake would leave the client area 321 wide, which the check after the
    // loop would show.
    int32_t width = 321;
    const char* const resizeMisses[] = {"LIBTITLE_COMMAND_CHANGE_SIZE ", "LIBTITLE_COMMAND_change_size",
                                        "LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE ", "LIBTITLE_COMMAND_CHECK_FOR_UPDATe",
                                        "LIBTITLE_COMMAND_focus", "LIBTITLE_COMMAND_FOCUS "};
    for (const char* name : resizeMisses) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ComesBackUnchanged(host, PatternRecord(name, &width, parent)));
    }
    EXPECT_EQ(ClientSize(bar).cx, kBarWidth);
    EXPECT_TRUE(host.Received().empty());
}

TEST_F(HandleCommandTest, MalformedRecordsAreIgnoredWithoutUsingUpTheTitlebar)
{
    // Calls the handler directly with no record at all; the test passes this step by getting past
    // it.
    host.Handler()(nullptr);
    EXPECT_TRUE(ComesBackUnchanged(host, PatternRecord(nullptr, nullptr, parent)));

    // A create without parameters must be turned down before the first request goes out, so the
    // host receives nothing.
    EXPECT_TRUE(ComesBackUnchanged(host, PatternRecord("LIBTITLE_COMMAND_CREATE_TITLEBAR", nullptr, parent)));
    EXPECT_TRUE(host.Received().empty());

    // The title bar can be made only once, so this create succeeds only if the bad one above did
    // not count.
    HWND bar = CreateBar();
    ASSERT_NE(bar, nullptr);
    // A resize without a width leaves both the record and the bar as they were.
    EXPECT_TRUE(ComesBackUnchanged(host, PatternRecord("LIBTITLE_COMMAND_CHANGE_SIZE", nullptr, parent)));
    EXPECT_EQ(ClientSize(bar).cx, kBarWidth);
}

// No handled command writes into the record but the create, and that one only its hwnd.
TEST_F(HandleCommandTest, HandledCommandsAnswerOnlyTheCreatesWindow)
{
    TitlebarParams params;
    params.rect = RECT{0, 0, kBarWidth, kBarHeight};
    params.title = L"Title";
    ModuleCommand create = PatternRecord("LIBTITLE_COMMAND_CREATE_TITLEBAR", &params, parent);
    // Copied before the call; only hwnd is replaced afterwards, so the comparison covers the
    // pattern bytes in the other fields too.
    ModuleCommand expected = create;
    host.SendToModule(create);
    HWND bar = create.hwnd;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(::GetParent(bar), static_cast<HWND>(parent));
    expected.hwnd = bar;
    EXPECT_TRUE(SameRecord(create, expected));
    EXPECT_EQ(params.title, L"Title");

    // All three commands get the same pointer. The width must still be 640 after each, which shows
    // that the module does not write through it.
    int32_t width = 640;
    const char* const names[] = {"LIBTITLE_COMMAND_CHANGE_SIZE", "LIBTITLE_COMMAND_CHECK_FOR_UPDATE",
                                 "LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ComesBackUnchanged(host, PatternRecord(name, &width, parent)));
        EXPECT_EQ(width, 640);
    }
    // Shows that the resize was carried out: an ignored command would also have left the record
    // unchanged.
    EXPECT_EQ(ClientSize(bar).cx, 640);
}

TEST_F(HandleCommandTest, SecondCreateIsIgnored)
{
    HWND bar = CreateBar();
    ASSERT_NE(bar, nullptr);
    host.ClearReceived();
    // A parent of its own makes a second bar easy to place: it would appear under this window,
    // while the first parent must still have its single child.
    testsupport::TestWindow otherParent;
    TitlebarParams params;
    params.rect = RECT{0, 0, 500, 30};
    ModuleCommand record = PatternRecord("LIBTITLE_COMMAND_CREATE_TITLEBAR", &params, otherParent);
    const ModuleCommand before = record;
    host.SendToModule(record);
    EXPECT_TRUE(SameRecord(record, before)) << "hwnd stays as the host put it";
    EXPECT_TRUE(host.Received().empty()) << "no DPI query";
    EXPECT_TRUE(Children(otherParent).empty());
    EXPECT_EQ(Children(parent).size(), 1u);
}

TEST_F(HandleCommandTest, ChangeSizeResizesTheBarKeepingItsHeightAndPlace)
{
    // Starts away from the corner, at 5, 7, so a resize that also moved the bar to 0, 0 would be
    // seen. The height to keep is 47 - 7 = 40, and the width goes from 900 to 640.
    HWND bar = host.CreateTitlebar(parent, RECT{5, 7, 905, 47}, L"Title");
    ASSERT_NE(bar, nullptr);
    // A sibling above the bar: the resize keeps that order.
    testsupport::TestWindow::Options siblingOptions;
    siblingOptions.style = WS_CHILD | WS_VISIBLE;
    siblingOptions.owner = parent;
    testsupport::TestWindow sibling(siblingOptions);
    ::SetWindowPos(sibling, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // GW_HWNDPREV gives the next window up in the stacking order. Checking it before the resize
    // makes sure that the order to be kept really exists.
    ASSERT_EQ(::GetWindow(bar, GW_HWNDPREV), static_cast<HWND>(sibling));
    host.ChangeSize(640);
    const RECT rect = RectInParent(bar);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 7);
    EXPECT_EQ(rect.right - rect.left, 640);
    EXPECT_EQ(rect.bottom - rect.top, 40);
    EXPECT_EQ(::GetWindow(bar, GW_HWNDPREV), static_cast<HWND>(sibling));
}

// Commands the host sends from inside its answers: inside the DPI answer there is no title bar yet (a
// nested create must not make a second one); inside the later answers g_titlebar is set and a nested
// create is ignored.
TEST_F(HandleCommandTest, NestedCommandsDuringCreate)
{
    // Two different widths, so the bar's final width tells which of the nested resizes took
    // effect.
    int32_t widthInDpiAnswer = 300;
    int32_t widthInLoadedAnswer = 700;
    TitlebarParams nestedParams;
    nestedParams.rect = RECT{0, 0, 200, 20};
    // Holds the hwnd of each nested create after the call. It goes in as the parent, so finding
    // the parent there again means that the create was ignored.
    std::vector<HWND> nestedCreateAnswers;
    auto nestedCreate = [&] {
        ModuleCommand create = {};
        create.command = "LIBTITLE_COMMAND_CREATE_TITLEBAR";
        create.hwnd = parent;
        create.data = &nestedParams;
        host.SendToModule(create);
        nestedCreateAnswers.push_back(create.hwnd);
    };
    host.SetAnswer(kDpi, [&](ModuleCommand& record) {
        nestedCreate();
        ModuleCommand resize = {};
        resize.command = "LIBTITLE_COMMAND_CHANGE_SIZE";
        resize.data = &widthInDpiAnswer;
        host.SendToModule(resize);
        // On the heap, because the module deletes the float it is answered with.
        record.data = new float(1.0f);
    });
    host.SetAnswer(kGdiplusFont, [&](ModuleCommand& record) {
        nestedCreate();
        host.SendToModule("LIBTITLE_COMMAND_CHECK_FOR_UPDATE");
        // Answers without a font, and the create must still finish with a window.
        record.data = nullptr;
    });
    host.SetAnswer(kModuleLoaded, [&](ModuleCommand& record) {
        nestedCreate();
        ModuleCommand resize = {};
        resize.command = "LIBTITLE_COMMAND_CHANGE_SIZE";
        resize.data = &widthInLoadedAnswer;
        host.SendToModule(resize);
        record.value = 0;
    });
    HWND bar = CreateBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(host.Count(kDpi), 1);
    // One nested create inside the DPI answer, one in each of the two GDI+ font answers and one in
    // the loaded answer make four. Fewer would mean that an answer was never asked for.
    ASSERT_EQ(nestedCreateAnswers.size(), 4u);
    for (HWND answer : nestedCreateAnswers)
        EXPECT_EQ(answer, static_cast<HWND>(parent)) << "nested creates answer nothing";
    EXPECT_EQ(Children(parent).size(), 1u);
    // The resize inside the DPI answer found no title bar; the one inside MODULE_LOADED did.
    EXPECT_EQ(ClientSize(bar).cx, 700);
}
