// Creation of the strip: layout per DPI scale, image lookups, font, initial state.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "libTitle/host/I18n.h"
#include "libTitle/services/Globals.h"
#include "libTitle/geometry/TitlebarLayout.h"
#include "tests/rightwindow/StripFixture.h"
#include "tests/support/CaptionButtonRows.h"
#include "tests/support/GdiObjectCounter.h"
#include "tests/support/GeometryPrinting.h"
#include "tests/support/RecordChecks.h"
#include "tests/support/TooltipProbe.h"

namespace {

struct LayoutCase {
    float scale;
    int top;
    int gap;
};

// The row's arithmetic at every scale is tested as values (StripLayoutValueTest); these prove that the
// window code applies it. At 1.4 the single product 15 x 1.4f is exactly 21 while the exact one lies
// just below it.
const LayoutCase kLayoutCases[] = {{1.0f, 8, 15}, {1.4f, 11, 21}};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << "scale " << c.scale;
}

class StripLayoutTest : public StripFixture, public ::testing::WithParamInterface<LayoutCase> {};

// The button gap is fixed by the first strip of a process, so each scale runs in a process of its own.
TEST_P(StripLayoutTest, ButtonsAreWhereTheLayoutPutsThem)
{
    const LayoutCase c = GetParam();
    AddAllImages();
    CreateStrip(c.scale);

    // One shown button in each slot, left to right.
    const std::vector<int> row = testsupport::ShownCaptionButtonIds();
    ASSERT_EQ(row.size(), static_cast<size_t>(kStripSlotCount));
    // The value's input as the strip read it: each placed button's rectangle.
    TitlebarLayoutInput input;
    input.scale = WTL::DpiScale(c.scale);
    input.buttonGap = c.gap;
    for (int slot = 0; slot < kStripSlotCount; ++slot) {
        HWND button = ButtonWindow(row[slot]);
        ASSERT_NE(button, nullptr);
        input.buttons[slot] = RectInParent(button);
        EXPECT_GT(input.buttons[slot].right - input.buttons[slot].left, 0);
    }
    // Each button sits where the value puts it once the ones to its left are placed.
    for (int slot = 0; slot < kStripSlotCount; ++slot) {
        SCOPED_TRACE(row[slot]);
        HWND button = ButtonWindow(row[slot]);
        EXPECT_TRUE(HasVisibleStyle(button));
        EXPECT_NE(::GetWindowLongW(button, GWL_STYLE) & WS_TABSTOP, 0) << "made with the flag true";
        input.buttonsPlaced = slot;
        const RECT expected = ComputeTitlebarLayout(input).buttons[slot];
        EXPECT_EQ((POINT{input.buttons[slot].left, input.buttons[slot].top}), (POINT{expected.left, expected.top}));
        EXPECT_EQ(expected.top, c.top);
    }
    EXPECT_EQ(input.buttons[kSlotHelp].left - input.buttons[kSlotHome].right, c.gap);

    HWND reset = ButtonWindow(ID_BTN_RESET);
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(HasVisibleStyle(reset));
    const RECT resetRect = RectInParent(reset);
    EXPECT_EQ((POINT{resetRect.left, resetRect.top}), (POINT{input.buttons[kSlotMax].left, input.buttons[kSlotMax].top}))
        << "the restore button shares the maximise slot";

    input.buttonsPlaced = kStripSlotCount;
    const TitlebarLayout layout = ComputeTitlebarLayout(input);
    RECT client = {};
    ::GetClientRect(strip, &client);
    EXPECT_EQ((SIZE{client.right, client.bottom}), (SIZE{layout.stripWidth, created.bottom - created.top}));
    EXPECT_EQ(layout.stripWidth, input.buttons[kSlotClose].right);
    const RECT placed = RectInParent(strip);
    EXPECT_EQ((POINT{placed.left, placed.top}), (POINT{created.left, created.top}));
    EXPECT_EQ(StripState(strip).HelpRight(), input.buttons[kSlotHelp].right);
    EXPECT_FALSE(StripState(strip).Maximized());
}

