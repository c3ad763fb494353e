// The help and settings menu, driven as a user drives it: the real modal menu opened by the settings
// button, an entry chosen with the keyboard from inside the menu loop (or the menu dismissed).
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libTitle/host/BASUtilityApp.h"
#include "libTitle/host/I18n.h"
#include "libTitle/services/Globals.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/rightwindow/StripFixture.h"
#include "tests/support/ImportHook.h"
#include "tests/support/MessagePump.h"
#include "tests/support/WindowCapture.h"
#include "winframe/DpiScale.h"
#include "winframe/GdiHandle.h"
#include "tests/support/RecordChecks.h"
#include "tests/support/WindowCapture.h"
#include "winframe/CMenu.h"

namespace {

using testsupport::MessagePump;
using testsupport::WindowCapture;

std::vector<std::string> g_opened;
void __cdecl RecordOpenedUrl(const char* url)
{
    g_opened.push_back(url ? url : "<null>");
}

struct Entry {
    UINT id;            // 0: separator
    const wchar_t* text;
};

// Top to bottom, as the user sees it.
const Entry kEntries[] = {
    {1, L"Tutorial"},     {8, L"Frequently Asked Questions"}, {0, nullptr},
    {2, L"settings"},     {9, L"check-for-updates"},          {10, L"About"},
    {0, nullptr},         {4, L"Product"},                    {7, L"Send Us Feedback"},
    {6, L"support-center"}, {0, nullptr},                     {11, L"facebook-user"},
    {12, L"twitter-user"}, {13, L"youtube-user"},
};

class SettingsMenuFixture : public StripFixture {
protected:
    void SetUp() override
    {
        g_opened.clear();
        BASUtilityApp::SetOpenUrlSink(&RecordOpenedUrl);
        for (const char* key : {"url:help", "url:question", "url:product", "url:support", "url:facebook",
                                "url:twitter", "url:google"})
            host.Urls()[key] = std::string("https://") + (key + 4) + ".example.com/";
        parent.Show();
        AddAllImages();
        CreateStrip(1.0f);
        host.ClearReceived();
    }
    void TearDown() override { BASUtilityApp::SetOpenUrlSink(nullptr); }

    // Opens the menu with the settings button's command and takes `action` inside its loop.
    void RunMenu(MenuDriver::Action action, HMENU* menu = nullptr)
    {
        MenuDriver driver(strip, action);
        EXPECT_EQ(SendCommand(ID_BTN_SETTING), 0);
        EXPECT_TRUE(driver.Idled());
        EXPECT_FALSE(driver.TimedOut());
        ASSERT_NE(driver.Menu(), nullptr);
        EXPECT_FALSE(::IsMenu(driver.Menu())) << "the menu is destroyed before the handler returns";
        if (menu)
            *menu = driver.Menu();
        lastItems = driver.Items();
        lastMeasures = driver.MeasureCount();
        lastMenuRect = driver.MenuWindowRect();
    }

