// The image button through real child windows and messages.
#include <windows.h>

#include <commctrl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ViewTestKit.h"
#include "libTitle/host/DhImgButton.h"
#include "libTitle/host/Utils.h"
#include "tests/support/GdiObjectCounter.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestWindow.h"
#include "tests/support/TooltipProbe.h"
#include "tests/support/WindowCapture.h"

using testsupport::MessagePump;
using testsupport::TestWindow;
using testsupport::WindowCapture;

namespace {

// Control ID of the button under test. Tests that put more buttons under the same parent use kId +
// 1 and kId + 2, so that a WM_COMMAND can be traced to its sender by ID as well as by window
// handle.
constexpr UINT kId = 5052;
// The three colours differ clearly in their channels, so one pixel tells whether the background,
// the normal image or the pressed image is showing. The hover colour further down is computed from
// these same background channels, so a change here has to be made there too.
constexpr COLORREF kBackground = RGB(0x30, 0x50, 0x70);
constexpr COLORREF kNormalInk = RGB(0xE0, 0x20, 0x20);
constexpr COLORREF kPressedInk = RGB(0x20, 0x20, 0xE0);

// Parent, button and two half-transparent images: the left half shows the image, the right half the
// background, so every look can be read back.
class ImgButtonTest : public ::testing::Test {
protected:
    // Not called from SetUp: a test that builds its own buttons leaves the fixture's one without a
    // window. With the defaults the button covers x 12 to 42 and y 8 to 32 in the parent, since
    // the images are 30 x 24.
    void Make(float scale = 1.0f, int x = 12, int y = 8, bool tabStop = true)
    {
        // Set before the window and the images exist, so the button has to remember the scale and
        // apply it when Init sizes it. The opposite order has its own test,
        // ScaleSetAfterInitResizesInPlace.
        button.SetDpiScale(scale);
        button.CreateButton(parent, kId, tabStop);
        button.Init(normal.get(), x, y, pressed.get(), nullptr, 0, 0, 0, 0);
        button.SetBkgColor(kBackground);
    }
    // Samples the middle of the left half, far from the edge where a scaled image blends into the
    // background. At 30 x 24 that is pixel (7, 12), with the opaque half ending at column 14; at
    // 45 x 36 it is (11, 18).
    COLORREF Left(const WindowCapture& shot) const { return shot.Pixel(shot.Width() / 4, shot.Height() / 2); }
    // The counterpart in the transparent half: column 22 of 30, or 33 of 45. Whatever the button
    // paints behind its image shows here, so the hover tests read this pixel and the press tests
    // mostly read Left.
    COLORREF Right(const WindowCapture& shot) const { return shot.Pixel(shot.Width() * 3 / 4, shot.Height() / 2); }
    // The clicks as the parent saw them. The record grows until ClearRecorded, so tests that run
    // several cases clear it before each one.
    std::vector<TestWindow::Message> Commands() const { return parent.Recorded(WM_COMMAND); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // button goes while its images and its parent window still exist.
    TestWindow parent;
    std::unique_ptr<Gdiplus::Bitmap> normal = ViewTestKit::HalfBitmap(30, 24, kNormalInk);
    std::unique_ptr<Gdiplus::Bitmap> pressed = ViewTestKit::HalfBitmap(30, 24, kPressedInk);
    DhImgButton button;

    // Recording starts before a button is made, so no command can slip by uncounted. A derived
    // fixture that overrides SetUp has to call this one first, or Commands() has nothing to
    // report.
    void SetUp() override { parent.Record(WM_COMMAND); }
};

// Both sides are truncated separately and never rounded: 13 x 7 at 1.5 is 19.5 x 10.5 and gives 19
// x 10, and at 1.75 it is 22.75 x 12.25 and gives 22 x 12.
TEST_F(ImgButtonTest, SizeIsTheImageSizeTimesTheScaleTruncated)
{
    struct Case {
        int width, height;
        float scale;
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {30, 24, 1.0f, 30, 24}, {30, 24, 1.25f, 37, 30}, {30, 24, 1.5f, 45, 36},
        {13, 7, 1.5f, 19, 10},  {13, 7, 1.75f, 22, 12},  {30, 24, 2.0f, 60, 48},
        // 20 * 1.15f is 22.9999995 exactly but 23.0f in single precision: the single-precision product counts.
        {20, 20, 1.15f, 23, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.scale);
        // Declared before the button, so the bitmap outlives it within each round.
        auto image = ViewTestKit::SolidBitmap(c.width, c.height, kNormalInk);
        DhImgButton b;
        b.SetDpiScale(c.scale);
        ASSERT_NE(b.CreateButton(parent, kId, true), nullptr);
        b.Init(image.get(), 17, 9, nullptr, nullptr, 0, 0, 0, 0);
        // The position is given unscaled: at every scale in the table the button stays at 17, 9
        // and only its size grows.
        const RECT place = Utils::GetWindowRelativeRect(b);
        EXPECT_EQ(place.left, 17);
        EXPECT_EQ(place.top, 9);
        EXPECT_EQ(place.right - place.left, c.expectedWidth);
        EXPECT_EQ(place.bottom - place.top, c.expectedHeight);
        // Starts from -1 so that a GetClientRect that writes nothing cannot pass for the expected
        // zero corner.
        RECT client = {-1, -1, -1, -1};
        EXPECT_TRUE(b.GetClientRect(&client));
        EXPECT_EQ(client.left, 0);
        EXPECT_EQ(client.top, 0);
        EXPECT_EQ(client.right, c.expectedWidth);
        EXPECT_EQ(client.bottom, c.expectedHeight);
    }
}

// When told, the button takes pixels x 96 / DPI as the design size and multiplies that by the
// scale. Since the setting is a window message, it can be sent only once the window exists, and it
// has to work on either side of Init.
TEST_F(ImgButtonTest, SizeFollowsTheImageResolutionOnlyWhenToldTo)
{
    // Pixel size and resolution of the image, the scale, whether the button was told to size by the
    // resolution (before or after Init); the button's size and whether the image shows 1:1 (a one-pixel
    // checkerboard survives only an exact copy).
    enum Told { Never, BeforeInit, AfterInit, ToldAndTakenBack };
    // One row is one fresh button, so a setting made in one row cannot reach the next.
    struct Case {
        int pixels;
        float dpi; // 0: never set
        float scale;
        Told told;
        int expected;
        bool exact;
    };
    // Worked rows: 48 px at 192 DPI is a design size of 24, so scale 2 gives 48 and scale 1 gives
    // 24; 36 px at 144 DPI is 24 as well, so scale 2 gives 48 and has to be enlarged. A resolution
    // below 96 does not enlarge the image: 24 px at 72 DPI would come to 32 but stays 24. Once the
    // setting is taken back, 36 px at scale 1.5 is 54.
    const Case cases[] = {
        {24, 0.0f, 1.0f, BeforeInit, 24, true},    {24, 96.0f, 1.5f, BeforeInit, 36, false},
        {24, 72.0f, 1.0f, BeforeInit, 24, true},   {24, 72.0f, 2.0f, BeforeInit, 48, false},
        {48, 192.0f, 2.0f, BeforeInit, 48, true},  {30, 120.0f, 1.25f, BeforeInit, 30, true},
        {36, 144.0f, 1.5f, BeforeInit, 36, true},  {42, 168.0f, 1.75f, BeforeInit, 42, true},
        {48, 192.0f, 1.0f, BeforeInit, 24, false}, {36, 144.0f, 2.0f, BeforeInit, 48, false},
        {48, 192.0f, 2.0f, AfterInit, 48, true},   {36, 144.0f, 1.5f, AfterInit, 36, true},
        // Untold, a bitmap's pixels are its design size whatever resolution it carries: an image made in
        // memory at 150 % carries 144 DPI and must still grow with the scale.
        {24, 144.0f, 1.5f, Never, 36, false},      {24, 192.0f, 2.0f, Never, 48, false},
        {48, 192.0f, 2.0f, Never, 96, false},      {24, 0.0f, 1.0f, Never, 24, true},
        {36, 144.0f, 1.5f, ToldAndTakenBack, 54, false},
    };
    // RegisterWindowMessageW returns the same number for the same string to all callers in the
    // session, which is how this test and the button agree on it without a shared constant. Zero
    // means that the registration failed.
    const UINT byResolution = ::RegisterWindowMessageW(DHIMGBUTTON_SIZE_BY_RESOLUTION);
    ASSERT_NE(byResolution, 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels << " px at " << c.dpi << " DPI, scale " << c.scale << ", told "
                                        << c.told);
        auto image = ViewTestKit::CheckerBitmap(c.pixels, c.pixels, kNormalInk, kPressedInk);
        if (c.dpi > 0.0f) {
            ASSERT_EQ(image->SetResolution(c.dpi, c.dpi), Gdiplus::Ok);
        }
        DhImgButton b;
        b.SetDpiScale(c.scale);
        ASSERT_NE(b.CreateButton(parent, kId, true), nullptr);
        if (c.told == BeforeInit || c.told == ToldAndTakenBack) {
            // The answer 1 shows that the button handled the message: a registered message that
            // falls through to DefWindowProc returns 0.
            EXPECT_EQ(::SendMessageW(b, byResolution, TRUE, 0), 1);
        }
        b.Init(image.get(), 0, 0, nullptr, nullptr, 0, 0, 0, 0);
        if (c.told == AfterInit) {
            // Here the image is already in place, so the button has to work out its size again by
            // itself; no second Init follows.
            EXPECT_EQ(::SendMessageW(b, byResolution, TRUE, 0), 1);
        }
        if (c.told == ToldAndTakenBack) {
            // FALSE after Init has to bring back the plain pixels x scale size, again without a
            // new Init.
            EXPECT_EQ(::SendMessageW(b, byResolution, FALSE, 0), 1);
        }
        RECT client = {};
        ASSERT_TRUE(b.GetClientRect(&client));
        EXPECT_EQ(client.right, c.expected);
        EXPECT_EQ(client.bottom, c.expected);
        const WindowCapture shot = ViewTestKit::Render(b);
        ASSERT_TRUE(shot.Valid());
        // CheckerBitmap starts with the normal ink at (0, 0) and changes colour with x + y. The
        // comparison binds tighter than the outer conditional, so each matching pixel adds 1.
        int copied = 0; // pixels that show the image's own pixel at the same place
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = 0; x < shot.Width(); ++x)
                copied += shot.Pixel(x, y) == ((x + y) % 2 == 0 ? kNormalInk : kPressedInk) ? 1 : 0;
        // In the exact rows the expected size equals the pixel size, so every pixel of the button
        // has to match. One blended or shifted pixel makes the count fall short.
        if (c.exact) {
            EXPECT_EQ(copied, c.pixels * c.pixels);
        } else {
            EXPECT_LT(copied, c.expected * c.expected); // resampled
        }
    }
}