INSTANTIATE_TEST_SUITE_P(Scales, StripLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return "Scale" + std::to_string(std::lround(info.param.scale * 100));
                         });

// Until its window is made a strip holds nothing: it makes no GDI object (the title bar hands it its
// brush) and asks the host nothing. That its update check stays off until the host enables it is what
// the menu shows (SettingsMenuTest, CheckForUpdatesBeforeHostEnabledIt).
TEST_F(StripFixture, ConstructionMakesNoGdiObjectAndAsksNothing)
{
    { DhTitlebarRightWindow warmUp; }
    testsupport::GdiObjectCounter counter;
    ASSERT_GE(counter.Baseline(), 0);
    host.ClearReceived();
    {
        DhTitlebarRightWindow fresh;
        EXPECT_EQ(counter.Delta(), 0);
    }
    EXPECT_EQ(counter.Delta(), 0);
    EXPECT_TRUE(host.Received().empty());
}

// The strip's window class and the style it takes when its creator passes none.
TEST_F(StripFixture, DefaultStyleAndWindowClass)
{
    CreateStrip(1.0f);
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(strip, GWL_STYLE)), static_cast<DWORD>(WS_CHILD | WS_VISIBLE))
        << "the title bar's own style";
    EXPECT_EQ(::GetWindowLongW(strip, GWL_EXSTYLE), 0);

    DhTitlebarRightWindow plain;
    RECT rect = {0, 60, 200, 100};
    ASSERT_NE(plain.Create(parent, rect), nullptr);
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(plain, GWL_STYLE)), 0x56000000u);
    EXPECT_EQ(::GetWindowLongW(plain, GWL_EXSTYLE), 0);
    EXPECT_EQ(::GetClassLongW(plain, GCL_STYLE), static_cast<DWORD>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
    EXPECT_EQ(reinterpret_cast<HCURSOR>(::GetClassLongPtrW(plain, GCLP_HCURSOR)), ::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(::GetClassLongPtrW(plain, GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    wchar_t name[64] = {};
    ::GetClassNameW(plain, name, 64);
    EXPECT_EQ(std::wstring(name).rfind(L"ATL:", 0), 0u) << std::wstring(name).c_str();
    ::DestroyWindow(plain);
}

TEST_F(StripFixture, EveryImageKeyPresentAfterCreationNullWhereMissing)
{
    Gdiplus::Bitmap* home = AddImage("common\\main-home-normal.png", 30, 24);
    Gdiplus::Bitmap* close = AddImage("common\\close-pressed.png", 30, 24);
    CreateStrip(1.0f);

    const ModuleImageTable& table = host.Images();
    EXPECT_EQ(table.size(), StripImageKeys().size());
    for (const std::string& key : StripImageKeys()) {
        SCOPED_TRACE(key);
        auto it = table.find(key);
        ASSERT_NE(it, table.end());
        if (key == "common\\main-home-normal.png")
            EXPECT_EQ(it->second, home);
        else if (key == "common\\close-pressed.png")
            EXPECT_EQ(it->second, close);
        else
            EXPECT_EQ(it->second, nullptr);
    }
    // The present normal image sizes its button; the others have nothing to be sized by.
    const RECT homeRect = RectInParent(ButtonWindow(ID_BTN_HOME));
    EXPECT_EQ(homeRect.right - homeRect.left, 30);
}

TEST_F(StripFixture, NoImageTableGivesNullBitmapsAndStillCreates)
{
    CreateStrip(1.0f);
    g_imageTable = nullptr;
    DhTitlebarRightWindow second;
    StripState(second).BkgBrush().reset(::CreateSolidBrush(kBackground));
    RECT rect = {0, 0, 200, 40};
    ASSERT_NE(second.Create(parent, rect, nullptr, WS_CHILD | WS_VISIBLE), nullptr);
    EXPECT_NE(::GetDlgItem(second, ID_BTN_CLOSE), nullptr);
    ::DestroyWindow(second);
}

TEST_F(StripFixture, AsksForItsFontOnceAndKeepsTheAnswer)
{
    AddAllImages();
    CreateStrip(1.0f);
    const std::vector<ReceivedRecord> fonts = host.RecordsOf(LIBPLATFORM_COMMAND_GET_FONT);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].key, "font:15:normal");
    ExpectZeroExcept(fonts[0], {Field::Command, Field::Key});
    ASSERT_EQ(host.FontsAnswered().size(), 1u);
    EXPECT_EQ(StripState(strip).Font(), host.FontsAnswered()[0]);
    // Creation sends nothing else.
    EXPECT_EQ(host.Received().size(), 1u);
}

// Creation order: pens and the fourteen image lookups come before the font request, the buttons after it.
TEST_F(StripFixture, ImagesLookedUpBeforeTheFontRequestButtonsMadeAfterIt)
{
    size_t keysAtRequest = 0;
    bool pensAtRequest = false;
    bool buttonAtRequest = true;
    host.SetAnswer(LIBPLATFORM_COMMAND_GET_FONT, [&](ModuleCommand&) {
        keysAtRequest = host.Images().size();
        pensAtRequest = StripState(strip).SepPenLeft() && StripState(strip).SepPenRight();
        buttonAtRequest = ::GetDlgItem(strip, ID_BTN_HOME) != nullptr;
    });
    CreateStrip(1.0f);
    EXPECT_EQ(keysAtRequest, StripImageKeys().size());
    EXPECT_TRUE(pensAtRequest);
    EXPECT_FALSE(buttonAtRequest);
    EXPECT_NE(ButtonWindow(ID_BTN_HOME), nullptr);
}

// Every button takes the two images of its own row. A button is the size of its normal bitmap, or of
// its pressed one when it has no normal bitmap (at 100 %): with both present, then with only the pressed
// ones, a key given to the wrong button or the wrong argument shows in the sizes.
TEST_F(StripFixture, EachButtonGetsTheImagesOfItsRow)
{
    CreateStrip(1.0f);
    const std::vector<int> ids = testsupport::CaptionButtonIds(); // rows of StripImageKeys()
    const auto normalSize = [](int row) { return SIZE{20 + 2 * row, 20 + row}; };
    const auto pressedSize = [](int row) { return SIZE{60 + 2 * row, 40 + row}; };
    for (bool pressedOnly : {false, true}) {
        SCOPED_TRACE(pressedOnly ? "pressed images only" : "normal and pressed images");
        for (int row = 0; row < kCaptionButtonCount; ++row) {
            host.Images()[StripImageKeys()[2 * row]] = nullptr;
            if (!pressedOnly)
                AddImage(StripImageKeys()[2 * row], normalSize(row).cx, normalSize(row).cy);
            AddImage(StripImageKeys()[2 * row + 1], pressedSize(row).cx, pressedSize(row).cy);
        }
        DhTitlebarRightWindow probe;
        StripState(probe).BkgBrush().reset(::CreateSolidBrush(kBackground));
        RECT rect = {0, 60, 400, 100};
        ASSERT_NE(probe.Create(parent, rect, nullptr, WS_CHILD | WS_VISIBLE), nullptr);
        for (int row = 0; row < kCaptionButtonCount; ++row) {
            SCOPED_TRACE(ids[row]);
            const SIZE expected = pressedOnly ? pressedSize(row) : normalSize(row);
            RECT client = {};
            ::GetClientRect(::GetDlgItem(probe, ids[row]), &client);
            EXPECT_EQ(client.right, expected.cx);
            EXPECT_EQ(client.bottom, expected.cy);
        }
        ::DestroyWindow(probe);
    }
}

TEST_F(StripFixture, WithoutFontAnswerTheFontStaysNull)
{
    host.ClearAnswer(LIBPLATFORM_COMMAND_GET_FONT);
    AddAllImages();
    CreateStrip(1.0f);
    EXPECT_EQ(StripState(strip).Font(), nullptr);
    EXPECT_NE(ButtonWindow(ID_BTN_SETTING), nullptr);
}

} // namespace

