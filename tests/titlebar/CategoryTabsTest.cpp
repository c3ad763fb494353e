// The category tabs through the DLL boundary: set-up, clicks by real messages and by real input, the
// line on standard output and LIBTITLE_COMMAND_CHANGE_TYPE.
#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "libTitle/host/BASUserDefaults.h"
#include "tests/support/CoutCapture.h"
#include "tests/support/RecordChecks.h"
#include "tests/support/TitlebarFixture.h"
#include "tests/support/WindowCapture.h"

namespace {

using testsupport::MessagePump;

constexpr const char* kChangeType = "LIBTITLE_COMMAND_CHANGE_TYPE";

class CategoryTabsTest : public TitlebarFixture {
protected:
    void CreateBarWithTabs()
    {
        bar = CreateBar();
        ASSERT_NE(bar, nullptr);
        myDevice = ChildWithId(bar, 5000);
        gearloft = ChildWithId(bar, 5001);
        ASSERT_NE(myDevice, nullptr);
        ASSERT_NE(gearloft, nullptr);
        host.ClearReceived();
    }

    // A click as the window system delivers it to the tab.
    static void Click(HWND tab)
    {
        ::SendMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        ::SendMessageW(tab, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        MessagePump::PumpPending();
    }

    std::vector<int64_t> ChangeTypeValues() const
    {
        std::vector<int64_t> values;
        for (const ReceivedRecord& record : host.RecordsOf(kChangeType)) {
            ExpectZeroExcept(record, {Field::Command, Field::Value});
            values.push_back(record.Record().value);
        }
        return values;
    }

    HWND bar = nullptr;
    HWND myDevice = nullptr;
    HWND gearloft = nullptr;
};

void ExpectTabAtBottom(HWND tab, int barHeight, int drop)
{
    RECT rect = {};
    ::GetWindowRect(tab, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(tab), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.bottom, barHeight - drop);
}

// The tab as it paints itself into a memory DC.
testsupport::WindowCapture Printed(HWND tab) { return testsupport::WindowCapture::Printed(tab); }

COLORREF PrintedPixel(HWND tab, int x, int y) { return Printed(tab).Pixel(x, y); }

// A stream buffer that keeps what had been written at each flush.
class FlushRecorder : public std::stringbuf {
public:
    std::vector<std::string> flushed;

protected:
    int sync() override
    {
        flushed.push_back(str());
        return 0;
    }
};

} // namespace

TEST_F(CategoryTabsTest, SetUpSelectsMyDeviceSilently)
{
    CoutCapture out;
    bar = CreateBar();
    EXPECT_EQ(host.Count(kChangeType), 0);
    myDevice = ChildWithId(bar, 5000);
    ASSERT_NE(myDevice, nullptr);
    host.ClearReceived();
    Click(myDevice);
    EXPECT_TRUE(host.Received().empty()) << "the selected tab again changes nothing";
    EXPECT_EQ(out.Text(), "");
}

TEST_F(CategoryTabsTest, ClicksSwitchTheCategoryOncePerChange)
{
    CreateBarWithTabs();
    CoutCapture out;
    Click(gearloft);
    EXPECT_EQ(ChangeTypeValues(), std::vector<int64_t>({1}));
    EXPECT_EQ(out.Text(), "Pressed One\n");
    Click(gearloft);
    EXPECT_EQ(ChangeTypeValues(), std::vector<int64_t>({1}));
    EXPECT_EQ(out.Text(), "Pressed One\n");
    Click(myDevice);
    EXPECT_EQ(ChangeTypeValues(), std::vector<int64_t>({1, 0}));
    EXPECT_EQ(out.Text(), "Pressed One\nPressed One\n");
    EXPECT_EQ(host.Received().size(), 2u);
}

TEST_F(CategoryTabsTest, ChangeToMyDeviceSelectsItOnlyWhenAnotherTabIsSelected)
{
    CreateBarWithTabs();
    CoutCapture out;
    host.SendToModule("LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE");
    EXPECT_TRUE(host.Received().empty());
    EXPECT_EQ(out.Text(), "");

    Click(gearloft);
    host.SendToModule("LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE");
    EXPECT_EQ(ChangeTypeValues(), std::vector<int64_t>({1, 0}));
    EXPECT_EQ(out.Text(), "Pressed One\nPressed One\n");
    // "My Device" is selected again: a click on it changes nothing, one on Gearloft does.
    Click(myDevice);
    EXPECT_EQ(host.Count(kChangeType), 2);
    Click(gearloft);
    EXPECT_EQ(ChangeTypeValues(), std::vector<int64_t>({1, 0, 1}));
}

TEST_F(CategoryTabsTest, RealMouseClickOnGearloft)
{
    ShowParent();
    CreateBarWithTabs();
    CoutCapture out;
    RECT rect = {};
    ::GetWindowRect(gearloft, &rect);
    const int x = (rect.left + rect.right) / 2;
    const int y = (rect.top + (rect.top + rect.bottom) / 2) / 2 + 1; // upper half: the lowest rows are clipped
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_MOUSE;
    inputs[0].mi.dx = x * 65535 / (screenWidth - 1);
    inputs[0].mi.dy = y * 65535 / (screenHeight - 1);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(::SendInput(3, inputs, sizeof(INPUT)), 3u);
    MessagePump::PumpUntil([&] { return host.Count(kChangeType) > 0; }, 5000);
    MessagePump::PumpPending();
    EXPECT_EQ(ChangeTypeValues(), std::vector<int64_t>({1}));
    EXPECT_EQ(out.Text(), "Pressed One\n");
}

TEST_F(CategoryTabsTest, ModuleLoadedZeroMakesOneTab)
{
    host.SetModuleLoaded(0);
    bar = CreateBar();
    const std::vector<ReceivedRecord> asked = host.RecordsOf("LIBTITLE_COMMAND_MODULE_LOADED");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Record().arg, 1);
    ASSERT_NE(ChildWithId(bar, 5000), nullptr);
    EXPECT_EQ(ChildWithId(bar, 5001), nullptr);
    ExpectTabAtBottom(ChildWithId(bar, 5000), kBarHeight, -2);
}