TEST_F(ImgButtonTest, IsAVisibleChildWithItsIdAndOptionalTabStop)
{
    Make();
    EXPECT_EQ(::GetParent(button), parent.Handle());
    EXPECT_EQ(::GetDlgCtrlID(button), static_cast<int>(kId));
    const LONG style = ::GetWindowLongW(button, GWL_STYLE);
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_TABSTOP), WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    // Windows sends WM_LBUTTONDBLCLK only to classes with CS_DBLCLKS. The button therefore has to
    // treat that message as a press, or the second of two fast clicks would be lost; the mouse
    // sequence test covers that side.
    EXPECT_NE(::GetClassLongW(button, GCL_STYLE) & CS_DBLCLKS, 0u);

    // Made without a tab stop and without Init: the style is fixed at creation and does not depend
    // on an image.
    DhImgButton plain;
    plain.CreateButton(parent, kId + 1, false);
    EXPECT_EQ(::GetWindowLongW(plain, GWL_STYLE) & WS_TABSTOP, 0);
    // A second call returns the existing window and ignores the new ID and the new tab stop
    // choice.
    EXPECT_EQ(plain.CreateButton(parent, kId + 2, false), static_cast<HWND>(plain)); // no second window
}

// The corner stays at 40, 6 while the size doubles from 30 x 24 to 60 x 48, so the scale applies
// to the image and not to the position.
TEST_F(ImgButtonTest, ScaleSetAfterInitResizesInPlace)
{
    Make(1.0f, 40, 6);
    button.SetDpiScale(2.0f);
    const RECT place = Utils::GetWindowRelativeRect(button);
    EXPECT_EQ(place.left, 40);
    EXPECT_EQ(place.top, 6);
    EXPECT_EQ(place.right - place.left, 60);
    EXPECT_EQ(place.bottom - place.top, 48);
    button.SetDpiScale(0.0f); // ignored
    // 40 + 60 = 100: the zero scale left both the place and the scale of 2 as they were.
    EXPECT_EQ(Utils::GetWindowRelativeRect(button).right, 100);
}

