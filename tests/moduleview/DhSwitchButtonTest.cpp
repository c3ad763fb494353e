// The category tab through real child windows and messages.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "ViewTestKit.h"
#include "libTitle/host/DhSwitchButton.h"
#include "libTitle/host/Utils.h"
#include "tests/support/GdiObjectCounter.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestWindow.h"
#include "tests/support/WindowCapture.h"

using testsupport::MessagePump;
using testsupport::TestWindow;
using testsupport::WindowCapture;

namespace {

// WM_COMMAND carries the id in the low word of wParam, so it has to fit in 16 bits; the click test
// reads it back with LOWORD.
constexpr UINT kId = 5001;
// All eight colours differ from one another, so an exact match on a single pixel tells which part
// was painted and in which state.
constexpr COLORREF kWindowBackground = RGB(0x11, 0x22, 0x33);
constexpr COLORREF kNormalBackground = RGB(0x40, 0x40, 0x40);
constexpr COLORREF kNormalText = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kPressedBackground = RGB(0x20, 0x90, 0x60);
constexpr COLORREF kPressedText = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBorder = RGB(0xF0, 0x80, 0x10);
constexpr COLORREF kDisabledBackground = RGB(0x62, 0xCA, 0x8F);
constexpr COLORREF kDisabledText = RGB(0, 0, 0);
// Wide enough that half of it, x = 15, is plain tab body; Body samples there.
constexpr int kHMargin = 30;
constexpr int kVMargin = 8;

// The label's box measured the way a caller would: one line of GDI+ text, rounded up.
SIZE LabelSize(const wchar_t* text, Gdiplus::Font* font)
{
    // A null window gives the screen's DC, so text can be measured without any window of the
    // test's own.
    HDC screen = ::GetDC(nullptr);
    SIZE size = {};
    {
        // GDI+ must let go of the DC before it is released, so the Graphics lives in an inner
        // block that ends ahead of ReleaseDC.
        Gdiplus::Graphics graphics(screen);
        // The rendering hint influences the measured width, so a different hint here could give a
        // box that disagrees with the tab's size.
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
        Gdiplus::StringFormat format;
        format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
        Gdiplus::RectF box;
        // -1 means the text is null-terminated. Only an origin is passed, not a layout rectangle,
        // so no width limits the line.
        graphics.MeasureString(text, -1, font, Gdiplus::PointF(0, 0), &format, &box);
        // Rounding up keeps the whole label inside: a box 70.2 wide needs 71 pixels, where
        // truncation would cut it.
        size = {static_cast<LONG>(std::ceil(box.Width)), static_cast<LONG>(std::ceil(box.Height))};
    }
    ::ReleaseDC(nullptr, screen);
    return size;
}

// GoogleTest builds a new fixture for each test, so a pressed state, margins or recorded commands
// never carry over from one test to the next. Tests that need special creation steps or several
// tabs declare their own DhSwitchButton and share just the parent and the font.
class SwitchButtonTest : public ::testing::Test {
protected:
    // Recording is switched on before any tab exists, so every WM_COMMAND count in the tests
    // starts from zero.
    void SetUp() override { parent.Record(WM_COMMAND); }

    // The tab is passed in so that tests can use the same set-up for local tabs with their own
    // lifetime. Leaving `withFont` null selects the fixture's font; it does not make a tab without
    // one, which tests do by calling CreateButton themselves.
    void Make(DhSwitchButton& tab, int x = 10, int y = 4, float scale = 1.0f, Gdiplus::Font* withFont = nullptr,
              const wchar_t* text = L"My Device")
    {
        tab.SetDpiScale(scale);
        // The window has to exist before Init, which places it at x, y.
        tab.CreateButton(parent, withFont ? withFont : font.get(), kId);
        tab.SetColorDisable(kDisabledBackground, kDisabledText).SetHMargin(kHMargin).SetVMargin(kVMargin);
        tab.SetColorBorder(kBorder);
        tab.SetBackgroundColor(kWindowBackground);
        tab.Init(x, y, text, kNormalBackground, kNormalText, kPressedBackground, kPressedText);
    }
    // A point in the left margin, clear of border, corners and label.
    static COLORREF Body(const WindowCapture& shot) { return shot.Pixel(kHMargin / 2, shot.Height() / 2); }
    // Pixels close to `colour` in the label's area.
    static int LabelPixels(const WindowCapture& shot, COLORREF colour)
    {
        // Skipping both margins keeps the outline out of the count. Anti-aliased glyph edges are
        // blends of text and body, so pixels are matched with Near and callers ask for more than
        // 10 of them, not for an exact number.
        int count = 0;
        for (int y = kVMargin; y < shot.Height() - kVMargin; ++y)
            for (int x = kHMargin; x < shot.Width() - kHMargin; ++x)
                if (ViewTestKit::Near(shot.Pixel(x, y), colour, 24))
                    ++count;
        return count;
    }