    std::vector<MenuDriver::Item> lastItems;
    int lastMeasures = 0;
    RECT lastMenuRect = {};
};

struct ChoiceCase {
    const char* name;
    int selectable;        // position among the selectable entries; 0: dismissed
    const char* urlKey;    // looked up and opened; null: none
    const char* command;   // sent; null: none
};

const ChoiceCase kChoices[] = {
    {"Tutorial", 1, "url:help", nullptr},
    {"Faq", 2, "url:question", nullptr},
    {"Settings", 3, nullptr, LIBPLATFORM_COMMAND_OPEN_SETTING},
    {"CheckForUpdatesBeforeHostEnabledIt", 4, nullptr, nullptr},
    {"About", 5, nullptr, LIBTITLE_COMMAND_OPEN_ABOUT},
    {"Product", 6, "url:product", nullptr},
    {"Feedback", 7, nullptr, LIBTITLE_COMMAND_OPEN_FEEDBACK},
    {"Support", 8, "url:support", nullptr},
    {"Facebook", 9, "url:facebook", nullptr},
    {"Twitter", 10, "url:twitter", nullptr},
    {"Youtube", 11, "url:google", nullptr},
    {"Dismissed", 0, nullptr, nullptr},
};

void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsMenuChoiceTest : public SettingsMenuFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SettingsMenuChoiceTest, HostReceivesAndBrowserOpensWhatTheEntrySays)
{
    const ChoiceCase c = GetParam();
    RunMenu(c.selectable ? MenuDriver::Choose(c.selectable) : MenuDriver::Dismiss());

    std::vector<std::string> expectedNames;
    if (c.urlKey)
        expectedNames.push_back(LIBPLATFORM_COMMAND_FIND_URL);
    if (c.command)
        expectedNames.push_back(c.command);
    EXPECT_EQ(host.Names(), expectedNames);
    for (const ReceivedRecord& record : host.Received()) {
        if (c.urlKey) {
            EXPECT_EQ(record.key, c.urlKey);
            ExpectZeroExcept(record, {Field::Command, Field::Key});
        } else {
            ExpectZeroExcept(record, {Field::Command});
        }
    }
    if (c.urlKey)
        EXPECT_EQ(g_opened, std::vector<std::string>{host.Urls()[c.urlKey]});
    else
        EXPECT_TRUE(g_opened.empty());
}

INSTANTIATE_TEST_SUITE_P(Entries, SettingsMenuChoiceTest, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsMenuFixture, FourteenOwnerDrawnEntriesCarryTheTranslations)
{
    RunMenu(MenuDriver::Dismiss());
    ASSERT_EQ(lastItems.size(), sizeof(kEntries) / sizeof(kEntries[0]));
    for (size_t i = 0; i < lastItems.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "position " << i + 1);
        const MenuDriver::Item& item = lastItems[i];
        if (kEntries[i].id == 0) {
            EXPECT_EQ(item.type, static_cast<UINT>(MFT_SEPARATOR));
            EXPECT_EQ(item.data, 0u);
            continue;
        }
        EXPECT_EQ(item.type, static_cast<UINT>(MFT_OWNERDRAW));
        // Appended with the one flag: enabled and unchecked (the loop may have highlighted one).
        EXPECT_EQ(item.state & ~static_cast<UINT>(MFS_HILITE), 0u);
        EXPECT_EQ(item.id, kEntries[i].id);
        // The library's own pointer, not a copy.
        EXPECT_EQ(item.data, reinterpret_cast<ULONG_PTR>(wxGetTranslation(kEntries[i].text, L"Title")));
        // The same text as the item's string, for GetMenuString and assistive technology, its first letter
        // marked as the access key that the menu's letters act on.
        EXPECT_EQ(item.text, L"&" + std::wstring(wxGetTranslation(kEntries[i].text, L"Title")));
    }
    // The strip measured its items (they are owner-drawn, its map answers).
    EXPECT_GE(lastMeasures, 11);
}

// What a screen reader reads for each item, in the user's language: the translation, not the key.
TEST_F(SettingsMenuFixture, EveryItemIsNamedInTheUsersLanguage)
{
    struct LanguageCase {
        const char* language;
        size_t position;
        const wchar_t* name;
    };
    const LanguageCase cases[] = {
        {"en", 0, L"Tutorial"}, {"en", 4, L"Check for Updates"}, {"en", 9, L"Support Center"},
        {"de", 0, L"Anleitung"}, {"de", 4, L"Nach Updates suchen"}, {"de", 5, L"Info"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.language << " position " << c.position + 1);
        I18nSetLanguage(nullptr, c.language);
        RunMenu(MenuDriver::Dismiss());
        ASSERT_GT(lastItems.size(), c.position);
        EXPECT_EQ(lastItems[c.position].text, L"&" + std::wstring(c.name));
    }
    I18nSetLanguage(nullptr, nullptr);
}