TEST_F(CategoryTabsTest, ModuleLoadedHighBitsOnlyMakesTwoTabsSideBySide)
{
    host.SetModuleLoaded(int64_t(1) << 32);
    bar = CreateBar();
    myDevice = ChildWithId(bar, 5000);
    gearloft = ChildWithId(bar, 5001);
    ASSERT_NE(myDevice, nullptr);
    ASSERT_NE(gearloft, nullptr);
    EXPECT_EQ(RectInParent(gearloft).left, RectInParent(myDevice).right);
    ExpectTabAtBottom(myDevice, kBarHeight, -2);
    ExpectTabAtBottom(gearloft, kBarHeight, -2);
    EXPECT_EQ(host.Count(kChangeType), 0);
}

// The line is complete and flushed before the host hears of the change.
TEST_F(CategoryTabsTest, PressedOneIsFlushedBeforeTheHostIsTold)
{
    CreateBarWithTabs();
    FlushRecorder recorder;
    std::streambuf* previous = std::cout.rdbuf(&recorder);
    std::vector<std::string> flushedAtSend;
    host.SetAnswer(kChangeType, [&](ModuleCommand&) { flushedAtSend = recorder.flushed; });
    Click(gearloft);
    std::cout.rdbuf(previous);
    EXPECT_EQ(flushedAtSend, std::vector<std::string>({"Pressed One\n"}));
    EXPECT_EQ(recorder.str(), "Pressed One\n");
}