    // Members are destroyed in reverse order, so `tab` goes first, while its font and its parent
    // window still exist. Keep this order when adding members.
    TestWindow parent;
    std::unique_ptr<Gdiplus::Font> font = ViewTestKit::TestFont(16.0f);
    DhSwitchButton tab;
};

TEST_F(SwitchButtonTest, SizeIsTheLabelPlusTwiceEachMargin)
{
    struct Case {
        int hMargin, vMargin;
        const wchar_t* text;
        bool withFont;
    };
    // Covers zero margins, two labels, a missing font and an empty text. In the last two the label
    // adds nothing, so 30/8 gives a tab of 60 by 16.
    const Case cases[] = {
        {30, 8, L"My Device", true}, {45, 12, L"My Device", true}, {0, 0, L"Gearloft", true},
        {60, 16, L"Gearloft", true}, {30, 8, L"My Device", false}, {30, 8, L"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hMargin << "/" << c.vMargin << " font " << c.withFont);
        DhSwitchButton t;
        t.CreateButton(parent, c.withFont ? font.get() : nullptr, kId);
        t.SetHMargin(c.hMargin).SetVMargin(c.vMargin);
        t.Init(7, 3, c.text, kNormalBackground, kNormalText, kPressedBackground, kPressedText);
        // The size is worked out here independently of the tab: the measured label, or zero when
        // there is no font or no text.
        const SIZE label = c.withFont && *c.text ? LabelSize(c.text, font.get()) : SIZE{0, 0};
        const RECT place = Utils::GetWindowRelativeRect(t);
        EXPECT_EQ(place.left, 7);
        EXPECT_EQ(place.top, 3);
        EXPECT_EQ(place.right - place.left, label.cx + 2 * c.hMargin);
        EXPECT_EQ(place.bottom - place.top, label.cy + 2 * c.vMargin);
        // If measuring failed, the expected label would be zero and could agree with a tab that
        // failed in the same way; these minimums rule that out.
        if (c.withFont && *c.text) {
            EXPECT_GT(label.cx, 20);
            EXPECT_GT(label.cy, 10);
        }
    }
}

TEST_F(SwitchButtonTest, MarginsSetAfterInitResizeInPlace)
{
    Make(tab, 25, 2);
    const RECT before = Utils::GetWindowRelativeRect(tab);
    // A margin counts on both sides, so 5 more makes the tab 10 wider and 1 more makes it 2
    // taller, while its top left corner stays at 25, 2.
    tab.SetHMargin(kHMargin + 5).SetVMargin(kVMargin + 1);
    const RECT after = Utils::GetWindowRelativeRect(tab);
    EXPECT_EQ(after.left, 25);
    EXPECT_EQ(after.top, 2);
    EXPECT_EQ(after.right - after.left, before.right - before.left + 10);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 2);
    tab.SetHMargin(-4); // no negative margins
    // -4 must act as 0. The comparison goes back to `before`, which had 30 on each side, so 60
    // disappears even though the margin was 35 just before this call.
    const RECT none = Utils::GetWindowRelativeRect(tab);
    EXPECT_EQ(none.right - none.left, before.right - before.left - 2 * kHMargin);
}

TEST_F(SwitchButtonTest, GetClientRectIsInTheParentsCoordinatesAndMoveWindowKeepsIt)
{
    Make(tab, 37, 5);
    RECT rect = {};
    // Unlike the Win32 function of the same name, the member returns the tab's place in its
    // parent, so left and top are 37 and 5 rather than 0.
    ASSERT_TRUE(tab.GetClientRect(&rect));
    EXPECT_EQ(rect.left, 37);
    EXPECT_EQ(rect.top, 5);
    // The Win32 client rectangle starts at 0, 0, so its right and bottom are the plain width and
    // height to compare with.
    RECT own = {};
    ::GetClientRect(tab, &own);
    EXPECT_EQ(rect.right - rect.left, own.right);
    EXPECT_EQ(rect.bottom - rect.top, own.bottom);

    OffsetRect(&rect, 0, 12); // what the title bar does: keep x, drop the tab
    // The rectangle from GetClientRect goes straight back into MoveWindow, so both must use the
    // same coordinates: top 5 becomes 17 and the rest is unchanged.
    EXPECT_TRUE(tab.MoveWindow(&rect, FALSE));
    RECT moved = {};
    tab.GetClientRect(&moved);
    EXPECT_TRUE(EqualRect(&moved, &rect));

    // Before CreateButton there is no window to ask or move, and both calls report that by
    // returning FALSE.
    DhSwitchButton unmade;
    RECT none = {1, 1, 1, 1};
    EXPECT_FALSE(unmade.GetClientRect(&none));
    EXPECT_TRUE(IsRectEmpty(&none));
    EXPECT_FALSE(unmade.MoveWindow(&rect, TRUE));
    EXPECT_FALSE(tab.MoveWindow(nullptr, TRUE));
}

TEST_F(SwitchButtonTest, SettersChainOnTheSameTab)
{
    // Addresses are compared, so a setter that returned a copy would fail. No window has been
    // created here either: the setters must work before CreateButton.
    EXPECT_EQ(&tab.SetColorDisable(1, 2), &tab);
    EXPECT_EQ(&tab.SetHMargin(3), &tab);
    EXPECT_EQ(&tab.SetVMargin(4), &tab);
    EXPECT_EQ(&tab.SetColorBorder(5), &tab);
    EXPECT_EQ(&tab.SetBackgroundColor(6), &tab);
    EXPECT_EQ(&tab.SetColorDisable(1, 2).SetHMargin(3).SetVMargin(4), &tab);
}

TEST_F(SwitchButtonTest, IsAVisibleChildWithItsId)
{
    Make(tab);
    EXPECT_EQ(::GetParent(tab), parent.Handle());
    EXPECT_EQ(::GetDlgCtrlID(tab), static_cast<int>(kId));
    // Masking with both bits and comparing with both requires the two styles together; a plain
    // non-zero test would accept either one.
    EXPECT_EQ(::GetWindowLongW(tab, GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    // CreateButton on a tab that already has its window returns the tab's own handle, even when
    // given another id.
    EXPECT_EQ(tab.CreateButton(parent, font.get(), kId + 1), static_cast<HWND>(tab));
}

TEST_F(SwitchButtonTest, LooksFollowSetPressedStatusAndResetStatus)
{
    Make(tab);
    struct Step {
        const char* name;
        // A pointer to member lets the table name which method each step calls on the shared tab.
        void (DhSwitchButton::*action)();
        bool pressed;
        COLORREF body, text;
    };
    // Each action runs twice in a row, since SetPressedStatus and ResetStatus set a state and must
    // not toggle it.
    const Step steps[] = {
        {"pressed", &DhSwitchButton::SetPressedStatus, true, kPressedBackground, kPressedText},
        {"pressed again", &DhSwitchButton::SetPressedStatus, true, kPressedBackground, kPressedText},
        {"reset", &DhSwitchButton::ResetStatus, false, kNormalBackground, kNormalText},
        {"reset again", &DhSwitchButton::ResetStatus, false, kNormalBackground, kNormalText},
    };
    EXPECT_FALSE(tab.IsPressed());
    EXPECT_EQ(Body(ViewTestKit::Render(tab)), kNormalBackground);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        (tab.*step.action)();
        EXPECT_EQ(tab.IsPressed(), step.pressed);
        const WindowCapture shot = ViewTestKit::Render(tab);
        EXPECT_EQ(Body(shot), step.body);
        EXPECT_GT(LabelPixels(shot, step.text), 10);
    }
    EXPECT_EQ(parent.Recorded(WM_COMMAND).size(), 0u); // looks alone send nothing
}

TEST_F(SwitchButtonTest, LabelIsCentredInTheTab)
{
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        // The font grows with the scale, 16 to 32, so the label keeps its proportion to the
        // outline and corners.
        auto big = ViewTestKit::TestFont(16.0f * scale);
        DhSwitchButton t;
        Make(t, 0, 0, scale, big.get(), L"HMH");
        t.SetPressedStatus(); // white on green
        const WindowCapture shot = ViewTestKit::Render(t);
        // The box starts inside out, so the first ink pixel sets all four sides. A pixel is ink
        // when its smallest channel exceeds 0x90: white has 0xFF, the green body 0x20, the orange
        // outline 0x10.
        RECT ink = {shot.Width(), shot.Height(), 0, 0};
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = 0; x < shot.Width(); ++x)
                if (std::min({GetRValue(shot.Pixel(x, y)), GetGValue(shot.Pixel(x, y)), GetBValue(shot.Pixel(x, y))}) >
                    0x90) { // nearer the white text than the green body or the orange outline
                    ink.left = std::min<LONG>(ink.left, x);
                    ink.top = std::min<LONG>(ink.top, y);
                    // Right and bottom are exclusive, one past the last ink pixel, which makes
                    // (left + right) / 2 comparable with Width / 2.
                    ink.right = std::max<LONG>(ink.right, x + 1);
                    ink.bottom = std::max<LONG>(ink.bottom, y + 1);
                }
        // With no ink the box stays inside out, left at the width and right at 0, and the centre
        // checks would mean nothing.
        ASSERT_LT(ink.left, ink.right);
        EXPECT_NEAR((ink.left + ink.right) / 2.0, shot.Width() / 2.0, 2.0);
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, shot.Height() / 2.0, 2.0);
        EXPECT_GE(ink.left, kHMargin - 2); // inside the margins
        EXPECT_GE(ink.top, kVMargin - 2);
    }
}