// The item's string sits beside the owner-draw type: here it changes neither the menu's size nor a
// pixel of it. The same items without strings, tracked by the same owner, are the comparison.
TEST_F(SettingsMenuFixture, TheItemStringsChangeNeitherSizeNorPixels)
{
    ::SetForegroundWindow(parent);
    const auto capture = [](WindowCapture*& out) {
        return [&out](HWND menuWindow, HMENU) {
            ::RedrawWindow(menuWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            out = new WindowCapture(menuWindow);
        };
    };
    WindowCapture* named = nullptr;
    RunMenu(MenuDriver::Inspect(capture(named)));
    const RECT namedRect = lastMenuRect;

    WindowCapture* bare = nullptr;
    {
        MenuDriver driver(strip, MenuDriver::Inspect(capture(bare)));
        WTL::CMenu menu;
        menu.CreatePopupMenu();
        for (const Entry& entry : kEntries) {
            if (entry.id == 0)
                menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
            else
                menu.AppendMenu(MF_OWNERDRAW, entry.id, wxGetTranslation(entry.text, L"Title"));
        }
        ::TrackPopupMenu(menu, TPM_RETURNCMD, namedRect.left, namedRect.top, 0, strip, nullptr);
        ASSERT_TRUE(driver.Idled());
        const RECT bareRect = driver.MenuWindowRect();
        EXPECT_EQ(namedRect.right - namedRect.left, bareRect.right - bareRect.left);
        EXPECT_EQ(namedRect.bottom - namedRect.top, bareRect.bottom - bareRect.top);
    }
    ASSERT_NE(named, nullptr);
    ASSERT_NE(bare, nullptr);
    ASSERT_TRUE(named->Valid());
    // The capture holds the drawn items, not an empty window.
    EXPECT_LT(named->CountPixels(named->Pixel(0, 0)), named->Width() * named->Height() * 9 / 10);
    EXPECT_EQ(0, WindowCapture::DifferentPixels(*named, *bare));
    if (HasFailure()) {
        named->SavePng(WindowCapture::DiagnosticPath(L"named"));
        bare->SavePng(WindowCapture::DiagnosticPath(L"bare"));
    }
    delete named;
    delete bare;
}

struct LetterCase {
    const char* name;
    const char* language;
    WORD key;             // pressed for real inside the open menu
    const char* urlKey;   // looked up and opened; null: none
    const char* command;  // sent; null: none
};

// Letters that begin one item each, in the language shown.
const LetterCase kLetters[] = {
    {"EnglishAbout", "en", 'A', nullptr, LIBTITLE_COMMAND_OPEN_ABOUT},
    {"EnglishYouTube", "en", 'Y', "url:google", nullptr},
    {"GermanSettings", "de", 'E', nullptr, LIBPLATFORM_COMMAND_OPEN_SETTING},
    {"GermanTutorial", "de", 'A', "url:help", nullptr},
};

void PrintTo(const LetterCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsMenuLetterTest : public SettingsMenuFixture, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(SettingsMenuLetterTest, TypingTheLetterThatBeginsOneItemRunsIt)
{
    const LetterCase c = GetParam();
    I18nSetLanguage(nullptr, c.language);
    ::SetForegroundWindow(parent);
    MessagePump::PumpPending();
    RunMenu(MenuDriver::Type({c.key}));
    I18nSetLanguage(nullptr, nullptr);
    std::vector<std::string> expected;
    if (c.urlKey)
        expected.push_back(LIBPLATFORM_COMMAND_FIND_URL);
    if (c.command)
        expected.push_back(c.command);
    EXPECT_EQ(host.Names(), expected);
    if (c.urlKey) {
        EXPECT_EQ(g_opened, std::vector<std::string>{host.Urls()[c.urlKey]});
    }
}

INSTANTIATE_TEST_SUITE_P(Letters, SettingsMenuLetterTest, ::testing::ValuesIn(kLetters),
                         [](const ::testing::TestParamInfo<LetterCase>& info) { return std::string(info.param.name); });

// A letter that begins several items moves the selection to the next of them, as access keys do. This
// platform's menu loop ignores the answer that selects (it only runs or closes), so the answer itself
// is what is checked here.
TEST_F(SettingsMenuFixture, ALetterSharedBySeveralItemsSelectsTheNextOfThem)
{
    std::vector<LRESULT> answers;
    LRESULT otherMenu = -1;
    RunMenu(MenuDriver::Inspect([&](HWND, HMENU menu) {
        const auto type = [&](wchar_t letter) {
            return ::SendMessageW(strip, WM_MENUCHAR, MAKEWPARAM(letter, MF_POPUP), reinterpret_cast<LPARAM>(menu));
        };
        const auto highlight = [&](int position) {
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                MENUITEMINFOW info = {};
                info.cbSize = sizeof(info);
                info.fMask = MIIM_STATE;
                info.fState = i == position ? MFS_HILITE : 0;
                ::SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
            }
        };
        // "Settings" (4), "Send Us Feedback" (9), "Support Center" (10): positions counted from 0.
        highlight(-1);
        answers.push_back(type(L's'));
        highlight(3);
        answers.push_back(type(L'S'));
        highlight(8);
        answers.push_back(type(L's'));
        highlight(9);
        answers.push_back(type(L's'));
        answers.push_back(type(L'q')); // begins no item
        HMENU other = ::CreatePopupMenu();
        otherMenu = ::SendMessageW(strip, WM_MENUCHAR, MAKEWPARAM(L's', MF_POPUP), reinterpret_cast<LPARAM>(other));
        ::DestroyMenu(other);
    }));
    const std::vector<LRESULT> expected = {MAKELRESULT(3, MNC_SELECT), MAKELRESULT(8, MNC_SELECT),
                                           MAKELRESULT(9, MNC_SELECT), MAKELRESULT(3, MNC_SELECT),
                                           MAKELRESULT(0, MNC_IGNORE)};
    EXPECT_EQ(answers, expected);
    // Another menu's letters are not the strip's: the default answer, which neither runs nor selects.
    EXPECT_NE(HIWORD(otherMenu), MNC_SELECT);
    EXPECT_NE(HIWORD(otherMenu), MNC_EXECUTE);
    EXPECT_TRUE(host.Received().empty());
}

TEST_F(SettingsMenuFixture, MenuOpensAtTheSettingsButtonsBottomRight)
{
    RECT button = {};
    ::GetWindowRect(ButtonWindow(ID_BTN_SETTING), &button);
    RunMenu(MenuDriver::Dismiss());
    EXPECT_EQ(lastMenuRect.left, button.right);
    EXPECT_EQ(lastMenuRect.top, button.bottom);
}

TEST_F(SettingsMenuFixture, UpdateCheckOnlyWhileTheHostHasItEnabled)
{
    constexpr int kCheckForUpdates = 4;
    RunMenu(MenuDriver::Choose(kCheckForUpdates));
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_CHECK_FOR_UPDATE), 0) << "busy until the host first enables it";
    EXPECT_TRUE(StripState(strip).UpdateCheckBusy());

    StripState(strip).UpdateCheckBusy() = false; // what the host's LIBTITLE_COMMAND_CHECK_FOR_UPDATE does
    RunMenu(MenuDriver::Choose(kCheckForUpdates));
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_CHECK_FOR_UPDATE), 1);
    EXPECT_TRUE(StripState(strip).UpdateCheckBusy());

    RunMenu(MenuDriver::Choose(kCheckForUpdates));
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_CHECK_FOR_UPDATE), 1) << "not again before the host re-enables it";

    StripState(strip).UpdateCheckBusy() = false;
    RunMenu(MenuDriver::Choose(kCheckForUpdates));
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_CHECK_FOR_UPDATE), 2);
    EXPECT_EQ(host.Received().size(), 2u);
    for (const ReceivedRecord& record : host.Received())
        ExpectZeroExcept(record, {Field::Command});
}

