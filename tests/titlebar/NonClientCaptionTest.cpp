// LIBTITLE_OPTION_CAPTION_HIT_TEST through the real DLL, at 100, 150 and 200 % and in both reading
// directions: the top-level window's WM_NCHITTEST answers HTMINBUTTON, HTMAXBUTTON and HTCLOSE over the
// caption buttons and HTCAPTION over the free bar, the bar's windows let the point through to it, and a
// maximised window's Close reaches the bar's corner. Real mouse input then arrives as non-client messages:
// the buttons still show their hover and pressed looks and act on a click, the double-click toggles and
// the right-click opens the window menu.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "libTitle/libTitle.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/RealMouse.h"
#include "tests/support/TitlebarFixture.h"
#include "tests/support/WindowCapture.h"
#include "winframe/DpiScale.h"

namespace {

using testsupport::MessagePump;
using testsupport::RealMouse;
using testsupport::WindowCapture;

constexpr int kMin = LIBTITLE_ID_BUTTON_MIN;
constexpr int kClose = LIBTITLE_ID_BUTTON_CLOSE;
constexpr int kSetting = LIBTITLE_ID_BUTTON_SETTING;
constexpr int kHome = LIBTITLE_ID_BUTTON_HOME;
constexpr int kHelp = LIBTITLE_ID_BUTTON_HELP;
constexpr int kMax = LIBTITLE_ID_BUTTON_MAX;
constexpr int kRestore = LIBTITLE_ID_BUTTON_RESTORE;
constexpr int kImageSize = 24;
const Gdiplus::Color kNormalInk(255, 0x10, 0x30, 0xC0);
const Gdiplus::Color kPressedInk(255, 0xC0, 0x20, 0x20);

struct Param {
    float scale;
    bool rightToLeft;
};

std::string NameOf(const ::testing::TestParamInfo<Param>& info)
{
    return std::string(info.param.rightToLeft ? "RightToLeft" : "LeftToRight") +
           std::to_string(static_cast<int>(info.param.scale * 100.0f + 0.5f));
}

POINT Centre(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

RECT OnScreen(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect;
}

class NonClientCaptionTest : public TitlebarFixture, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override
    {
        TitlebarFixture::SetUp();
        // Each image opaque on its left half: the ink shows which image is drawn, the other half the
        // background, lightened under the mouse.
        for (const std::string& key : testsupport::ButtonImages::Keys()) {
            const bool pressed = key.find("pressed") != std::string::npos;
            auto bitmap = std::make_unique<Gdiplus::Bitmap>(kImageSize, kImageSize, PixelFormat32bppARGB);
            Gdiplus::Graphics graphics(bitmap.get());
            graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
            Gdiplus::SolidBrush ink(pressed ? kPressedInk : kNormalInk);
            graphics.FillRectangle(&ink, 0, 0, kImageSize / 2, kImageSize);
            host.Images()[key] = bitmap.get();
            m_bitmaps.push_back(std::move(bitmap));
        }
        host.SetDpiScale(GetParam().scale);
        host.SendOptions(LIBTITLE_OPTION_CAPTION_HIT_TEST | LIBTITLE_OPTION_WINDOW_MENU);
        if (GetParam().rightToLeft)
            ::SetWindowLongW(parent, GWL_EXSTYLE, ::GetWindowLongW(parent, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
        ::SetCursorPos(1270, 1010); // away from the bar
        ShowParent();
        bar = CreateBar(kBarWidth, WTL::DpiScale(GetParam().scale).Scaled(kBarHeight));
        ASSERT_NE(bar, nullptr);
        Resize();
        strip = ChildWithId(bar, 0);
        ASSERT_NE(strip, nullptr);
    }

    void Resize()
    {
        MessagePump::PumpPending();
        RECT client = {};
        ::GetClientRect(parent, &client);
        host.ChangeSize(client.right);
        ::RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        MessagePump::PumpPending();
    }

    HWND Button(int id) const { return ChildWithId(strip, id); }
    POINT ButtonCentre(int id) const { return Centre(OnScreen(Button(id))); }

    LRESULT HitTest(POINT screen) const { return ::SendMessageW(parent, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)); }

    // The bar's free caption: its centre, where the title is drawn.
    POINT FreeCaption() const { return Centre(OnScreen(bar)); }

    // The bar's top pixel at its outer end, where Close is: the right end, or the left right to left.
    POINT OuterCorner() const
    {
        const RECT rect = OnScreen(bar);
        return POINT{GetParam().rightToLeft ? rect.left : rect.right - 1, rect.top};
    }

    // A pixel of `id`'s ink half and one of its background half, as the user sees the button.
    COLORREF InkPixel(int id) const { return Pixel(id, kImageSize / 4); }
    COLORREF BackgroundPixel(int id) const { return Pixel(id, kImageSize * 3 / 4); }
    COLORREF Pixel(int id, int designX) const
    {
        const HWND button = Button(id);
        ::RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const WindowCapture shot(button);
        const WTL::DpiScale scale(GetParam().scale);
        const int x = scale.Scaled(designX);
        // A mirrored window's capture runs as the user sees it; its glyphs are drawn unmirrored.
        return shot.Pixel(x, shot.Height() / 2);
    }

    HWND bar = nullptr;
    HWND strip = nullptr;
    std::vector<std::unique_ptr<Gdiplus::Bitmap>> m_bitmaps;
};

COLORREF Ink(const Gdiplus::Color& color) { return RGB(color.GetR(), color.GetG(), color.GetB()); }

} // namespace

TEST_P(NonClientCaptionTest, TheTopLevelWindowAnswersTheCaptionAndItsButtons)
{
    struct Case {
        const char* part;
        POINT point;
        LRESULT hit;
        HWND under; // what the system's walk from the topmost window finds there
    };
    const RECT home = OnScreen(Button(kHome));
    const RECT help = OnScreen(Button(kHelp));
    const POINT betweenHomeAndHelp = {(std::min(home.right, help.right) + std::max(home.left, help.left)) / 2,
                                      Centre(home).y};
    RECT below = OnScreen(bar);
    const Case cases[] = {
        {"minimise", ButtonCentre(kMin), HTMINBUTTON, parent},
        {"maximise", ButtonCentre(kMax), HTMAXBUTTON, parent},
        {"close", ButtonCentre(kClose), HTCLOSE, parent},
        {"the free bar", FreeCaption(), HTCAPTION, parent},
        {"the strip between home and help", betweenHomeAndHelp, HTCAPTION, parent},
        {"the bar's outer corner, not maximised", OuterCorner(), HTCAPTION, parent},
        {"a tab", Centre(OnScreen(ChildWithId(bar, 5000))), HTCLIENT, ChildWithId(bar, 5000)},
        {"settings", ButtonCentre(kSetting), HTCLIENT, Button(kSetting)},
        {"home", ButtonCentre(kHome), HTCLIENT, Button(kHome)},
        {"below the bar", POINT{Centre(below).x, below.bottom + 5}, HTCLIENT, parent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        EXPECT_EQ(HitTest(c.point), c.hit);
        EXPECT_EQ(::WindowFromPoint(c.point), c.under);
    }

    // Maximised: restore takes maximise's answer, and Close reaches the bar's corner.
    ::ShowWindow(parent, SW_MAXIMIZE);
    Resize();
    ASSERT_TRUE(::IsWindowVisible(Button(kRestore)));
    EXPECT_EQ(HitTest(ButtonCentre(kRestore)), HTMAXBUTTON);
    EXPECT_EQ(HitTest(OuterCorner()), HTCLOSE);
    EXPECT_EQ(::WindowFromPoint(OuterCorner()), parent.Handle());
    const RECT close = OnScreen(Button(kClose));
    EXPECT_EQ(HitTest(POINT{Centre(close).x, OnScreen(bar).top}), HTCLOSE) << "above Close";
    EXPECT_EQ(HitTest(POINT{Centre(close).x, close.bottom}), HTCAPTION) << "below Close";
    EXPECT_EQ(HitTest(ButtonCentre(kMin)), HTMINBUTTON);
}

TEST_P(NonClientCaptionTest, TheButtonsShowTheirHoverAndPressedLooksForTheRealMouse)
{
    parent.Record(WM_CLOSE, true);
    const COLORREF background = BackgroundPixel(kMax);
    ASSERT_EQ(InkPixel(kMax), Ink(kNormalInk));
    // Over maximise: the non-client mouse shows the hover look, with nothing pressed.
    ASSERT_TRUE(RealMouse::MoveTo(ButtonCentre(kMax)));
    MessagePump::PumpUntil([&] { return BackgroundPixel(kMax) != background; }, 3000);
    EXPECT_NE(BackgroundPixel(kMax), background) << "no hover look";
    EXPECT_EQ(InkPixel(kMax), Ink(kNormalInk));
    // On to close: the hover moves with it.
    ASSERT_TRUE(RealMouse::MoveTo(ButtonCentre(kClose)));
    MessagePump::PumpUntil([&] { return BackgroundPixel(kMax) == background; }, 3000);
    EXPECT_EQ(BackgroundPixel(kMax), background);
    EXPECT_NE(BackgroundPixel(kClose), background);
    // Down on close: its pressed look, the close button's own pressed fill (color:title:close:pressed);
    // nothing is sent before the release.
    const COLORREF closePressed = RGB(0xF1, 0x70, 0x7A);
    ASSERT_TRUE(RealMouse::LeftDown(ButtonCentre(kClose)));
    MessagePump::PumpUntil([&] { return BackgroundPixel(kClose) == closePressed; }, 3000);
    EXPECT_EQ(BackgroundPixel(kClose), closePressed);
    EXPECT_TRUE(parent.Recorded(WM_CLOSE).empty());
    ASSERT_TRUE(RealMouse::LeftUp(ButtonCentre(kClose)));
    MessagePump::PumpUntil([&] { return !parent.Recorded(WM_CLOSE).empty(); }, 3000);
    EXPECT_EQ(parent.Recorded(WM_CLOSE).size(), 1u) << "the release on close closes";
    EXPECT_NE(BackgroundPixel(kClose), closePressed) << "the pressed look ends with the release";
    // Away below the bar: no button keeps a look.
    RECT below = OnScreen(bar);
    ASSERT_TRUE(RealMouse::MoveTo(POINT{Centre(below).x, below.bottom + 20}));
    MessagePump::PumpUntil([&] { return BackgroundPixel(kClose) == background; }, 3000);
    EXPECT_EQ(BackgroundPixel(kClose), background);
    EXPECT_EQ(BackgroundPixel(kMax), background);
}

TEST_P(NonClientCaptionTest, RealClicksActThroughTheNonClientPath)
{
    parent.Record(WM_SYSCOMMAND, true); // logged and kept from the window: minimise does not hide it
    host.ClearReceived();
    // Maximise, then restore: the host is asked, and the toggle flips.
    ASSERT_TRUE(RealMouse::LeftClick(ButtonCentre(kMax)));
    MessagePump::PumpUntil([&] { return host.Count(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET) == 1; }, 3000);
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET), 1);
    EXPECT_TRUE(::IsWindowVisible(Button(kRestore)));
    ASSERT_TRUE(RealMouse::LeftClick(ButtonCentre(kRestore)));
    MessagePump::PumpUntil([&] { return host.Count(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET) == 2; }, 3000);
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET), 2);
    EXPECT_TRUE(::IsWindowVisible(Button(kMax)));
    // Minimise: the window is asked, as from the bar.
    ASSERT_TRUE(RealMouse::LeftClick(ButtonCentre(kMin)));
    MessagePump::PumpUntil([&] { return !parent.Recorded(WM_SYSCOMMAND).empty(); }, 3000);
    const std::vector<testsupport::TestWindow::Message> commands = parent.Recorded(WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam & 0xFFF0, static_cast<WPARAM>(SC_MINIMIZE));
}