TEST_F(ImgButtonTest, PaintsBackgroundThenImageScaled)
{
    for (float scale : {1.0f, 1.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        DhImgButton b;
        b.SetDpiScale(scale);
        b.CreateButton(parent, kId, true);
        b.Init(normal.get(), 0, 0, pressed.get(), nullptr, 0, 0, 0, 0);
        b.SetBkgColor(kBackground);
        const WindowCapture shot = ViewTestKit::Render(b);
        ASSERT_TRUE(shot.Valid());
        // Near instead of an exact match, because at 1.5 and 2.0 the image is resampled. The
        // transparent half has nothing to blend at its middle, so the background next to it is
        // compared exactly.
        EXPECT_TRUE(ViewTestKit::Near(Left(shot), kNormalInk)) << std::hex << Left(shot);
        EXPECT_EQ(Right(shot), kBackground);
        if (scale == 1.0f) { // same size: an exact copy, to the last column of the opaque half
            // The opaque half is 15 of the 30 columns, in 24 rows: 360 pixels, with no softened
            // edge column in between.
            EXPECT_EQ(shot.CountPixels(kNormalInk), 15 * 24);
        }
    }
}

// The look follows the cursor for as long as the press lasts: leaving the button shows the normal
// image but does not end the press, so coming back shows the pressed one again.
TEST_F(ImgButtonTest, PressedImageWhileTheButtonIsDownOverIt)
{
    Make();
    ViewTestKit::Send(button, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    WindowCapture shot = ViewTestKit::Render(button);
    EXPECT_EQ(Left(shot), kPressedInk);
    EXPECT_EQ(Right(shot), kBackground);

    // x = 200 lies far outside the 30 pixel width. A real drag can deliver such a position only
    // because of mouse capture; here it is sent straight to the button.
    ViewTestKit::Send(button, WM_MOUSEMOVE, 200, 5, MK_LBUTTON); // dragged off: normal again
    EXPECT_EQ(Left(ViewTestKit::Render(button)), kNormalInk);
    ViewTestKit::Send(button, WM_MOUSEMOVE, 5, 5, MK_LBUTTON); // and back
    EXPECT_EQ(Left(ViewTestKit::Render(button)), kPressedInk);

    ViewTestKit::Send(button, WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(Left(ViewTestKit::Render(button)), kNormalInk);
}

// A click needs a press on the button followed by a release inside it. The position of the release
// decides, not the last move: the case dragged to x = 90 sends no move back, yet its release at
// (29, 23), the last pixel inside, still counts. A release at x = 31 is outside and sends nothing.
TEST_F(ImgButtonTest, MouseSequencesAndTheCommandsTheySend)
{
    struct Step {
        UINT message;
        int x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int commands;
    };
    const std::vector<Case> cases = {
        {"click", {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 6, 7}}, 1},
        {"double-click is a press", {{WM_LBUTTONDBLCLK, 5, 5}, {WM_LBUTTONUP, 5, 5}}, 1},
        {"released outside", {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 31, 5}}, 0},
        {"dragged off and back", {{WM_LBUTTONDOWN, 5, 5}, {WM_MOUSEMOVE, 90, 5}, {WM_LBUTTONUP, 29, 23}}, 1},
        {"up without down", {{WM_LBUTTONUP, 5, 5}}, 0},
        {"cancelled", {{WM_LBUTTONDOWN, 5, 5}, {WM_CANCELMODE, 0, 0}, {WM_LBUTTONUP, 5, 5}}, 0},
        {"two clicks", {{WM_LBUTTONDOWN, 1, 1}, {WM_LBUTTONUP, 1, 1}, {WM_LBUTTONDOWN, 2, 2}, {WM_LBUTTONUP, 2, 2}}, 2},
    };
    // One button runs through all the cases, so a press left over from one case would show up as
    // an extra command in a later one, such as "up without down".
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent.ClearRecorded();
        for (const Step& step : c.steps)
            ViewTestKit::Send(button, step.message, step.x, step.y);
        const auto commands = Commands();
        ASSERT_EQ(commands.size(), static_cast<size_t>(c.commands));
        for (const auto& command : commands) {
            // The control notification layout of WM_COMMAND: the ID in the low word, the code in
            // the high word, and the sender's window in lParam. BN_CLICKED is 0, so wParam is
            // equal to kId.
            EXPECT_EQ(command.wParam, MAKEWPARAM(kId, BN_CLICKED));
            EXPECT_EQ(command.lParam, reinterpret_cast<LPARAM>(static_cast<HWND>(button)));
        }
        // A capture that stayed would keep sending the thread's mouse input to this button after
        // the click was over. This also runs after the cases that end without a command.
        EXPECT_NE(::GetCapture(), static_cast<HWND>(button)); // no capture left behind
    }
}