// The guard is set before the command goes out: a host that re-enables the check from inside its
// answer (the module's handler clears the guard) finds it set, and leaves the check enabled.
TEST_F(SettingsMenuFixture, UpdateGuardIsSetBeforeTheCommandIsSent)
{
    constexpr int kCheckForUpdates = 4;
    StripState(strip).UpdateCheckBusy() = false;
    int answers = 0;
    bool busyWhileSent = false;
    host.SetAnswer(LIBTITLE_COMMAND_CHECK_FOR_UPDATE, [&](ModuleCommand&) {
        ++answers;
        busyWhileSent = StripState(strip).UpdateCheckBusy();
        StripState(strip).UpdateCheckBusy() = false;
    });
    RunMenu(MenuDriver::Choose(kCheckForUpdates));
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(busyWhileSent);
    EXPECT_FALSE(StripState(strip).UpdateCheckBusy()) << "the host's re-enabling inside its answer stands";
}

// The texts are asked for at every opening: after a change of language the next menu shows the new
// translations (German texts differ from their keys), and the one after that the old ones again.
TEST_F(SettingsMenuFixture, EveryOpeningFetchesTheTranslationsAgain)
{
    auto shownTexts = [this] {
        std::vector<std::wstring> texts;
        for (const MenuDriver::Item& item : lastItems)
            if (item.data)
                texts.push_back(reinterpret_cast<const wchar_t*>(item.data));
        return texts;
    };
    auto translations = [] {
        std::vector<std::wstring> texts;
        for (const Entry& entry : kEntries)
            if (entry.text)
                texts.push_back(wxGetTranslation(entry.text, L"Title"));
        return texts;
    };

    RunMenu(MenuDriver::Dismiss());
    const std::vector<std::wstring> english = shownTexts();
    EXPECT_EQ(english, translations());

    I18nSetLanguage(nullptr, "de");
    RunMenu(MenuDriver::Dismiss());
    const std::vector<std::wstring> german = shownTexts();
    EXPECT_EQ(german, translations());
    ASSERT_EQ(german.size(), english.size());
    EXPECT_EQ(german[2], L"Einstellungen");
    EXPECT_NE(german, english);

    I18nSetLanguage(nullptr, nullptr);
    RunMenu(MenuDriver::Dismiss());
    EXPECT_EQ(shownTexts(), english);
}

