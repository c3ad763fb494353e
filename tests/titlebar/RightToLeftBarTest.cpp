// The title bar under a mirrored parent (WS_EX_LAYOUTRTL, which every child inherits as the platform
// does), through the real DLL, beside a left-to-right bar that a second copy of the module makes in the
// same process from the same inputs, at 100, 150 and 200 %: the mirrored places, the mirrored pixels
// with the icons, the tab labels and the title kept as they read, the clip against the children, the
// settings menu opened mirrored, drag and double-click.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "libTitle/libTitle.h"
#include "libTitle/host/BASUserDefaults.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/CaptionButtonRows.h"
#include "tests/support/ChildWindows.h"
#include "tests/support/LoadedModule.h"
#include "tests/support/MessagePump.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestColours.h"
#include "tests/support/TestWindow.h"
#include "tests/support/WindowCapture.h"
#include "winframe/DpiScale.h"
#include "winframe/GdiHandle.h"

namespace {

using testsupport::ChildWithId;
using testsupport::MessagePump;
using testsupport::TestWindow;
using testsupport::WindowCapture;

constexpr COLORREF kBackground = testsupport::kTestBackground;
constexpr COLORREF kTitle = testsupport::kTestTitle;
constexpr int kDesignBarHeight = 40;
constexpr int kBarWidth = 1100;
constexpr int kImageSize = 24;
constexpr WORD kSettingsId = LIBTITLE_ID_BUTTON_SETTING;
constexpr WORD kMaxId = LIBTITLE_ID_BUTTON_MAX;
constexpr WORD kResetId = LIBTITLE_ID_BUTTON_RESTORE;
const std::vector<int> kButtonIds = testsupport::CaptionButtonIds();
const WORD kTabIds[] = {LIBTITLE_ID_TAB_MY_DEVICE, LIBTITLE_ID_TAB_GEARLOFT};

void UseColours()
{
    testsupport::UseTestColours("right-to-left-colours.ini", "color:title:sep:left = #FF0000\n"
                                                             "color:title:sep:right = #00FF00\n");
}

// Bitmaps whose every column has a colour of its own: drawn flipped, no column matches.
void AddAsymmetricImages(testsupport::ButtonImages& images, ModuleImageTable& table)
{
    for (const std::string& key : testsupport::ButtonImages::Keys()) {
        Gdiplus::Bitmap* bitmap = images.Add(table, key, kImageSize, kImageSize);
        for (int y = 0; y < kImageSize; ++y)
            for (int x = 0; x < kImageSize; ++x)
                bitmap->SetPixel(x, y, Gdiplus::Color(255, static_cast<BYTE>(40 + x * 9), static_cast<BYTE>(230 - x * 7),
                                                      static_cast<BYTE>(y < kImageSize / 2 ? 200 : 60)));
    }
}

// A copy of libTitle.dll under a name of this process's own: a second, independent module (its own
// globals, its own title bar) beside the one loaded by its usual name.
std::wstring CopyOfModule()
{
    wchar_t exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder = exe;
    folder.resize(folder.find_last_of(L"\\/") + 1);
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring copy =
        std::wstring(temp) + L"libTitle-left-to-right-" + std::to_wstring(::GetCurrentProcessId()) + L".dll";
    return ::CopyFileW((folder + L"libTitle.dll").c_str(), copy.c_str(), FALSE) ? copy : std::wstring();
}

void MirrorParent(HWND window)
{
    ::SetWindowLongW(window, GWL_EXSTYLE, ::GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
}

HWND StripOf(HWND bar)
{
    for (HWND child = ::GetWindow(bar, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (ChildWithId(child, 5051))
            return child;
    return nullptr;
}

// Where the user sees `window` within `bar`: screen coordinates from the bar's left edge.
RECT SeenInBar(HWND window, HWND bar)
{
    RECT place = {};
    RECT origin = {};
    ::GetWindowRect(window, &place);
    ::GetWindowRect(bar, &origin);
    ::OffsetRect(&place, -origin.left, -origin.top);
    return place;
}

std::string Describe(const RECT& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + "}";
}

class RightToLeftBarTest : public ::testing::TestWithParam<float> {
protected:
    // The X of the title's box as the module measures it: same font and mode, no bounds.
    float MeasuredTitleX(Gdiplus::Font* font) const
    {
        Gdiplus::Graphics graphics(leftToRightBar);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        Gdiplus::RectF box(0, 0, 0, 0);
        graphics.MeasureString(L"Gearloft Studio", -1, font, Gdiplus::RectF(0, 0, 0, 0), &box);
        return box.X;
    }

    void SetUp() override
    {
        ASSERT_TRUE(rightToLeftModule.IsLoaded());
        const std::wstring copy = CopyOfModule();
        ASSERT_FALSE(copy.empty()) << "cannot copy libTitle.dll";
        leftToRightModule = std::make_unique<LoadedModule>(copy.c_str());
        ASSERT_TRUE(leftToRightModule->IsLoaded());
        UseColours();
        AddAsymmetricImages(images, host.Images());
        host.SetDpiScale(GetParam());
        barHeight = WTL::DpiScale(GetParam()).Scaled(kDesignBarHeight);
        // Away from both bars: no button shows its hover look.
        ::SetCursorPos(1270, 1010);
        MirrorParent(rightToLeftParent);
        leftToRightParent.Show();
        rightToLeftParent.Show();

        // The host's one handler slot: each module's bar is made and sized while that module is the
        // registered one.
        host.Register(*leftToRightModule);
        leftToRightHandler = host.Handler();
        AskForTheWindowMenu();
        leftToRightBar = host.CreateTitlebar(leftToRightParent, RECT{0, 0, kBarWidth, barHeight}, L"Gearloft Studio");
        host.ChangeSize(kBarWidth);
        host.Register(rightToLeftModule);
        AskForTheWindowMenu();
        rightToLeftBar = host.CreateTitlebar(rightToLeftParent, RECT{0, 0, kBarWidth, barHeight}, L"Gearloft Studio");
        host.ChangeSize(kBarWidth);
        ASSERT_NE(leftToRightBar, nullptr);
        ASSERT_NE(rightToLeftBar, nullptr);
        ASSERT_NE(leftToRightBar, leftToRightParent.Handle());
        ASSERT_NE(rightToLeftBar, rightToLeftParent.Handle());
        Paint();
    }
    void TearDown() override { BASUserDefaults::SetSettingsFile(nullptr); }

    // The bars open the window menu on a right-click, as the reference host asks.
    void AskForTheWindowMenu()
    {
        host.SendOptions(LIBTITLE_OPTION_WINDOW_MENU);
    }

    void Paint()
    {
        for (HWND bar : {leftToRightBar, rightToLeftBar}) {
            ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            ::UpdateWindow(bar);
        }
        MessagePump::PumpPending();
    }

    // Pairs of windows, left to right then right to left: the tabs, the strip and its buttons.
    std::vector<std::pair<HWND, HWND>> Counterparts() const
    {
        std::vector<std::pair<HWND, HWND>> pairs;
        for (WORD id : kTabIds)
            pairs.emplace_back(ChildWithId(leftToRightBar, id), ChildWithId(rightToLeftBar, id));
        const HWND ltrStrip = StripOf(leftToRightBar);
        const HWND rtlStrip = StripOf(rightToLeftBar);
        pairs.emplace_back(ltrStrip, rtlStrip);
        for (const int id : kButtonIds)
            pairs.emplace_back(ChildWithId(ltrStrip, id), ChildWithId(rtlStrip, id));
        return pairs;
    }

    // Every window's place in the mirrored bar is the mirror of its left-to-right one.
    void ExpectMirroredPlaces() const
    {
        RECT ltrBar = {};
        RECT rtlBar = {};
        ::GetClientRect(leftToRightBar, &ltrBar);
        ::GetClientRect(rightToLeftBar, &rtlBar);
        ASSERT_TRUE(::EqualRect(&ltrBar, &rtlBar));
        for (const auto& pair : Counterparts()) {
            const RECT ltr = SeenInBar(pair.first, leftToRightBar);
            const RECT rtl = SeenInBar(pair.second, rightToLeftBar);
            SCOPED_TRACE("control " + std::to_string(::GetDlgCtrlID(pair.first)) + " left to right at " + Describe(ltr));
            const RECT mirrored = {ltrBar.right - ltr.right, ltr.top, ltrBar.right - ltr.left, ltr.bottom};
            EXPECT_TRUE(::EqualRect(&rtl, &mirrored)) << Describe(rtl) << " instead of " << Describe(mirrored);
            EXPECT_EQ(::IsWindowVisible(pair.first), ::IsWindowVisible(pair.second));
        }
        // Read as the user sees it: close outermost at the left, the tabs at the right edge.
        const HWND strip = StripOf(rightToLeftBar);
        const RECT close = SeenInBar(ChildWithId(strip, 5051), rightToLeftBar);
        for (const int id : kButtonIds)
            EXPECT_LE(close.left, SeenInBar(ChildWithId(strip, id), rightToLeftBar).left);
        const RECT myDevice = SeenInBar(ChildWithId(rightToLeftBar, 5000), rightToLeftBar);
        const RECT gearloft = SeenInBar(ChildWithId(rightToLeftBar, 5001), rightToLeftBar);
        EXPECT_GT(myDevice.left, gearloft.left);
        EXPECT_GT(gearloft.left, SeenInBar(strip, rightToLeftBar).right);
    }

    // Outside the controls and the title the bar is the mirror image (background, part area,
    // separators); each control's pixels and the title's are the left-to-right ones unflipped, at their
    // mirrored places.
    void ExpectMirroredPixels() const
    {
        const WindowCapture ltr(leftToRightBar);
        const WindowCapture rtl(rightToLeftBar);
        ASSERT_TRUE(ltr.Valid());
        ASSERT_TRUE(rtl.Valid());
        ASSERT_EQ(ltr.Width(), rtl.Width());
        ASSERT_EQ(ltr.Height(), rtl.Height());
        const int width = ltr.Width();
        std::vector<char> compared(static_cast<size_t>(width) * rtl.Height(), 0);

        int controlDifferences = 0;
        for (const auto& pair : Counterparts()) {
            if (!::IsWindowVisible(pair.second) || ::GetDlgCtrlID(pair.second) == 0)
                continue; // the strip's own pixels are background and separators: mirrored below
            const RECT from = SeenInBar(pair.first, leftToRightBar);
            const RECT to = SeenInBar(pair.second, rightToLeftBar);
            for (int y = std::max(0L, to.top); y < std::min<LONG>(to.bottom, rtl.Height()); ++y)
                for (int x = std::max(0L, to.left); x < std::min<LONG>(to.right, width); ++x) {
                    controlDifferences += rtl.Pixel(x, y) != ltr.Pixel(x - to.left + from.left, y) ? 1 : 0;
                    compared[static_cast<size_t>(y) * width + x] = 1;
                }
        }
        EXPECT_EQ(controlDifferences, 0) << "a control's pixels are not its left-to-right ones";

        // The title: the columns between the tabs and the strip where anything but background shows.
        const auto titleColumns = [](const WindowCapture& shot, int from, int to, int& first, int& last) {
            first = -1;
            last = -1;
            for (int x = from; x < to; ++x)
                for (int y = 0; y < shot.Height(); ++y)
                    if (shot.Pixel(x, y) != kBackground) {
                        first = first < 0 ? x : first;
                        last = x;
                        break;
                    }
        };
        const HWND ltrStrip = StripOf(leftToRightBar);
        const HWND rtlStrip = StripOf(rightToLeftBar);
        int ltrFirst = 0;
        int ltrLast = 0;
        int rtlFirst = 0;
        int rtlLast = 0;
        titleColumns(ltr, SeenInBar(ChildWithId(leftToRightBar, 5001), leftToRightBar).right,
                     SeenInBar(ltrStrip, leftToRightBar).left, ltrFirst, ltrLast);
        titleColumns(rtl, SeenInBar(rtlStrip, rightToLeftBar).right,
                     SeenInBar(ChildWithId(rightToLeftBar, 5001), rightToLeftBar).left, rtlFirst, rtlLast);
        ASSERT_GE(ltrFirst, 0) << "no title drawn left to right";
        ASSERT_GE(rtlFirst, 0) << "no title drawn right to left";
        EXPECT_EQ(ltrLast - ltrFirst, rtlLast - rtlFirst);
        // Centred in the mirrored band: as wide as the bar, its start as far left of 0 as the measured box's
        // is right of it, so the text moves by twice that offset (none for a box measured at 0).
        const float offset = MeasuredTitleX(host.GdiplusFontsAnswered().front());
        EXPECT_NEAR(rtlFirst - ltrFirst, -2.0f * offset, 1.0f);
        int titleDifferences = 0;
        for (int y = 0; y < rtl.Height(); ++y)
            for (int x = rtlFirst; x <= rtlLast; ++x) {
                titleDifferences += rtl.Pixel(x, y) != ltr.Pixel(x - rtlFirst + ltrFirst, y) ? 1 : 0;
                compared[static_cast<size_t>(y) * width + x] = 1;
            }
        EXPECT_EQ(titleDifferences, 0) << "the title is not the left-to-right one, unflipped";

        int mirrorDifferences = 0;
        int mirrored = 0;
        for (int y = 0; y < rtl.Height(); ++y)
            for (int x = 0; x < width; ++x) {
                const int across = width - 1 - x; // where the left-to-right bar has this pixel's mirror image
                if (compared[static_cast<size_t>(y) * width + x] || (across >= ltrFirst && across <= ltrLast))
                    continue;
                ++mirrored;
                mirrorDifferences += rtl.Pixel(x, y) != ltr.Pixel(width - 1 - x, y) ? 1 : 0;
            }
        EXPECT_GT(mirrored, width * rtl.Height() / 2);
        EXPECT_EQ(mirrorDifferences, 0) << "the bar outside its controls and title is not the mirror image";
        // The separators are there, mirrored with the rest: the left pen's colour right of the other's.
        const RECT stripPlace = SeenInBar(rtlStrip, rightToLeftBar);
        int redColumn = -1;
        int greenColumn = -1;
        for (int x = stripPlace.left; x < stripPlace.right; ++x) {
            const COLORREF pixel = rtl.Pixel(x, (stripPlace.top + stripPlace.bottom) / 2);
            redColumn = pixel == RGB(0xFF, 0, 0) ? x : redColumn;
            greenColumn = pixel == RGB(0, 0xFF, 0) ? x : greenColumn;
        }
        EXPECT_GE(greenColumn, 0);
        EXPECT_GT(redColumn, greenColumn);
        if (HasFailure()) {
            ltr.SavePng(WindowCapture::DiagnosticPath(L"left-to-right"));
            rtl.SavePng(WindowCapture::DiagnosticPath(L"right-to-left"));
        }
    }

    LoadedModule rightToLeftModule; // libTitle.dll itself makes the bar under test
    std::unique_ptr<LoadedModule> leftToRightModule;
    testsupport::ButtonImages images;
    RecordingHost host;
    TestWindow leftToRightParent{TestWindow::Options{1200, 200, false, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, nullptr,
                                                     RGB(0x20, 0x40, 0x60), 20, 20}};
    TestWindow rightToLeftParent{TestWindow::Options{1200, 200, false, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, nullptr,
                                                     RGB(0x20, 0x40, 0x60), 20, 330}};
    ModuleSendFunction leftToRightHandler = nullptr;
    HWND leftToRightBar = nullptr;
    HWND rightToLeftBar = nullptr;
    int barHeight = kDesignBarHeight;
};

} // namespace

TEST_P(RightToLeftBarTest, ChildrenInheritTheMirroredLayout)
{
    EXPECT_EQ(0, ::GetWindowLongW(leftToRightBar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    EXPECT_NE(0, ::GetWindowLongW(rightToLeftBar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    for (const auto& pair : Counterparts()) {
        ASSERT_NE(pair.first, nullptr);
        ASSERT_NE(pair.second, nullptr);
        EXPECT_EQ(0, ::GetWindowLongW(pair.first, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
        EXPECT_NE(0, ::GetWindowLongW(pair.second, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    }
}

TEST_P(RightToLeftBarTest, EveryPlaceIsTheMirrorOfTheLeftToRightOne)
{
    ExpectMirroredPlaces();
}

// Outside the controls and the title the bar is the mirror image (background, part area, separators);
// each control's pixels and the title's are the left-to-right ones unflipped, at their mirrored places.
TEST_P(RightToLeftBarTest, PixelsMirrorButIconsLabelsAndTitleKeepTheirOrientation)
{
    ExpectMirroredPixels();
}

// After a change of scale (both modules told, both bars sized anew) the bar is still the mirror.
TEST_P(RightToLeftBarTest, AfterAScaleChangeTheBarIsStillTheMirror)
{
    const float next = GetParam() == 2.0f ? 1.0f : 2.0f;
    host.SetDpiScale(next);
    const RECT place = {0, 0, kBarWidth, WTL::DpiScale(next).Scaled(kDesignBarHeight)};
    for (ModuleSendFunction handler : {leftToRightHandler, host.Handler()}) {
        ModuleCommand record;
        std::memset(&record, 0, sizeof(record));
        record.command = LIBTITLE_COMMAND_DPI_CHANGED;
        record.data = const_cast<RECT*>(&place);
        handler(&record);
        ASSERT_EQ(record.value, 1);
        int32_t width = kBarWidth;
        std::memset(&record, 0, sizeof(record));
        record.command = LIBTITLE_COMMAND_CHANGE_SIZE;
        record.data = &width;
        handler(&record);
    }
    Paint();
    ExpectMirroredPlaces();
    ExpectMirroredPixels();
}

// The bar's and the strip's own paint leave their children out also when mirrored: repainting either
// alone changes no pixel of a tab or caption button.
TEST_P(RightToLeftBarTest, RepaintingTheBarOrTheStripAloneLeavesTheirChildren)
{
    const WindowCapture before(rightToLeftBar);
    ASSERT_TRUE(before.Valid());
    for (HWND window : {rightToLeftBar, StripOf(rightToLeftBar)}) {
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
        MessagePump::PumpPending();
        const WindowCapture after(rightToLeftBar);
        EXPECT_EQ(WindowCapture::DifferentPixels(before, after), 0);
        if (HasFailure())
            after.SavePng(WindowCapture::DiagnosticPath(L"after"));
    }
}

// Left to right the menu's top-left corner is at the settings button's bottom-right; right to left its
// top-right corner is at the button's bottom-left, and the menu is laid out right to left.
TEST_P(RightToLeftBarTest, TheSettingsMenuOpensMirrored)
{
    struct Case {
        const char* name;
        HWND bar;
        bool rightToLeft;
    };
    const Case cases[] = {{"left to right", leftToRightBar, false}, {"right to left", rightToLeftBar, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND strip = StripOf(c.bar);
        RECT button = {};
        ::GetWindowRect(ChildWithId(strip, kSettingsId), &button);
        MenuDriver driver(strip, MenuDriver::Dismiss());
        ::SendMessageW(strip, WM_COMMAND, kSettingsId, 0);
        ASSERT_TRUE(driver.Idled());
        const RECT menu = driver.MenuWindowRect();
        EXPECT_EQ(menu.top, button.bottom);
        if (c.rightToLeft)
            EXPECT_EQ(menu.right, button.left) << Describe(menu) << " for the button at " << Describe(button);
        else
            EXPECT_EQ(menu.left, button.right) << Describe(menu) << " for the button at " << Describe(button);
        EXPECT_EQ(c.rightToLeft, (driver.MenuWindowExStyle() & WS_EX_LAYOUTRTL) != 0);
    }
}

TEST_P(RightToLeftBarTest, PressDragsAndDoubleClickTogglesInTheMirroredBar)
{
    rightToLeftParent.Record(WM_NCLBUTTONDOWN, true); // answered here: no move loop
    // A point of the free caption area, as the user sees it: just left of the tabs.
    const RECT gearloft = SeenInBar(ChildWithId(rightToLeftBar, 5001), rightToLeftBar);
    POINT point = {gearloft.left - 20, 5};
    RECT barOnScreen = {};
    ::GetWindowRect(rightToLeftBar, &barOnScreen);
    POINT onScreen = {barOnScreen.left + point.x, barOnScreen.top + point.y};
    ::ScreenToClient(rightToLeftBar, &onScreen);
    ASSERT_EQ(::ChildWindowFromPointEx(rightToLeftBar, onScreen, CWP_SKIPINVISIBLE), rightToLeftBar);
    ::SendMessageW(rightToLeftBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onScreen.x, onScreen.y));
    MessagePump::PumpPending();
    const auto drags = rightToLeftParent.Recorded(WM_NCLBUTTONDOWN);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].wParam, static_cast<WPARAM>(HTCAPTION));

    host.ClearReceived();
    const HWND strip = StripOf(rightToLeftBar);
    const RECT maxPlace = SeenInBar(ChildWithId(strip, kMaxId), rightToLeftBar);
    ::SendMessageW(rightToLeftBar, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(onScreen.x, onScreen.y));
    MessagePump::PumpPending();
    EXPECT_EQ(host.Count("LIBTITLE_COMMAND_PRESS_MAX_OR_RESET"), 1);
    EXPECT_TRUE(::IsWindowVisible(ChildWithId(strip, kResetId)));
    EXPECT_FALSE(::IsWindowVisible(ChildWithId(strip, kMaxId)));
    const RECT resetPlace = SeenInBar(ChildWithId(strip, kResetId), rightToLeftBar);
    EXPECT_EQ(resetPlace.left, maxPlace.left) << "restore takes the maximise button's mirrored place";
}

// A right-click on the free caption area opens the window's system menu mirrored, as a mirrored caption
// does: its top-right corner at the click; left to right its top-left corner.
TEST_P(RightToLeftBarTest, TheSystemMenuOpensMirroredAtTheClick)
{
    struct Case {
        const char* name;
        HWND bar;
        TestWindow& top;
        bool rightToLeft;
    };
    const Case cases[] = {{"left to right", leftToRightBar, leftToRightParent, false},
                          {"right to left", rightToLeftBar, rightToLeftParent, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.top.Record(WM_SYSCOMMAND, true);
        // Between the tabs and the strip, as the user sees it.
        RECT barOnScreen = {};
        ::GetWindowRect(c.bar, &barOnScreen);
        const RECT gearloft = SeenInBar(ChildWithId(c.bar, 5001), c.bar);
        const RECT strip = SeenInBar(StripOf(c.bar), c.bar);
        const int seenX = c.rightToLeft ? (strip.right + gearloft.left) / 2 : (gearloft.right + strip.left) / 2;
        POINT click = {barOnScreen.left + seenX, barOnScreen.top + 3};
        POINT inBar = click;
        ::ScreenToClient(c.bar, &inBar);
        ASSERT_EQ(::ChildWindowFromPointEx(c.bar, inBar, CWP_SKIPINVISIBLE), c.bar);
        MenuDriver driver(c.top, MenuDriver::Dismiss());
        ::SendMessageW(c.bar, WM_RBUTTONUP, 0, MAKELPARAM(inBar.x, inBar.y));
        MessagePump::PumpPending();
        ASSERT_TRUE(driver.Idled());
        const RECT menu = driver.MenuWindowRect();
        EXPECT_EQ(menu.top, click.y);
        EXPECT_EQ(c.rightToLeft ? menu.right : menu.left, click.x) << Describe(menu);
        EXPECT_EQ(c.rightToLeft, (driver.MenuWindowExStyle() & WS_EX_LAYOUTRTL) != 0);
    }
}

INPUT MouseAt(POINT at, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = at.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = at.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

POINT g_dragEnd = {};
HHOOK g_moveHook = nullptr;

// Once the window system's move loop has begun (WM_ENTERSIZEMOVE to the moving window), the mouse moves
// on and lets go; the loop reads both.
LRESULT CALLBACK FinishDragWhenMoving(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent && sent->message == WM_ENTERSIZEMOVE) {
        INPUT inputs[] = {MouseAt(g_dragEnd, 0), MouseAt(g_dragEnd, MOUSEEVENTF_LEFTUP)};
        ::SendInput(2, inputs, sizeof(INPUT));
    }
    return ::CallNextHookEx(g_moveHook, code, wParam, lParam);
}

// Ends a move loop that never saw its button go up, so that the test cannot hang in it.
void CALLBACK EndStuckMoveLoop(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    INPUT escape[2] = {};
    escape[0].type = escape[1].type = INPUT_KEYBOARD;
    escape[0].ki.wVk = escape[1].ki.wVk = VK_ESCAPE;
    escape[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, escape, sizeof(INPUT));
}

// A real drag with the mouse on the free caption area moves the top-level window by the mouse's way, in
// either direction.
TEST_P(RightToLeftBarTest, ARealDragMovesTheWindowByTheMousesWay)
{
    struct Case {
        const char* name;
        HWND bar;
        TestWindow& top;
    };
    const Case cases[] = {{"left to right", leftToRightBar, leftToRightParent},
                          {"right to left", rightToLeftBar, rightToLeftParent}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT barOnScreen = {};
        ::GetWindowRect(c.bar, &barOnScreen);
        const RECT gearloft = SeenInBar(ChildWithId(c.bar, 5001), c.bar);
        const RECT strip = SeenInBar(StripOf(c.bar), c.bar);
        const bool rightToLeft = gearloft.left > strip.left;
        const int seenX = rightToLeft ? (strip.right + gearloft.left) / 2 : (gearloft.right + strip.left) / 2;
        const POINT from = {barOnScreen.left + seenX, barOnScreen.top + 3};
        const POINT to = {from.x + 40, from.y + 25};
        RECT before = {};
        ::GetWindowRect(c.top, &before);
        g_dragEnd = to;
        g_moveHook = ::SetWindowsHookExW(WH_CALLWNDPROC, FinishDragWhenMoving, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(g_moveHook, nullptr);
        const UINT_PTR watchdog = ::SetTimer(nullptr, 0, 5000, EndStuckMoveLoop);
        INPUT inputs[] = {MouseAt(from, 0), MouseAt(from, MOUSEEVENTF_LEFTDOWN)};
        ASSERT_EQ(::SendInput(2, inputs, sizeof(INPUT)), 2u);
        RECT now = before;
        MessagePump::PumpUntil([&] { return ::GetWindowRect(c.top, &now) && now.top != before.top; }, 5000);
        MessagePump::PumpPending();
        ::KillTimer(nullptr, watchdog);
        ::UnhookWindowsHookEx(g_moveHook);
        g_moveHook = nullptr;
        RECT after = {};
        ::GetWindowRect(c.top, &after);
        EXPECT_EQ(after.left - before.left, 40);
        EXPECT_EQ(after.top - before.top, 25);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, RightToLeftBarTest, ::testing::Values(1.0f, 1.5f, 2.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "Scale" + std::to_string(static_cast<int>(info.param * 100.0f));
                         });

namespace {

// A Hebrew title: alef then vav in memory; read right to left, alef is the right one of the two.
class HebrewTitleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(module.IsLoaded());
        UseColours();
        images.AddAll(host.Images(), kImageSize, kImageSize);
        // A face with Hebrew letters (Wine's Tahoma has none, and GDI+ substitutes no other).
        host.SetAnswer(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, [this](ModuleCommand& record) {
            record.data = host.MakeGdiplusFont(L"DejaVu Sans", 32.0f, Gdiplus::FontStyleRegular);
        });
        MirrorParent(parent);
        parent.Show();
        host.Register(module);
    }
    void TearDown() override { BASUserDefaults::SetSettingsFile(nullptr); }

    LoadedModule module;
    testsupport::ButtonImages images;
    RecordingHost host;
    TestWindow parent{TestWindow::Options{1200, 200}};
};

} // namespace

TEST_F(HebrewTitleTest, ReadsRightToLeft)
{
    const wchar_t alefVav[] = L"\u05D0\u05D5";
    const HWND bar = host.CreateTitlebar(parent, RECT{0, 0, kBarWidth, 60}, alefVav);
    ASSERT_NE(bar, parent.Handle());
    host.ChangeSize(kBarWidth);
    ::UpdateWindow(bar);
    MessagePump::PumpPending();
    const WindowCapture shot(bar);
    ASSERT_TRUE(shot.Valid());
    // Runs of columns with title ink in the middle of the bar, from the left.
    std::vector<std::pair<int, int>> runs;
    for (int x = 300; x < kBarWidth - 300; ++x) {
        bool ink = false;
        for (int y = 0; y < shot.Height() && !ink; ++y)
            ink = shot.Pixel(x, y) == kTitle;
        if (!ink)
            continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    ASSERT_EQ(runs.size(), 2u) << "two letters, apart";
    const int leftWidth = runs[0].second - runs[0].first;
    const int rightWidth = runs[1].second - runs[1].first;
    EXPECT_GT(rightWidth, 2 * leftWidth) << "the wide alef reads first, at the right; the narrow vav left of it";
    if (HasFailure())
        shot.SavePng(WindowCapture::DiagnosticPath());
}

namespace {

// "New document — libTitle version 2": Hebrew phrases around a Latin word and a number.
const wchar_t kMixedTitle[] = L"\u05de\u05e1\u05de\u05da \u05d7\u05d3\u05e9 \u2014 libTitle \u05d2\u05e8\u05e1\u05d4 2";
// The same title's runs in the order a reader meets them from the right edge, each drawn on its own:
// a run of one direction shows the same whatever the paragraph's direction.
const wchar_t* const kRunsFromTheRight[] = {L"\u05de\u05e1\u05de\u05da \u05d7\u05d3\u05e9", L" \u2014 ", L"libTitle",
                                            L" ", L"\u05d2\u05e8\u05e1\u05d4", L" ", L"2"};

// The pixels of `shot` in columns [left, right) that are neither of the two backgrounds, as a mask
// cropped to their bounding box.
struct InkMask {
    int width = 0;
    int height = 0;
    std::vector<bool> ink;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x]; }
};

InkMask MaskOf(const WindowCapture& shot, int left, int right, COLORREF background, COLORREF part)
{
    int top = INT_MAX, bottom = -1, first = INT_MAX, last = -1;
    const auto isInk = [&](int x, int y) {
        const COLORREF pixel = shot.Pixel(x, y);
        return pixel != background && pixel != part;
    };
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = left; x < right; ++x)
            if (isInk(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                first = std::min(first, x);
                last = std::max(last, x);
            }
    InkMask mask;
    if (last < 0)
        return mask;
    mask.width = last - first + 1;
    mask.height = bottom - top + 1;
    mask.ink.resize(static_cast<size_t>(mask.width) * mask.height);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            mask.ink[y * mask.width + x] = isInk(first + x, top + y);
    return mask;
}

// The correctly ordered title drawn run by run from the right edge of a surface, in the font the host
// gave (as GDI renders it), title colour on the bar's background.
WindowCapture ReferenceRendering(Gdiplus::Font* font, int width, int height)
{
    WTL::CClientDC screen(nullptr);
    WTL::UniqueMemoryDc dc(::CreateCompatibleDC(screen));
    WTL::CBitmap bitmap(::CreateCompatibleBitmap(screen, width, height));
    WTL::SelectObjectGuard selectBitmap(dc.get(), bitmap.get());
    LOGFONTW logFont = {};
    {
        Gdiplus::Graphics graphics(dc.get());
        font->GetLogFontW(&graphics, &logFont);
    }
    logFont.lfQuality = ANTIALIASED_QUALITY;
    WTL::CFont gdiFont(::CreateFontIndirectW(&logFont));
    WTL::SelectObjectGuard selectFont(dc.get(), gdiFont.get());
    WTL::CBrush background(::CreateSolidBrush(kBackground));
    const RECT all = {0, 0, width, height};
    ::FillRect(dc.get(), &all, background);
    ::SetBkMode(dc.get(), TRANSPARENT);
    ::SetTextColor(dc.get(), kTitle);
    int x = width - 4;
    for (const wchar_t* run : kRunsFromTheRight) {
        SIZE size = {};
        ::GetTextExtentPoint32W(dc.get(), run, static_cast<int>(wcslen(run)), &size);
        x -= size.cx;
        ::ExtTextOutW(dc.get(), x, 4, 0, nullptr, run, static_cast<UINT>(wcslen(run)), nullptr);
    }
    return WindowCapture::FromDc(dc.get(), all);
}

class HebrewMixedTitleTest : public HebrewTitleTest, public ::testing::WithParamInterface<float> {};

} // namespace

// A Hebrew title with a Latin word reads in the right order: its phrases from the right as a Hebrew
// reader meets them, pixel for pixel the correctly ordered string's reference rendering.
TEST_P(HebrewMixedTitleTest, AMixedTitleReadsInItsOrderFromTheRight)
{
    const float scale = GetParam();
    const WTL::DpiScale dpi(scale);
    // Small enough to show whole between the strip and the tab at every scale.
    Gdiplus::Font* font = host.MakeGdiplusFont(L"DejaVu Sans", 10.0f * scale, Gdiplus::FontStyleRegular);
    host.SetAnswer(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, [font](ModuleCommand& record) { record.data = font; });
    host.SetDpiScale(scale);
    constexpr int kWidth = 1200;
    const HWND bar = host.CreateTitlebar(parent, RECT{0, 0, kWidth, dpi.Scaled(40.0f)}, kMixedTitle);
    ASSERT_NE(bar, parent.Handle());
    host.ChangeSize(kWidth);
    ::UpdateWindow(bar);
    MessagePump::PumpPending();
    const WindowCapture shot(bar);
    ASSERT_TRUE(shot.Valid());
    // Between the strip (left in the mirrored bar) and the tabs (right), as the user sees them.
    RECT barRect = {};
    ::GetWindowRect(bar, &barRect);
    int freeLeft = 0;
    int freeRight = kWidth;
    for (HWND child = ::GetWindow(bar, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect = {};
        ::GetWindowRect(child, &rect);
        if (::GetDlgCtrlID(child) == 0)
            freeLeft = rect.right - barRect.left;
        else if (::IsWindowVisible(child))
            freeRight = std::min<int>(freeRight, rect.left - barRect.left);
    }
    ASSERT_LT(freeLeft, freeRight);
    const InkMask drawn = MaskOf(shot, freeLeft, freeRight, kBackground, testsupport::kTestPart);
    const WindowCapture reference = ReferenceRendering(font, 900, dpi.Scaled(60.0f));
    const InkMask expected = MaskOf(reference, 0, reference.Width(), kBackground, kBackground);
    ASSERT_GT(expected.width, 100);
    EXPECT_EQ(drawn.width, expected.width);
    EXPECT_EQ(drawn.height, expected.height);
    int differing = 0;
    int ink = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            ink += expected.At(x, y) ? 1 : 0;
            differing += expected.At(x, y) != drawn.At(x, y) ? 1 : 0;
        }
    EXPECT_LE(differing, ink / 50) << "of " << ink << " ink pixels";
    if (HasFailure()) {
        shot.SavePng(WindowCapture::DiagnosticPath(L"drawn"));
        reference.SavePng(WindowCapture::DiagnosticPath(L"reference"));
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, HebrewMixedTitleTest, ::testing::Values(1.0f, 1.5f, 2.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "Scale" + std::to_string(static_cast<int>(info.param * 100.0f));
                         });