// The keys are sent straight to the window, so the test does not depend on the button really
// having the focus. Losing the focus is played by sending WM_KILLFOCUS between the key down and
// the key up, which has to drop the press.
TEST_F(ImgButtonTest, SpaceOrEnterOnTheFocusedButtonIsAClick)
{
    struct Key {
        UINT message;
        WPARAM key;
        LPARAM flags;
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;
        int commands;
    };
    // Bit 30 of a key message's lParam says that the key was already down before, which marks an
    // automatic repeat. Without looking at it, a held Enter could click again with each repeat.
    constexpr LPARAM kRepeat = 1 << 30;
    const std::vector<Case> cases = {
        {"space", {{WM_KEYDOWN, VK_SPACE, 0}, {WM_KEYUP, VK_SPACE, 0}}, 1},
        {"held space repeats once", {{WM_KEYDOWN, VK_SPACE, 0}, {WM_KEYDOWN, VK_SPACE, kRepeat}, {WM_KEYUP, VK_SPACE, 0}}, 1},
        {"enter", {{WM_KEYDOWN, VK_RETURN, 0}, {WM_KEYUP, VK_RETURN, 0}}, 1},
        {"held enter clicks once", {{WM_KEYDOWN, VK_RETURN, 0}, {WM_KEYDOWN, VK_RETURN, kRepeat}, {WM_KEYUP, VK_RETURN, 0}}, 1},
        {"other key", {{WM_KEYDOWN, 'A', 0}, {WM_KEYUP, 'A', 0}}, 0},
        {"focus lost", {{WM_KEYDOWN, VK_SPACE, 0}, {WM_KILLFOCUS, 0, 0}, {WM_KEYUP, VK_SPACE, 0}}, 0},
        {"up alone", {{WM_KEYUP, VK_SPACE, 0}}, 0},
    };
    Make();
    // DLGC_BUTTON tells the dialog manager that this window is a button. The exact comparison also
    // shows that the button does not ask for the arrow keys, Tab or all keys for itself.
    EXPECT_EQ(::SendMessageW(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent.ClearRecorded();
        for (const Key& key : c.keys)
            ::SendMessageW(button, key.message, key.key, key.flags);
        EXPECT_EQ(Commands().size(), static_cast<size_t>(c.commands));
        // Whatever the sequence, including the one that loses the focus, the pressed look must not
        // remain.
        EXPECT_EQ(Left(ViewTestKit::Render(button)), kNormalInk);
    }
    ::SendMessageW(button, WM_KEYDOWN, VK_SPACE, 0); // pressed look while held
    // A held Space shows the same pressed image as a held mouse button. The key up that follows
    // ends the press before the fixture is torn down.
    EXPECT_EQ(Left(ViewTestKit::Render(button)), kPressedInk);
    ::SendMessageW(button, WM_KEYUP, VK_SPACE, 0);
}

TEST_F(ImgButtonTest, NullImagesPaintTheBackgroundOnly)
{
    // No normal image: sized by the pressed one, normal look is background only.
    DhImgButton b;
    b.CreateButton(parent, kId, true);
    b.Init(nullptr, 0, 0, pressed.get(), nullptr, 0, 0, 0, 0);
    b.SetBkgColor(kBackground);
    WindowCapture shot = ViewTestKit::Render(b);
    // With no normal image, the size comes from the pressed one, so the button keeps an area that
    // can be clicked.
    ASSERT_EQ(shot.Width(), 30);
    // All 720 pixels are background: the pressed image lends its size but is not drawn while the
    // button is up.
    EXPECT_EQ(shot.CountPixels(kBackground), 30 * 24);

    // No pressed image: the normal one is shown while pressed.
    DhImgButton onlyNormal;
    onlyNormal.CreateButton(parent, kId, true);
    onlyNormal.Init(normal.get(), 0, 0, nullptr, nullptr, 0, 0, 0, 0);
    ViewTestKit::Send(onlyNormal, WM_LBUTTONDOWN, 3, 3);
    EXPECT_EQ(Left(ViewTestKit::Render(onlyNormal)), kNormalInk);
    ViewTestKit::Send(onlyNormal, WM_LBUTTONUP, 3, 3);

    // Neither: an empty button that still paints and clicks without harm.
    DhImgButton empty;
    empty.CreateButton(parent, kId, true);
    empty.Init(nullptr, 4, 4, nullptr, nullptr, 0, 0, 0, 0);
    RECT client = {};
    empty.GetClientRect(&client);
    // With no image to measure, the button shrinks to 0 x 0 instead of keeping an earlier or
    // default size.
    EXPECT_EQ(client.right, 0);
    EXPECT_EQ(client.bottom, 0);
    ::RedrawWindow(empty, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ViewTestKit::Render(empty);
}

// The setters may come before CreateButton. They need no window and their values are kept, while
// calls that need one report failure instead of using a null handle.
TEST_F(ImgButtonTest, WithoutAWindowEveryCallIsHarmless)
{
    DhImgButton b;
    b.SetTooltip(L"tip");
    b.SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    b.Init(normal.get(), 1, 1, pressed.get(), nullptr, 0, 0, 0, 0);
    b.SetBkgColor(kBackground);
    EXPECT_FALSE(b.ShowWindow(SW_SHOW));
    // Filled with non-zero values so that the test can tell a cleared rectangle from one that was
    // not touched: GetClientRect returns false and still sets the right edge to 0.
    RECT rect = {1, 2, 3, 4};
    EXPECT_FALSE(b.GetClientRect(&rect));
    EXPECT_EQ(rect.right, 0);
    EXPECT_EQ(static_cast<HWND>(b), nullptr);
    // A failed creation leaves the object usable: the next call, with a real parent, succeeds on
    // the same object.
    EXPECT_EQ(b.CreateButton(nullptr, kId, true), nullptr);

    // Created late, it takes what was set before.
    ASSERT_NE(b.CreateButton(parent, kId, true), nullptr);
    // 31 is the x of 1 plus the image width of 30, both given to Init before there was a window.
    EXPECT_EQ(Utils::GetWindowRelativeRect(b).right, 31);
}

// Searches by the button's tool, not just for a tooltip window: once a button's text is removed it
// returns null, even while other buttons keep the shared window alive.
HWND FindTooltipOf(HWND button) { return testsupport::TooltipProbe::Find(button); }

std::wstring TooltipText(HWND tooltip, HWND button) { return testsupport::TooltipProbe::Text(tooltip, button); }

TEST_F(ImgButtonTest, TooltipCarriesTheTextAndTheFont)
{
    Make();
    EXPECT_EQ(FindTooltipOf(button), nullptr); // none until asked for
    const HFONT font = ::CreateFontW(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    // The font comes before the first SetTooltip, so no tooltip window exists yet and the button
    // has to keep the font until it makes one.
    button.SetFont(font);
    button.SetTooltip(L"Settings");
    const HWND tooltip = FindTooltipOf(button);
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(TooltipText(tooltip, button), L"Settings");
    EXPECT_EQ(::SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
    // A child window would be clipped to its parent, while a tooltip has to be able to reach
    // beyond it.
    EXPECT_EQ(::GetWindowLongW(tooltip, GWL_STYLE) & WS_CHILD, 0);
    LOGFONTW shown = {};
    // Reads the font's description instead of comparing handles, so the check also holds if the
    // tooltip uses a copy of the font.
    ASSERT_NE(::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(tooltip, WM_GETFONT, 0, 0)), sizeof(shown), &shown), 0);
    EXPECT_EQ(shown.lfHeight, -15); // the font that SetFont gave, not the tooltip's own

    button.SetTooltip(L"Einstellungen"); // same window, new text
    EXPECT_EQ(FindTooltipOf(button), tooltip);
    EXPECT_EQ(TooltipText(tooltip, button), L"Einstellungen");

    // Null removes this button's tool. It was the only one, so the tooltip window goes with it.
    button.SetTooltip(nullptr); // removed
    EXPECT_FALSE(::IsWindow(tooltip));
    ::DeleteObject(font); // the tooltip copies or forgets it: the host's font is the host's to free
}

TEST_F(ImgButtonTest, DestructorDestroysTheWindowAndTheTooltip)
{
    HWND window = nullptr;
    HWND tooltip = nullptr;
    {
        // The inner scope runs the destructor while the parent still lives. The two handles are
        // kept outside it so that they can be checked afterwards.
        DhImgButton b;
        window = b.CreateButton(parent, kId, true);
        b.Init(normal.get(), 0, 0, pressed.get(), nullptr, 0, 0, 0, 0);
        b.SetTooltip(L"Home");
        tooltip = FindTooltipOf(b);
        ASSERT_NE(tooltip, nullptr);
    }
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(::IsWindow(tooltip));

    // The window gone first (with its parent), the object later: nothing left to do, no crash.
    DhImgButton b;
    // A separate parent, so it can be destroyed ahead of the button object. Windows destroys child
    // windows together with their parent, and the button has to notice that and forget its handle,
    // or the later calls and its destructor would use a dead one.
    auto other = std::make_unique<TestWindow>();
    b.CreateButton(*other, kId, true);
    b.SetTooltip(L"Help");
    other.reset();
    EXPECT_EQ(static_cast<HWND>(b), nullptr);
    b.SetTooltip(L"again");
    b.ShowWindow(SW_SHOW);
}

// A tooltip is a hidden top-level window, dear to create: the buttons of one top-level window share one,
// each its own tool in it, while buttons of another window get their own.
TEST_F(ImgButtonTest, ButtonsOfOneWindowShareOneTooltipWindow)
{
    Make();
    button.SetTooltip(L"Product");
    DhImgButton help;
    help.CreateButton(parent, kId + 1, true);
    help.Init(normal.get(), 50, 8, pressed.get(), nullptr, 0, 0, 0, 0);
    help.SetTooltip(L"Tutorial");
    // Held by pointer so that this button can be destroyed in the middle of the test while the
    // other two live on.
    auto settings = std::make_unique<DhImgButton>();
    settings->CreateButton(parent, kId + 2, true);
    settings->Init(normal.get(), 90, 8, pressed.get(), nullptr, 0, 0, 0, 0);
    settings->SetTooltip(L"settings");

    const HWND tooltip = FindTooltipOf(button);
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(FindTooltipOf(help), tooltip);
    EXPECT_EQ(FindTooltipOf(*settings), tooltip);
    // Three buttons, one window, three tools. From here the count falls to 2 when settings is
    // destroyed and to 1 when help drops its text, and the window goes when the last tool does.
    EXPECT_EQ(::SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 3);
    EXPECT_EQ(TooltipText(tooltip, button), L"Product");
    EXPECT_EQ(TooltipText(tooltip, help), L"Tutorial");
    EXPECT_EQ(TooltipText(tooltip, *settings), L"settings");

    TestWindow otherWindow;
    DhImgButton elsewhere;
    elsewhere.CreateButton(otherWindow, kId, true);
    elsewhere.SetTooltip(L"Home");
    const HWND otherTooltip = FindTooltipOf(elsewhere);
    ASSERT_NE(otherTooltip, nullptr);
    EXPECT_NE(otherTooltip, tooltip);
    // The three tools of the first window are not counted here: sharing stops at the top-level
    // window, even though both windows belong to the same thread.
    EXPECT_EQ(::SendMessageW(otherTooltip, TTM_GETTOOLCOUNT, 0, 0), 1);

    // A button that goes takes its tool along and leaves the others' as they were.
    settings.reset();
    EXPECT_EQ(::SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 2);
    help.SetTooltip(nullptr);
    // Removing help's text must not take the window away from the button that still has its tool
    // in it.
    EXPECT_TRUE(::IsWindow(tooltip));
    EXPECT_EQ(TooltipText(tooltip, button), L"Product");
    EXPECT_EQ(FindTooltipOf(help), nullptr);
    // The last one takes the window.
    button.SetTooltip(nullptr);
    EXPECT_FALSE(::IsWindow(tooltip));
    EXPECT_TRUE(::IsWindow(otherTooltip));
    // A button whose text was removed can get one again. The shared window is gone by now, so this
    // has to make a new one and not reuse the old handle.
    help.SetTooltip(L"Tutorial"); // and a later one makes a new window
    EXPECT_NE(FindTooltipOf(help), nullptr);
}

// Counts the thread's windows that are not children, hidden ones included. Tooltip windows are
// therefore counted and the buttons themselves are not.
int ThreadWindowCount()
{
    struct Counter {
        // EnumThreadWindows takes a plain function, so the counter's address travels through the
        // LPARAM. Returning TRUE carries the enumeration on to the next window.
        static BOOL CALLBACK Visit(HWND, LPARAM param)
        {
            ++*reinterpret_cast<int*>(param);
            return TRUE;
        }
    };
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), Counter::Visit, reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(ImgButtonTest, CreatingAndDestroyingFiftyButtonsLeaksNoGdiObjects)
{
    const HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // Each round takes one button through creation, sizing, painting, its tooltip and a click,
    // then destroys it at the end of the loop body. No two of these buttons exist together, so
    // each round also makes and removes its own tooltip window.
    auto makeSome = [&](int count) {
        for (int i = 0; i < count; ++i) {
            DhImgButton b;
            b.SetDpiScale(1.5f);
            b.CreateButton(parent, kId, true);
            b.Init(normal.get(), i, 0, pressed.get(), nullptr, 0, 0, 0, 0);
            b.SetBkgColor(kBackground);
            b.SetFont(font);
            b.SetTooltip(L"tip");
            ViewTestKit::Render(b);
            ::RedrawWindow(b, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            ViewTestKit::Click(b, 2, 2);
        }
    };
    makeSome(2); // lazily created objects stay for good
    // Messages still waiting from the first two buttons are handled before the baseline is taken,
    // so their effects are not counted as part of the fifty. The same is done again before the
    // difference is read.
    MessagePump::PumpPending();
    testsupport::GdiObjectCounter counter;
    ASSERT_GE(counter.Baseline(), 0);
    const int windows = ThreadWindowCount();
    makeSome(50);
    MessagePump::PumpPending();
    EXPECT_EQ(counter.Delta(), 0);
    EXPECT_EQ(ThreadWindowCount(), windows); // no tooltip window left behind
    EXPECT_NE(::GetObjectType(font), 0u); // the borrowed font survives
}

// The parent deletes the button from inside the click's WM_COMMAND: the button must not touch itself.
TEST_F(ImgButtonTest, ParentMayDeleteTheButtonInsideTheClick)
{
    // These are static because the window procedure is a static member of a local class: it cannot
    // capture variables, but it can use static locals of the enclosing function.
    static std::function<void()> onCommand;
    static WNDPROC original = nullptr;
    struct Hook {
        static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
        {
            if (message == WM_COMMAND && onCommand)
                onCommand();
            // The original procedure runs after the deletion, so the fixture still records the
            // command and the count of 1 at the end holds.
            return ::CallWindowProcW(original, window, message, wParam, lParam);
        }
    };
    original = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Hook::Proc)));
    auto doomed = std::make_unique<DhImgButton>();
    const HWND window = doomed->CreateButton(parent, kId, true);
    doomed->Init(normal.get(), 0, 0, pressed.get(), nullptr, 0, 0, 0, 0);
    doomed->SetTooltip(L"x");
    onCommand = [&] { doomed.reset(); };
    // The click returns through the button's own window procedure after the object is gone, so the
    // button may not read or write its members once the command has been sent.
    ViewTestKit::Click(window, 3, 3);
    // The callback refers to the local doomed by reference but is static itself, so it would
    // outlive what it refers to if it were not cleared here.
    onCommand = nullptr;
    ::SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    EXPECT_EQ(doomed, nullptr);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(Commands().size(), 1u);
}