TEST_F(SettingsMenuFixture, EveryOpeningBuildsAFreshMenuAndDestroysIt)
{
    HMENU first = nullptr;
    HMENU second = nullptr;
    RunMenu(MenuDriver::Dismiss(), &first);
    RunMenu(MenuDriver::Choose(5), &second);
    EXPECT_FALSE(::IsMenu(first));
    EXPECT_FALSE(::IsMenu(second));
    EXPECT_EQ(host.Names(), std::vector<std::string>{LIBTITLE_COMMAND_OPEN_ABOUT});
}

// Where the strip asked TrackPopupMenu to open the menu; the call goes on to the real menu.
POINT g_trackedAt = {};
int g_trackCalls = 0;
using TrackPopupMenuFunction = BOOL(WINAPI*)(HMENU, UINT, int, int, int, HWND, const RECT*);
TrackPopupMenuFunction g_realTrackPopupMenu = nullptr;

BOOL WINAPI RecordTrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* exclude)
{
    ++g_trackCalls;
    g_trackedAt = POINT{x, y};
    return g_realTrackPopupMenu(menu, flags, x, y, reserved, owner, exclude);
}

// The settings button past the screen's right edge: its corner lies on no monitor, so the x that the menu
// is opened at is pulled back to the work area's right edge, and the real menu opens against that edge.
TEST_F(SettingsMenuFixture, OffTheRightEdgeTheMenuOpensAgainstTheWorkArea)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(parent, MONITOR_DEFAULTTOPRIMARY), &monitor));
    RECT button = {};
    ::GetWindowRect(ButtonWindow(ID_BTN_SETTING), &button);
    RECT frame = {};
    ::GetWindowRect(parent, &frame);
    const int shift = monitor.rcMonitor.right + 20 - button.right;
    ::SetWindowPos(parent, nullptr, frame.left + shift, frame.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::GetWindowRect(ButtonWindow(ID_BTN_SETTING), &button);
    ASSERT_GT(button.right, monitor.rcMonitor.right);

    testsupport::ImportHook hook("user32.dll", "TrackPopupMenu", reinterpret_cast<void*>(&RecordTrackPopupMenu));
    ASSERT_TRUE(hook.Installed());
    g_realTrackPopupMenu = reinterpret_cast<TrackPopupMenuFunction>(hook.Original());
    g_trackCalls = 0;
    RunMenu(MenuDriver::Dismiss());
    EXPECT_EQ(g_trackCalls, 1);
    EXPECT_EQ(g_trackedAt.x, monitor.rcWork.right) << "the corner at " << button.right << " is on no monitor";
    EXPECT_EQ(g_trackedAt.y, button.bottom);
    EXPECT_EQ(lastMenuRect.right, monitor.rcWork.right);
    EXPECT_EQ(lastMenuRect.top, button.bottom);
}