TEST_F(SwitchButtonTest, ShapeShowsBorderAndWindowBackground)
{
    Make(tab, 0, 0, 2.0f); // corner radius 8, outline 2 px
    const WindowCapture shot = ViewTestKit::Render(tab);
    // The two corners differ: the top one is rounded, so its outermost pixel shows the window
    // behind, while the bottom one is filled by the outline.
    EXPECT_EQ(shot.Pixel(0, 0), kWindowBackground);                           // outside the rounded corner
    EXPECT_EQ(shot.Pixel(shot.Width() / 2, shot.Height() - 1), kBorder);       // bottom edge
    EXPECT_EQ(shot.Pixel(0, shot.Height() / 2), kBorder);                      // left edge
    EXPECT_EQ(shot.Pixel(1, shot.Height() / 2), kBorder);                      // two pixels wide
    // Pixels 0 and 1 are outline, so 2 is the first one of the body; this catches an outline that
    // is too thick.
    EXPECT_EQ(shot.Pixel(2, shot.Height() / 2), kNormalBackground);
    EXPECT_EQ(shot.Pixel(shot.Width() - 1, shot.Height() - 1), kBorder);       // square bottom corner
}

TEST_F(SwitchButtonTest, ClickPressesTheTabAndSendsItsIdAndWindow)
{
    Make(tab);
    RECT client = {};
    ::GetClientRect(tab, &client);
    // The client area ends at right - 1 and bottom - 1, so this point is just inside the far
    // corner and the whole tab must react, not only its label.
    ViewTestKit::Click(tab, client.right - 2, client.bottom - 2);
    ASSERT_EQ(parent.Recorded(WM_COMMAND).size(), 1u);
    const auto command = parent.Recorded(WM_COMMAND)[0];
    // wParam packs the id in its low word and the notification code in its high word; lParam holds
    // the sender's handle, as for a standard button.
    EXPECT_EQ(LOWORD(command.wParam), kId);
    EXPECT_EQ(HIWORD(command.wParam), BN_CLICKED);
    EXPECT_EQ(command.lParam, reinterpret_cast<LPARAM>(static_cast<HWND>(tab)));
    EXPECT_TRUE(tab.IsPressed());
    EXPECT_EQ(Body(ViewTestKit::Render(tab)), kPressedBackground);

    ViewTestKit::Click(tab, 3, 3); // the pressed tab still reports its clicks; the group decides
    EXPECT_EQ(parent.Recorded(WM_COMMAND).size(), 2u);
    EXPECT_TRUE(tab.IsPressed());
}