// --- on screen: real cursor, real paint, real input ---------------------------------------------------

class ImgButtonOnScreen : public ImgButtonTest {
protected:
    // The parent is shown before the button is made, and the first paint and all waiting messages
    // are dealt with before the test starts. The button then covers x 20 to 50 and y 20 to 44, so
    // the points (300, 150) and (400, 150) used below are clear of it.
    void SetUp() override
    {
        ImgButtonTest::SetUp();
        parent.Show();
        Make(1.0f, 20, 20);
        ::UpdateWindow(button);
        MessagePump::PumpPending();
    }
    // Forces a WM_PAINT to completion and then captures the window, so the result is what the
    // button last painted. ViewTestKit::Render asks the button for a fresh drawing instead;
    // comparing the two reveals a missing repaint.
    WindowCapture Screen()
    {
        ::RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return WindowCapture(button);
    }
    // The background 12 % of the way to white.
    static constexpr COLORREF kHoverBackground =
        RGB(0x30 + (255 - 0x30) * 12 / 100, 0x50 + (255 - 0x50) * 12 / 100, 0x70 + (255 - 0x70) * 12 / 100);
};

TEST_F(ImgButtonOnScreen, HoverLightensTheBackgroundUntilTheMouseLeaves)
{
    EXPECT_EQ(Right(Screen()), kBackground);
    // The real cursor is moved as well as the message sent. If the button asks for leave tracking
    // while the cursor is elsewhere, Windows reports the leave at once and the hover would end too
    // early.
    ViewTestKit::MoveCursorTo(button, 10, 10);
    ViewTestKit::Send(button, WM_MOUSEMOVE, 10, 10);
    WindowCapture hovered = Screen();
    // From (48, 80, 112) the steps towards white are 207, 175 and 143. Twelve percent of each,
    // truncated, is 24, 21 and 17, which gives (72, 101, 129). The image itself stays unchanged.
    EXPECT_EQ(Right(hovered), kHoverBackground);
    EXPECT_EQ(Left(hovered), kNormalInk);

    ViewTestKit::Send(button, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Right(Screen()), kBackground);

    // The real leave: the cursor goes elsewhere and the system reports it.
    ViewTestKit::Send(button, WM_MOUSEMOVE, 10, 10);
    // Leave tracking ends once a leave has been reported, so the button has to ask for it again on
    // this new hover. Without that, the wait below would run out.
    ASSERT_EQ(Right(Screen()), kHoverBackground);
    ViewTestKit::MoveCursorTo(parent, 400, 150);
    EXPECT_TRUE(MessagePump::PumpUntil([&] { return Right(Screen()) == kBackground; }, 3000));
}