// The open menu as the user sees it, at 100, 150 and 200 % (the host's strip font scaled, as the reference
// host answers it) in English and German: the widest entry's text has as much room on its right as on its
// left, within the glyphs' own side bearings.
struct MarginCase {
    float scale;
    const char* language;
};
void PrintTo(const MarginCase& c, std::ostream* os) { *os << c.scale << " " << c.language; }

using testsupport::WindowCapture;

struct DrawnItem {
    RECT rect;
    int firstInk = -1; // the first column with ink, from the item's left edge
    int extent = 0;    // the text's width as GDI measures it in the menu's own device context
    int bearing = 0;   // the first glyph's left side bearing: its ink starts that far after the text's origin
};
std::vector<DrawnItem>* g_drawn = nullptr;
HFONT g_menuFont = nullptr;

// After the strip has drawn a menu item: where its text begins on screen (the first pixel unlike the item's
// top-left corner) and how wide the text is in the menu's device context and font.
LRESULT CALLBACK CaptureDrawnItems(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (message == WM_DRAWITEM && draw && draw->CtlType == ODT_MENU && g_drawn && draw->itemData) {
        const WindowCapture shot = WindowCapture::FromDc(draw->hDC, draw->rcItem);
        DrawnItem item;
        item.rect = draw->rcItem;
        const COLORREF back = shot.Pixel(0, 0);
        for (int x = 0; x < shot.Width() && item.firstInk < 0; ++x) {
            for (int y = 0; y < shot.Height(); ++y) {
                if (shot.Pixel(x, y) != back) {
                    item.firstInk = x;
                    break;
                }
            }
        }
        const wchar_t* text = reinterpret_cast<const wchar_t*>(draw->itemData);
        WTL::SelectObjectGuard font(draw->hDC, g_menuFont);
        SIZE size = {};
        ::GetTextExtentPoint32W(draw->hDC, text, static_cast<int>(std::wcslen(text)), &size);
        item.extent = size.cx;
        ABC abc = {};
        if (text[0] && ::GetCharABCWidthsW(draw->hDC, text[0], text[0], &abc))
            item.bearing = abc.abcA;
        g_drawn->push_back(item);
    }
    return result;
}

class MenuMarginTest : public StripFixture, public ::testing::WithParamInterface<MarginCase> {
protected:
    void TearDown() override
    {
        g_drawn = nullptr;
        I18nSetLanguage(nullptr, nullptr);
    }
};