TEST_P(NonClientCaptionTest, TheFreeBarsDoubleClickTogglesAndItsRightClickOpensTheWindowMenu)
{
    host.ClearReceived();
    RECT before = {};
    ::GetWindowRect(parent, &before);
    // A double-click: the first press is the system's move, which the release ends at once; the second
    // comes as WM_NCLBUTTONDBLCLK on the caption, the bar's toggle.
    ASSERT_TRUE(RealMouse::LeftClick(FreeCaption()));
    ASSERT_TRUE(RealMouse::LeftClick(FreeCaption()));
    MessagePump::PumpUntil([&] { return host.Count(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET) == 1; }, 3000);
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET), 1);
    RECT after = {};
    ::GetWindowRect(parent, &after);
    EXPECT_TRUE(::EqualRect(&before, &after)) << "the window stays where it was";
    EXPECT_TRUE(::IsWindowVisible(Button(kRestore)));
    EXPECT_FALSE(::IsZoomed(parent)) << "maximising is the host's";

    MenuDriver driver(parent, MenuDriver::Dismiss());
    ASSERT_TRUE(RealMouse::RightClick(FreeCaption()));
    MessagePump::PumpUntil([&] { return driver.Idled(); }, 5000);
    MessagePump::PumpPending();
    ASSERT_TRUE(driver.Idled()) << "no window menu";
    EXPECT_EQ(driver.Menu(), ::GetSystemMenu(parent, FALSE));
}

INSTANTIATE_TEST_SUITE_P(Scales, NonClientCaptionTest,
                         ::testing::Values(Param{1.0f, false}, Param{1.5f, false}, Param{2.0f, false},
                                           Param{1.0f, true}, Param{1.5f, true}, Param{2.0f, true}),
                         NameOf);
