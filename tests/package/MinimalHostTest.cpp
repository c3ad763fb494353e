// examples/minimal-host built against the installed package (by the fixture
// Package.InstallZipAndBuildTheMinimalHost) and run headless: its window shows the module's bar.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <memory>

#include "HostProcess.h"
#include "RunningHost.h"

namespace {

// libBasic's default colours (the example has no settings file) and the example's button images.
const COLORREF kBarBackground = RGB(0x2B, 0x2F, 0x36);
const COLORREF kPart = RGB(0x2F, 0x80, 0xED);
const COLORREF kSelectedTab = RGB(0x3C, 0x42, 0x4C);
const COLORREF kButtonImage = RGB(0xE0, 0xA0, 0x30);
constexpr int kBarHeight = 40;     // at the example's scale 1.0
constexpr int kStripRightGap = 10; // between the strip's last button and the bar's right end
constexpr int kFirstTabX = 10;

COLORREF PixelAt(Gdiplus::Bitmap& bitmap, int x, int y)
{
    Gdiplus::Color colour;
    bitmap.GetPixel(x, y, &colour);
    return RGB(colour.GetR(), colour.GetG(), colour.GetB());
}

// Smallest rectangle (inclusive) of the pixels of `colour` in the rows above `rows`; left > right when none.
RECT Extent(Gdiplus::Bitmap& bitmap, COLORREF colour, int rows)
{
    RECT box = {LONG_MAX, LONG_MAX, -1, -1};
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < static_cast<int>(bitmap.GetWidth()); ++x) {
            if (PixelAt(bitmap, x, y) != colour)
                continue;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x);
            box.bottom = std::max<LONG>(box.bottom, y);
        }
    }
    return box;
}

TEST(MinimalHost, TheBarIsThereWithTheStripAtTheRightEndAndTheTabsAtTheBottom)
{
    const std::wstring folder = HostProcess::ExeFolder() + L"\\..\\package-test\\example";
    const std::wstring exe = folder + L"\\minimal-host.exe";
    ASSERT_TRUE(HostProcess::FileExists(exe)) << "built by Package.InstallZipAndBuildTheMinimalHost";
    const std::wstring shot = HostProcess::MakeTempFolder(L"minimal") + L"\\shot.bmp";
    // A document's title set after the create, and Alt+Space pressed before the screenshot.
    const HostProcessResult run = HostProcess::Run(
        exe, {L"--title", L"Report.txt", L"--alt-space", L"--screenshot", shot}, folder);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.finished) << run.output;
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_NE(run.output.find("title taken"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("window menu open"), std::string::npos) << run.output;

    auto bitmap = std::make_unique<Gdiplus::Bitmap>(shot.c_str());
    ASSERT_EQ(bitmap->GetLastStatus(), Gdiplus::Ok);
    const int width = static_cast<int>(bitmap->GetWidth());
    ASSERT_GT(width, 400);
    ASSERT_GT(static_cast<int>(bitmap->GetHeight()), kBarHeight);
    // The bar spans the client width, kBarHeight rows high, with the part area at the top left.
    EXPECT_EQ(PixelAt(*bitmap, width - 1, 1), kBarBackground);
    EXPECT_EQ(PixelAt(*bitmap, width - 1, kBarHeight - 1), kBarBackground);
    EXPECT_NE(PixelAt(*bitmap, width - 1, kBarHeight), kBarBackground);
    EXPECT_EQ(PixelAt(*bitmap, 1, 1), kPart);

    // The strip was moved to the right end by the size change: its last button ends kStripRightGap short.
    const RECT buttons = Extent(*bitmap, kButtonImage, kBarHeight + 1);
    ASSERT_LE(buttons.left, buttons.right) << "no caption button drawn";
    EXPECT_EQ(buttons.right + 1, width - kStripRightGap);
    EXPECT_GT(buttons.left, width / 2);
    EXPECT_LT(buttons.bottom, kBarHeight);

    // The selected tab ("My Device") at the left, reaching the bar's bottom row.
    const RECT tab = Extent(*bitmap, kSelectedTab, kBarHeight + 1);
    ASSERT_LE(tab.left, tab.right) << "no selected tab drawn";
    EXPECT_EQ(tab.left, kFirstTabX);
    EXPECT_EQ(tab.bottom, kBarHeight - 1);
    EXPECT_LT(tab.right, width / 2);
    bitmap.reset();
    ::DeleteFileW(shot.c_str());
}

// The example binds F6 to LIBTITLE_COMMAND_FOCUS in its message loop, as the guide recommends.
TEST(MinimalHost, F6TakesTheKeyboardIntoTheBarAndBackOut)
{
    const std::wstring folder = HostProcess::ExeFolder() + L"\\..\\package-test\\example";
    const std::wstring exe = folder + L"\\minimal-host.exe";
    ASSERT_TRUE(HostProcess::FileExists(exe)) << "built by Package.InstallZipAndBuildTheMinimalHost";
    RunningHost host(exe, {}, folder);
    ASSERT_TRUE(host.Started());
    const HWND main = host.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    ::SetForegroundWindow(main);
    ASSERT_EQ(0, host.WaitForFocus(main, 0)) << "the window has the keyboard first";
    RunningHost::Press(VK_F6);
    EXPECT_EQ(5000, host.WaitForFocus(main, 5000)) << "on the selected tab";
    RunningHost::Press(VK_TAB, true);
    EXPECT_EQ(5051, host.WaitForFocus(main, 5051)) << "round to close";
    RunningHost::Press(VK_F6);
    EXPECT_EQ(0, host.WaitForFocus(main, 0)) << "back to the window";
    RunningHost::Press(VK_F6);
    RunningHost::Press(VK_TAB, true);
    ASSERT_EQ(5051, host.WaitForFocus(main, 5051));
    RunningHost::Press(VK_RETURN); // close, from the keyboard
    DWORD exitCode = 99;
    EXPECT_TRUE(host.WaitForExit(exitCode));
    EXPECT_EQ(0u, exitCode);
}

} // namespace