// A caption button whose top-level window takes the mouse over it as its non-client area: the parent's side
// shows and ends the hover look with DHIMGBUTTON_SET_HOVER while the button's own mouse is elsewhere, and
// whatever ends a hover (hiding) ends this one too.
TEST_F(ImgButtonOnScreen, TheHoverMessageShowsTheLookWithoutTheButtonsOwnMouse)
{
    const UINT message = ::RegisterWindowMessageW(DHIMGBUTTON_SET_HOVER);
    ASSERT_NE(message, 0u);
    // The cursor is parked off the button and the waiting messages are handled first, so the hover
    // seen below can come only from the message.
    ViewTestKit::MoveCursorTo(parent, 400, 150);
    MessagePump::PumpPending();
    ASSERT_EQ(Right(Screen()), kBackground);
    EXPECT_EQ(::SendMessageW(button, message, TRUE, 0), 1);
    MessagePump::PumpPending(); // no leave of the button's own ends it
    WindowCapture hovered = Screen();
    EXPECT_EQ(Right(hovered), kHoverBackground);
    EXPECT_EQ(Left(hovered), kNormalInk);
    EXPECT_EQ(::SendMessageW(button, message, FALSE, 0), 1);
    EXPECT_EQ(Right(Screen()), kBackground);
    ::SendMessageW(button, message, TRUE, 0);
    button.ShowWindow(SW_HIDE);
    button.ShowWindow(SW_SHOW);
    EXPECT_EQ(Right(Screen()), kBackground) << "hidden, the look ended";
}