namespace {

// The gap belongs to the process: a later strip at another scale keeps the first one's gap, while
// its top follows the scale of the moment.
TEST_F(StripFixture, ButtonGapIsFixedByTheFirstStripOfTheProcess)
{
    AddAllImages();
    CreateStrip(1.0f);
    testsupport::ScopedDpiScale laterScale(2.0f);
    DhTitlebarRightWindow later;
    StripState(later).BkgBrush().reset(::CreateSolidBrush(kBackground));
    RECT rect = {0, 60, 400, 140};
    ASSERT_NE(later.Create(parent, rect, nullptr, WS_CHILD | WS_VISIBLE), nullptr);
    const RECT home = RectInParent(::GetDlgItem(later, ID_BTN_HOME));
    const RECT help = RectInParent(::GetDlgItem(later, ID_BTN_HELP));
    EXPECT_EQ(home.top, 16);
    EXPECT_EQ(help.left - home.right, 15);
    ::DestroyWindow(later);
}

} // namespace

namespace {

struct Tooltip {
    HWND window;
    std::wstring text;
};

// The tooltip window of this thread that holds a tool for `button`, and its text; null and empty: none.
Tooltip TooltipOf(HWND button)
{
    const HWND window = testsupport::TooltipProbe::Find(button);
    return Tooltip{window, window ? testsupport::TooltipProbe::Text(window, button) : std::wstring()};
}

// Each button shows the tooltip its row names, translated; a row without one shows none.
TEST_F(StripFixture, TooltipsAreTheRowsTranslated)
{
    // German, so that a translated text differs from its key.
    I18nSetLanguage(nullptr, "de");
    AddAllImages();
    CreateStrip(1.0f);
    struct Case {
        WORD id;
        const wchar_t* key; // null: no tooltip
    };
    std::vector<Case> cases;
    for (const CaptionButton& button : kCaptionButtons)
        cases.push_back({button.id, button.tooltip});
    HWND shared = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::wstring expected = c.key ? wxGetTranslation(c.key, L"Title") : L"";
        const Tooltip tooltip = TooltipOf(ButtonWindow(c.id));
        if (c.key && !shared)
            shared = tooltip.window;
        if (c.key) { // one tooltip window, one tool per button
            EXPECT_EQ(tooltip.window, shared);
        }
        EXPECT_EQ(tooltip.text, expected);
        if (c.key) {
            EXPECT_NE(expected, c.key);
            // The host's font reaches the tooltip (which keeps a copy of its own).
            ASSERT_NE(tooltip.window, nullptr);
            LOGFONTW shown = {};
            LOGFONTW answered = {};
            ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(tooltip.window, WM_GETFONT, 0, 0)), sizeof(shown),
                         &shown);
            ASSERT_EQ(::GetObjectW(StripState(strip).Font(), sizeof(answered), &answered), static_cast<int>(sizeof(answered)));
            EXPECT_EQ(shown.lfHeight, answered.lfHeight);
            EXPECT_EQ(std::wstring(shown.lfFaceName), answered.lfFaceName);
        }
    }
    ASSERT_NE(shared, nullptr);
    const auto tooltips = std::count_if(cases.begin(), cases.end(), [](const Case& c) { return c.key != nullptr; });
    EXPECT_EQ(::SendMessageW(shared, TTM_GETTOOLCOUNT, 0, 0), tooltips);
    I18nSetLanguage(nullptr, nullptr);
}

} // namespace