// The second tab is placed against the bar as it is after the host's answer, the first against the bar
// as it was before the question.
TEST_F(CategoryTabsTest, SecondTabIsPlacedAgainstTheBarReadAfterTheQuestion)
{
    host.SetAnswer("LIBTITLE_COMMAND_MODULE_LOADED", [&](ModuleCommand& record) {
        HWND bar = ::GetWindow(parent, GW_CHILD);
        ::SetWindowPos(bar, nullptr, 0, 0, kBarWidth, 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        record.value = 1;
    });
    CreateBarWithTabs();
    ASSERT_EQ(ClientSize(bar).cy, 50);
    ExpectTabAtBottom(myDevice, kBarHeight, -2);
    ExpectTabAtBottom(gearloft, 50, -2);
    EXPECT_EQ(RectInParent(gearloft).left, RectInParent(myDevice).right);
}

// At 200 % only "My Device" is given the scale: the outline of its body is 2 pixels wide, that of the
// second tab 1 pixel. A pressed tab's outline (in the bar's colour) shows against its pressed background.
TEST_F(CategoryTabsTest, OnlyMyDeviceIsDrawnAtTheDpiScale)
{
    host.SetDpiScale(2.0f);
    bar = CreateBar(1600, 80);
    myDevice = ChildWithId(bar, 5000);
    gearloft = ChildWithId(bar, 5001);
    ASSERT_NE(myDevice, nullptr);
    ASSERT_NE(gearloft, nullptr);
    const COLORREF background = BASUserDefaults::DefaultRGB("color:title:background");
    const COLORREF pressed = BASUserDefaults::DefaultRGB("color:title:category:select:background");
    ASSERT_NE(background, pressed);
    // Rows near the top of the tab's middle column that are not the pressed background: the outline.
    auto outlineRows = [&](HWND tab) {
        const int middle = ClientSize(tab).cx / 2;
        int rows = 0;
        for (int y = 0; y < 8; ++y)
            rows += PrintedPixel(tab, middle, y) != pressed ? 1 : 0;
        return rows;
    };
    auto middlePixel = [&](HWND tab) { return PrintedPixel(tab, ClientSize(tab).cx / 2, 8); };

    Click(gearloft);
    EXPECT_EQ(middlePixel(gearloft), pressed);
    EXPECT_EQ(outlineRows(gearloft), 1);
    EXPECT_EQ(middlePixel(myDevice), background) << "reset";

    host.SendToModule("LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE");
    EXPECT_EQ(middlePixel(myDevice), pressed);
    EXPECT_EQ(outlineRows(myDevice), 2);
    EXPECT_EQ(middlePixel(gearloft), background) << "reset";
}

// Each tab gets the bar's background and the three category colours in their places: the label in the
// unselected text colour, and in the selected text colour on the selected background while pressed.
TEST_F(CategoryTabsTest, TabsTakeTheCategoryColours)
{
    CreateBarWithTabs();
    const COLORREF background = BASUserDefaults::DefaultRGB("color:title:background");
    const COLORREF pressedBackground = BASUserDefaults::DefaultRGB("color:title:category:select:background");
    const COLORREF pressedText = BASUserDefaults::DefaultRGB("color:title:category:select:font");
    const COLORREF normalText = BASUserDefaults::DefaultRGB("color:title:category:unselect:font");
    struct Look {
        HWND tab;
        bool pressed;
    };
    auto expectLook = [&](const Look& look) {
        SCOPED_TRACE(look.tab == myDevice ? "My Device" : "Gearloft");
        const testsupport::WindowCapture shot = Printed(look.tab);
        ASSERT_TRUE(shot.Valid());
        EXPECT_EQ(shot.Pixel(shot.Width() / 2, shot.Height() - 1), look.pressed ? pressedBackground : background);
        EXPECT_GT(shot.CountPixels(look.pressed ? pressedText : normalText), 0);
        EXPECT_EQ(shot.CountPixels(look.pressed ? normalText : pressedText), 0);
    };
    expectLook({myDevice, true});
    expectLook({gearloft, false});
    Click(gearloft);
    expectLook({myDevice, false});
    expectLook({gearloft, true});
}

// The bar routes a tab's WM_COMMAND by its control ID alone: whatever the notification code, the tab's
// window selects the category, and the bar answers 0.
TEST_F(CategoryTabsTest, TabCommandsIgnoreTheNotificationCode)
{
    CreateBarWithTabs();
    const struct {
        HWND tab;
        WORD id;
        WORD code;
    } commands[] = {{gearloft, 5001, 0x1234}, {myDevice, 5000, BN_DOUBLECLICKED}, {gearloft, 5001, 0xFFFF}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.code);
        EXPECT_EQ(::SendMessageW(bar, WM_COMMAND, MAKEWPARAM(command.id, command.code),
                                 reinterpret_cast<LPARAM>(command.tab)),
                  0);
    }
    EXPECT_EQ(ChangeTypeValues(), std::vector<int64_t>({1, 0, 1}));
}