// A repaint keeps no stale look: after each change the screen (WM_PAINT) is exactly a fresh rendering
// (WM_PRINTCLIENT) and differs from the screen before the change. "Same image, new pixels" hands
// over the bitmap already shown, redrawn: Init alone tells of it.
TEST_F(ImgButtonOnScreen, EveryRepaintShowsTheCurrentLook)
{
    // A third ink, unlike the normal and the pressed one, so that swapping the image must change
    // the screen.
    std::unique_ptr<Gdiplus::Bitmap> other = ViewTestKit::HalfBitmap(30, 24, RGB(0x20, 0xC0, 0x20));
    // The steps run on one button and build on each other, so their order matters: the release
    // needs the press before it, and the redrawn bitmap has to be the one that the step before put
    // in place. Each step must also change the picture, since a screen equal to the earlier one
    // counts as a failure.
    ViewTestKit::ExpectEachRepaintIsAFreshRendering(button, {
        {"background", [&] { button.SetBkgColor(RGB(0x90, 0x30, 0x30)); }},
        {"pressed", [&] { ViewTestKit::Send(button, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON); }},
        {"released outside", [&] { ViewTestKit::Send(button, WM_LBUTTONUP, 200, 5); }},
        {"new image", [&] { button.Init(other.get(), 20, 20, pressed.get(), nullptr, 0, 0, 0, 0); }},
        {"same image, new pixels",
         [&] {
             Gdiplus::Graphics(other.get()).Clear(Gdiplus::Color(255, 0xF0, 0xF0, 0x10));
             button.Init(other.get(), 20, 20, pressed.get(), nullptr, 0, 0, 0, 0);
         }},
        {"scale", [&] { button.SetDpiScale(1.5f); }},
        {"scale back", [&] { button.SetDpiScale(1.0f); }},
    });
}