TEST_F(SwitchButtonTest, NoClickNoPress)
{
    struct Case {
        const char* name;
        std::vector<std::pair<UINT, POINT>> steps;
    };
    // In the last two cases the button comes up inside the tab, so only the press having been
    // dropped in between can prevent the click.
    const Case cases[] = {
        {"released outside", {{WM_LBUTTONDOWN, {5, 5}}, {WM_LBUTTONUP, {-3, 5}}}},
        {"up alone", {{WM_LBUTTONUP, {5, 5}}}},
        {"cancelled", {{WM_LBUTTONDOWN, {5, 5}}, {WM_CANCELMODE, {0, 0}}, {WM_LBUTTONUP, {5, 5}}}},
        {"hidden meanwhile", {{WM_LBUTTONDOWN, {5, 5}}, {WM_SHOWWINDOW, {0, 0}}, {WM_LBUTTONUP, {5, 5}}}},
    };
    // One tab serves all the cases, so a press left over from one would turn up as a command in a
    // later one.
    Make(tab);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& step : c.steps)
            ViewTestKit::Send(tab, step.first, step.second.x, step.second.y);
        EXPECT_FALSE(tab.IsPressed());
        EXPECT_TRUE(parent.Recorded(WM_COMMAND).empty());
        // The tab must also let go of the mouse, or later mouse messages would keep going to it.
        EXPECT_NE(::GetCapture(), static_cast<HWND>(tab));
    }
}