TEST_P(MenuMarginTest, TheWidestEntryHasEqualMarginsOnScreen)
{
    const MarginCase c = GetParam();
    I18nSetLanguage(nullptr, c.language);
    WTL::CFont font(::CreateFontW(-WTL::DpiScale(c.scale).Scaled(15), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0,
                                  L"Tahoma"));
    const HFONT answered = font.get();
    host.SetAnswer(LIBPLATFORM_COMMAND_GET_FONT, [answered](ModuleCommand& record) { record.data = answered; });
    parent.Show();
    AddAllImages();
    CreateStrip(c.scale);

    std::vector<DrawnItem> drawn;
    g_drawn = &drawn;
    g_menuFont = answered;
    ASSERT_TRUE(::SetWindowSubclass(strip, &CaptureDrawnItems, 1, 0));
    {
        // Whatever is still to paint is painted before the menu closes.
        MenuDriver driver(strip, MenuDriver::Dismiss(), [](HWND menuWindow) { ::UpdateWindow(menuWindow); });
        SendCommand(ID_BTN_SETTING);
        EXPECT_TRUE(driver.Idled());
    }
    ::RemoveWindowSubclass(strip, &CaptureDrawnItems, 1);
    g_drawn = nullptr;

    ASSERT_GE(drawn.size(), 11u) << "every text entry is drawn";
    const DrawnItem* widest = nullptr;
    for (const DrawnItem& item : drawn) {
        ASSERT_GE(item.firstInk, 0) << "an entry without text";
        if (!widest || item.extent > widest->extent)
            widest = &item;
    }
    // The right margin ends where GDI says the text ends: under Wine a menu's text can come out a few pixels
    // narrower than GDI measures it, which no layout can know of.
    const int left = widest->firstInk - widest->bearing; // where the text's own box begins
    const int right = (widest->rect.right - widest->rect.left) - (left + widest->extent);
    EXPECT_NEAR(left, right, 2) << "left " << left << ", right " << right;
    EXPECT_GE(right, ::GetSystemMetrics(SM_CXMENUCHECK)) << "one check-mark width at least on each side";
    // Every text starts where the widest one does.
    for (const DrawnItem& item : drawn)
        EXPECT_NEAR(item.firstInk - item.bearing, left, 1); // a pixel of a light first stroke aside
}

const MarginCase kMarginCases[] = {{1.0f, "en"}, {1.5f, "en"}, {2.0f, "en"}, {1.0f, "de"}, {1.5f, "de"}, {2.0f, "de"}};
INSTANTIATE_TEST_SUITE_P(Scales, MenuMarginTest, ::testing::ValuesIn(kMarginCases));

} // namespace

namespace {

// Whether a tooltip window of this thread shows.
BOOL CALLBACK FindShownTooltip(HWND window, LPARAM found)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (std::wstring(name) == TOOLTIPS_CLASSW && ::IsWindowVisible(window))
        *reinterpret_cast<bool*>(found) = true;
    return TRUE;
}

bool ATooltipShows()
{
    bool found = false;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindShownTooltip, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

// Opened with the mouse, the menu is not covered by the button's tooltip, however long it stays open, and
// once it closes (Esc) the button does not keep the look the press gave it.
TEST_F(SettingsMenuFixture, NoTooltipOverTheMenuAndNoLookLeftAfterIt)
{
    HWND setting = ButtonWindow(ID_BTN_SETTING);
    RECT rect = {};
    ::GetWindowRect(setting, &rect);
    ::SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    const LPARAM inside = MAKELPARAM((rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2);
    ::SendMessageW(setting, WM_MOUSEMOVE, 0, inside);
    bool tooltipInMenu = false;
    MenuDriver driver(strip, MenuDriver::Type({VK_ESCAPE}), [&](HWND) {
        // Long enough for the tooltip's delay: its timers run inside the menu's loop (the mouse's messages
        // are the menu's, and stay queued for it).
        for (int i = 0; i < 40 && !tooltipInMenu; ++i) {
            MSG message;
            while (::PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
                ::DispatchMessageW(&message);
            tooltipInMenu = ATooltipShows();
            ::Sleep(25);
        }
    });
    ::SendMessageW(setting, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    ::SendMessageW(setting, WM_LBUTTONUP, 0, inside); // the click opens the menu
    EXPECT_TRUE(driver.Idled());
    EXPECT_FALSE(tooltipInMenu) << "the tooltip showed over the open menu";
    MessagePump::PumpPending();
    // The settings button looks like the help button beside it, which the mouse never touched.
    ::RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    MessagePump::PumpPending();
    const testsupport::WindowCapture settingShot(setting);
    const testsupport::WindowCapture helpShot(ButtonWindow(ID_BTN_HELP));
    EXPECT_EQ(settingShot.Pixel(1, 1), helpShot.Pixel(1, 1)) << "no hover or pressed look after the menu closed";
    ::SetCursorPos(0, ::GetSystemMetrics(SM_CYSCREEN) - 1);
}