TEST_F(ImgButtonOnScreen, HidingEndsTheHoverAndThePress)
{
    struct Case {
        const char* name;
        std::function<void()> hide;
    };
    // Three ways to lose the mouse without a release. SetWindowPos and EnableWindow go past the
    // button's own ShowWindow method, so the button has to learn of them from its window messages.
    const Case cases[] = {
        {"ShowWindow(SW_HIDE)", [&] { button.ShowWindow(SW_HIDE); }},
        {"SetWindowPos(SWP_HIDEWINDOW)",
         [&] { ::SetWindowPos(button, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER); }},
        {"disabled", [&] { ::EnableWindow(button, FALSE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewTestKit::MoveCursorTo(button, 10, 10);
        ViewTestKit::Send(button, WM_MOUSEMOVE, 10, 10);
        ViewTestKit::Send(button, WM_LBUTTONDOWN, 10, 10);
        // Makes sure that the press and the hover have taken hold, or the checks after hiding
        // would pass without testing anything.
        ASSERT_EQ(Left(Screen()), kPressedInk);
        c.hide();
        // A hidden or disabled button that kept the capture would go on swallowing the mouse input
        // of the other windows.
        EXPECT_NE(::GetCapture(), static_cast<HWND>(button));
        ::EnableWindow(button, TRUE);
        button.ShowWindow(SW_SHOW);
        const WindowCapture shot = Screen();
        EXPECT_EQ(Left(shot), kNormalInk);
        EXPECT_EQ(Right(shot), kBackground);
        parent.ClearRecorded();
        // The release lands inside the button, so a press that had merely been hidden from view
        // would send a command here.
        ViewTestKit::Send(button, WM_LBUTTONUP, 10, 10); // the press was cancelled
        EXPECT_TRUE(Commands().empty());
    }
}

TEST_F(ImgButtonOnScreen, AClickThatMinimisesTheWindowLeavesNoHighlight)
{
    // Static for the same reason as in ParentMayDeleteTheButtonInsideTheClick: the hook is a plain
    // function and cannot capture.
    static HWND topLevel = nullptr;
    static WNDPROC original = nullptr;
    struct Hook {
        static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
        {
            // The window is minimised while the button is still inside its click, so the button
            // has to end its hover during that call or right after it.
            if (message == WM_COMMAND)
                ::SendMessageW(topLevel, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            return ::CallWindowProcW(original, window, message, wParam, lParam);
        }
    };
    topLevel = parent;
    original = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Hook::Proc)));
    ViewTestKit::MoveCursorTo(button, 10, 10);
    ViewTestKit::Send(button, WM_MOUSEMOVE, 10, 10);
    ViewTestKit::Click(button, 10, 10);
    ::SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    EXPECT_TRUE(::IsIconic(parent));
    // Nothing dispatched since the click: no WM_MOUSELEAVE could have done this.
    EXPECT_EQ(Right(ViewTestKit::Render(button)), kBackground);
    ::SetCursorPos(5, 1000);
    ::ShowWindow(parent, SW_RESTORE);
    // The cursor was moved away before the window was restored, so the messages handled here give
    // the button no reason to light up again. A highlight seen now would be one kept from before.
    MessagePump::PumpPending();
    EXPECT_EQ(Right(Screen()), kBackground);
}

TEST_F(ImgButtonOnScreen, TooltipShowsWhileTheCursorRestsOnTheButton)
{
    button.SetTooltip(L"Settings");
    const HWND tooltip = FindTooltipOf(button);
    ASSERT_NE(tooltip, nullptr);
    ASSERT_FALSE(::IsWindowVisible(tooltip));
    // Starts from outside so that the next step is a real move onto the button. The tooltip waits
    // for the cursor to rest, hence the waiting loop below and not a direct check.
    ViewTestKit::MoveCursorTo(parent, 300, 150);
    MessagePump::PumpPending();
    ViewTestKit::MoveCursorTo(button, 10, 10); // the system's own mouse move, relayed by the button to the tooltip
    EXPECT_TRUE(MessagePump::PumpUntil([&] { return ::IsWindowVisible(tooltip) != FALSE; }, 5000));
    ViewTestKit::MoveCursorTo(parent, 300, 150);
    EXPECT_TRUE(MessagePump::PumpUntil([&] { return !::IsWindowVisible(tooltip); }, 5000));
}

TEST_F(ImgButtonOnScreen, ASharedTooltipShowsTheTextOfTheButtonUnderTheCursor)
{
    button.SetTooltip(L"Product");
    DhImgButton help;
    help.CreateButton(parent, kId + 1, true);
    // At x 80 to 110 this button does not overlap the fixture's, which ends at 50, so the cursor
    // can be over only one of them.
    help.Init(normal.get(), 80, 20, pressed.get(), nullptr, 0, 0, 0, 0);
    help.SetTooltip(L"Tutorial");
    ::UpdateWindow(help);
    const HWND tooltip = FindTooltipOf(help);
    ASSERT_EQ(tooltip, FindTooltipOf(button));
    ViewTestKit::MoveCursorTo(parent, 300, 150);
    MessagePump::PumpPending();
    ViewTestKit::MoveCursorTo(help, 10, 10);
    ASSERT_TRUE(MessagePump::PumpUntil([&] { return ::IsWindowVisible(tooltip) != FALSE; }, 5000));
    // The tooltip copies its text into this buffer and is not told the size. "Tutorial" needs 9
    // characters with its terminator.
    wchar_t shown[64] = {};
    TOOLINFOW current = {};
    // The size without the structure's last field. Older versions of the common controls reject
    // the full size, and this one is accepted by both old and new.
    current.cbSize = TTTOOLINFOW_V2_SIZE;
    current.lpszText = shown;
    ASSERT_TRUE(::SendMessageW(tooltip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current)));
    // The tool is identified by the button's window handle, which is how one tooltip window can
    // tell its buttons apart.
    EXPECT_EQ(current.uId, reinterpret_cast<UINT_PTR>(static_cast<HWND>(help)));
    EXPECT_EQ(std::wstring(shown), L"Tutorial");
    ViewTestKit::MoveCursorTo(parent, 300, 150);
    EXPECT_TRUE(MessagePump::PumpUntil([&] { return !::IsWindowVisible(tooltip); }, 5000));
}

TEST_F(ImgButtonOnScreen, RealMouseClickSendsTheCommand)
{
    // Injected input goes through the system's input queue, unlike the sent messages used
    // elsewhere, so nothing reaches the button until the messages are pumped.
    ViewTestKit::InjectClick(button, 8, 8);
    EXPECT_TRUE(MessagePump::PumpUntil([&] { return !Commands().empty(); }, 3000));
    // The wait stops as soon as there is a command, so this checks that the press and the release
    // did not send one each.
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].wParam, MAKEWPARAM(kId, BN_CLICKED));
    EXPECT_EQ(Commands()[0].lParam, reinterpret_cast<LPARAM>(static_cast<HWND>(button)));
}

} // namespace