TEST_F(SwitchButtonTest, DoubleClickCountsAsAPress)
{
    Make(tab);
    // For a window class with CS_DBLCLKS, Windows sends this message in place of the second
    // button-down. Were it ignored, the second of two quick clicks would be lost.
    ViewTestKit::Send(tab, WM_LBUTTONDBLCLK, 5, 5);
    ViewTestKit::Send(tab, WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(parent.Recorded(WM_COMMAND).size(), 1u);
    EXPECT_TRUE(tab.IsPressed());
}

TEST_F(SwitchButtonTest, DisabledTabShowsTheDisableColoursAndIgnoresClicks)
{
    Make(tab);
    ::EnableWindow(tab, FALSE);
    const WindowCapture shot = ViewTestKit::Render(tab);
    EXPECT_EQ(Body(shot), kDisabledBackground);
    EXPECT_GT(LabelPixels(shot, kDisabledText), 10);
    ViewTestKit::Click(tab, 5, 5);
    EXPECT_FALSE(tab.IsPressed());
    EXPECT_TRUE(parent.Recorded(WM_COMMAND).empty());
    ::EnableWindow(tab, TRUE);
    // Being disabled only overrides the look; enabling the tab brings back the normal colours.
    EXPECT_EQ(Body(ViewTestKit::Render(tab)), kNormalBackground);
}

TEST_F(SwitchButtonTest, WithoutAFontTheTabIsItsMarginsAndPaintsNoLabel)
{
    DhSwitchButton bare;
    bare.CreateButton(parent, nullptr, kId);
    bare.SetHMargin(kHMargin).SetVMargin(kVMargin).SetBackgroundColor(kWindowBackground);
    bare.Init(0, 0, L"My Device", kNormalBackground, kNormalText, kPressedBackground, kPressedText);
    RECT client = {};
    ::GetClientRect(bare, &client);
    EXPECT_EQ(client.right, 2 * kHMargin);
    EXPECT_EQ(client.bottom, 2 * kVMargin);
    const WindowCapture shot = ViewTestKit::Render(bare);
    // The two counts must add up to every pixel, 60 * 16 = 960, so a single pixel of text or of a
    // blended edge fails the test.
    EXPECT_EQ(shot.CountPixels(kNormalBackground) + shot.CountPixels(kWindowBackground), client.right * client.bottom);
    ::RedrawWindow(bare, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // A tab without a label still has to take clicks.
    ViewTestKit::Click(bare, 2, 2);
    EXPECT_TRUE(bare.IsPressed());
}

TEST_F(SwitchButtonTest, CreatingAndDestroyingTabsLeaksNoGdiObjects)
{
    auto makeSome = [&](int count) {
        for (int i = 0; i < count; ++i) {
            DhSwitchButton t;
            // Scale 1.5 and a new x each round exercise creation, painting and clicking with
            // varied values.
            Make(t, i, 0, 1.5f);
            ViewTestKit::Render(t);
            ::RedrawWindow(t, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            ViewTestKit::Click(t, 3, 3);
        }
    };
    // The first rounds may create objects that are kept for the whole process. They run before the
    // counter is made so that they are not taken for leaks.
    makeSome(2);
    testsupport::GdiObjectCounter counter;
    ASSERT_GE(counter.Baseline(), 0);
    // Fifty rounds magnify a leak: one object lost per tab would show as 50.
    makeSome(50);
    EXPECT_EQ(counter.Delta(), 0);
}

TEST_F(SwitchButtonTest, DestructorDestroysTheWindow)
{
    HWND window = nullptr;
    {
        DhSwitchButton t;
        Make(t);
        // The handle is copied out because the tab is gone when IsWindow is asked again.
        window = t;
        ASSERT_TRUE(::IsWindow(window));
    }
    EXPECT_FALSE(::IsWindow(window));
}

// --- on screen -----------------------------------------------------------------------------------

// A repaint keeps no stale look: after each change the screen (WM_PAINT) is exactly a fresh rendering
// (WM_PRINTCLIENT) and differs from the screen before the change.
TEST_F(SwitchButtonTest, EveryRepaintShowsTheCurrentLookOnScreen)
{
    // A child of a hidden parent is not visible and gets no WM_PAINT, so the parent is shown
    // first.
    parent.Show();
    Make(tab, 20, 10);
    // The steps run on one tab and build on each other: "enabled" undoes "disabled", and the scale
    // of 2 stays in force for the label and size steps.
    ViewTestKit::ExpectEachRepaintIsAFreshRendering(tab, {
        {"pressed", [&] { tab.SetPressedStatus(); }},
        {"reset", [&] { tab.ResetStatus(); }},
        {"disabled", [&] { ::EnableWindow(tab, FALSE); }},
        {"enabled", [&] { ::EnableWindow(tab, TRUE); }},
        {"window background", [&] { tab.SetBackgroundColor(RGB(0x70, 0x10, 0x70)); }},
        {"border", [&] { tab.SetColorBorder(RGB(0x10, 0xF0, 0xF0)); }},
        {"scale", [&] { tab.SetDpiScale(2.0f); }},
        {"label", [&] {
             // Place and colours stay as they were, so the label is the only argument that changes
             // the look.
             tab.Init(20, 10, L"Gearloft", kNormalBackground, kNormalText, kPressedBackground, kPressedText);
         }},
        {"size", [&] {
             // The same corner with a new size, 200 by 50, which no longer follows from label and
             // margins.
             RECT place = {20, 10, 220, 60};
             tab.MoveWindow(&place, FALSE);
         }},
    });
}

TEST_F(SwitchButtonTest, RealMouseClickPressesTheTabOnScreen)
{
    parent.Show();
    Make(tab, 20, 10);
    ::UpdateWindow(tab);
    // UpdateWindow has delivered any pending WM_PAINT, so the capture does not read pixels from
    // before the tab was painted.
    EXPECT_EQ(Body(WindowCapture(tab)), kNormalBackground);
    ViewTestKit::InjectClick(tab, 5, 5);
    // Injected input arrives through the message queue, so messages are pumped until the command
    // is recorded, for 3000 ms at most.
    EXPECT_TRUE(MessagePump::PumpUntil([&] { return !parent.Recorded(WM_COMMAND).empty(); }, 3000));
    ASSERT_EQ(parent.Recorded(WM_COMMAND).size(), 1u);
    EXPECT_EQ(parent.Recorded(WM_COMMAND)[0].lParam, reinterpret_cast<LPARAM>(static_cast<HWND>(tab)));
    ::UpdateWindow(tab);
    EXPECT_EQ(Body(WindowCapture(tab)), kPressedBackground);
    tab.ResetStatus();
    ::UpdateWindow(tab);
    EXPECT_EQ(Body(WindowCapture(tab)), kNormalBackground);
}

} // namespace
