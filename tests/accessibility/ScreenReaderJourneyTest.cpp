// The bar walked as a keyboard user with a screen reader walks it, in English, German and Hebrew at 100,
// 150 and 200 %: real key presses, and what a screen reader in another process hears of them (the
// listener): F6 into the bar, the arrows and Home and End along the tabs, Space switching, Tab round
// every stop, the menu's access key that checks for updates and the outcome told, Alt+Space, Esc out.
// Each step is heard as the events it raises with their objects' names, roles, states, descriptions,
// shortcuts, actions and places; in Hebrew the stops follow one another from right to left on the screen.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "libTitle/host/I18n.h"
#include "libTitle/geometry/TitlebarLayout.h"
#include "libTitle/module/ModuleCommand.h"
#include "tests/accessibility/AccessibleProbe.h"
#include "tests/accessibility/ListenerProcess.h"
#include "tests/accessibility/TitlebarControlsFixture.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/CaptionButtonRows.h"
#include "tests/support/KeyInput.h"
#include "winframe/DpiScale.h"

namespace {

using testsupport::HeardEvent;
using testsupport::MessagePump;

// What each stop is called in a language, and the words around them.
struct Words {
    const char* language;
    const wchar_t* myDevice;
    const wchar_t* categories; // the tab list
    const wchar_t* product;
    const wchar_t* tutorial;
    const wchar_t* settings;
    const wchar_t* minimise;
    const wchar_t* maximise;
    const wchar_t* close;
    const wchar_t* press;  // a button's default action
    const wchar_t* switchTo; // a tab's
    const wchar_t* opensTheMenu; // the settings button's description
    const wchar_t* upToDate;
    const wchar_t* checkForUpdates; // the menu entry
    const wchar_t* windowControls;  // the strip
    const wchar_t* windowMenuKey;
};

const Words kEnglish = {"en", L"My Device", L"Categories", L"Product", L"Tutorial", L"Settings", L"Minimize",
                        L"Maximize", L"Close", L"Press", L"Switch", L"Opens the help and settings menu",
                        L"Up to date.", L"Check for Updates", L"Window controls", L"Alt+Space"};
const Words kGerman = {"de", L"Mein Ger\u00e4t", L"Kategorien", L"Produkt", L"Anleitung", L"Einstellungen",
                       L"Minimieren", L"Maximieren", L"Schlie\u00dfen", L"Dr\u00fccken", L"Wechseln",
                       L"\u00d6ffnet das Hilfe- und Einstellungsmen\u00fc", L"Auf dem neuesten Stand.",
                       L"Nach Updates suchen", L"Fenstersteuerung", L"Alt+Leertaste"};
const Words kHebrew = {
    "he",
    L"\u05D4\u05DE\u05DB\u05E9\u05D9\u05E8 \u05E9\u05DC\u05D9",
    L"\u05E7\u05D8\u05D2\u05D5\u05E8\u05D9\u05D5\u05EA",
    L"\u05DE\u05D5\u05E6\u05E8",
    L"\u05DE\u05D3\u05E8\u05D9\u05DA",
    L"\u05D4\u05D2\u05D3\u05E8\u05D5\u05EA",
    L"\u05DE\u05D6\u05E2\u05E8",
    L"\u05D4\u05D2\u05D3\u05DC",
    L"\u05E1\u05D2\u05D5\u05E8",
    L"\u05DC\u05D7\u05E5",
    L"\u05E2\u05D1\u05D5\u05E8",
    L"\u05E4\u05D5\u05EA\u05D7 \u05D0\u05EA \u05EA\u05E4\u05E8\u05D9\u05D8 \u05D4\u05E2\u05D6\u05E8\u05D4 "
    L"\u05D5\u05D4\u05D4\u05D2\u05D3\u05E8\u05D5\u05EA",
    L"\u05DE\u05E2\u05D5\u05D3\u05DB\u05DF.",
    L"\u05D1\u05D3\u05D9\u05E7\u05EA \u05E2\u05D3\u05DB\u05D5\u05E0\u05D9\u05DD",
    L"\u05E4\u05E7\u05D3\u05D9 \u05D4\u05D7\u05DC\u05D5\u05DF",
    L"Alt+\u05E8\u05D5\u05D5\u05D7",
};

struct JourneyCase {
    const Words* words;
    float scale;
    const char* name;
};

const JourneyCase kJourneys[] = {
    {&kEnglish, 1.0f, "English100"}, {&kEnglish, 1.5f, "English150"}, {&kEnglish, 2.0f, "English200"},
    {&kGerman, 1.0f, "German100"},   {&kGerman, 1.5f, "German150"},   {&kGerman, 2.0f, "German200"},
    {&kHebrew, 1.0f, "Hebrew100"},   {&kHebrew, 1.5f, "Hebrew150"},   {&kHebrew, 2.0f, "Hebrew200"},
};

void PrintTo(const JourneyCase& c, std::ostream* os) { *os << c.name; }

std::string Narrowed(const std::wstring& text) { return testsupport::Narrow(text); }

std::string Describe(const std::vector<HeardEvent>& heard)
{
    std::string out;
    for (const HeardEvent& e : heard)
        out += "\n  " + e.kind + " on " + std::to_string(::GetDlgCtrlID(e.window)) + " \"" + Narrowed(e.name) + "\"";
    return out;
}

std::vector<HeardEvent> OfKind(const std::vector<HeardEvent>& heard, const char* kind)
{
    std::vector<HeardEvent> out;
    for (const HeardEvent& e : heard)
        if (e.kind == kind)
            out.push_back(e);
    return out;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Presses the keys together (the first ones held) and lets go in reverse.
bool PressChord(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (const bool up : {false, true})
        for (size_t i = 0; i < keys.size(); ++i) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = up ? keys.begin()[keys.size() - 1 - i] : keys.begin()[i];
            input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            inputs.push_back(input);
        }
    return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

// Types one character as the keyboard of the user's language delivers it.
void TypeCharacter(wchar_t character)
{
    INPUT inputs[2] = {};
    for (int i = 0; i < 2; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wScan = character;
        inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
    }
    ::SendInput(2, inputs, sizeof(INPUT));
}

// The caption buttons' images, at 100 %.
constexpr float kImageSize = 24.0f;

class ScreenReaderJourneyTest : public testsupport::TitlebarControlsFixture,
                                public ::testing::WithParamInterface<JourneyCase> {
protected:
    void SetUp() override
    {
        TitlebarControlsFixture::SetUp();
        if (HasFatalFailure())
            return;
        I18nSetLanguage(nullptr, W().language);
        ::SetEnvironmentVariableW(L"LIBTITLE_HIGH_CONTRAST", L"0");
        host.SetDpiScale(GetParam().scale);
        images.AddAll(host.Images(), static_cast<int>(kImageSize), static_cast<int>(kImageSize));
        parent.Record(WM_SYSCOMMAND);
        if (RightToLeft()) // as a right-to-left host makes its window; the bar inherits it
            ::SetWindowLongW(parent, GWL_EXSTYLE, ::GetWindowLongW(parent, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
        ShowParent();
        barHeight = WTL::DpiScale(GetParam().scale).Scaled(static_cast<float>(kBarHeight));
        bar = CreateBar(kBarWidth, barHeight);
        ASSERT_NE(bar, nullptr);
        for (HWND child : Children(bar))
            if (ChildWithId(child, 5050))
                strip = child;
        ASSERT_NE(strip, nullptr);
        host.ChangeSize(kBarWidth);
        pane = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, barHeight + 20, 200, 24, parent,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(pane, nullptr);
        ::SetForegroundWindow(parent);
        ::SetFocus(pane);
        MessagePump::PumpPending();
        ASSERT_EQ(pane, ::GetFocus());
        // The host offers the update check once it can make one.
        host.SendToModule(LIBTITLE_COMMAND_CHECK_FOR_UPDATE);
        listener.reset(new testsupport::ListenerProcess(parent));
        ASSERT_TRUE(listener->Ready()) << listener->Problem();
        host.ClearReceived();
    }
    void TearDown() override
    {
        listener.reset();
        I18nSetLanguage(nullptr, nullptr);
    }

    const Words& W() const { return *GetParam().words; }
    bool RightToLeft() const { return W().language == std::string("he"); }

    // What the screen reader heard of `act` (keys pressed, a command sent).
    template <class Act>
    std::vector<HeardEvent> Hear(Act act)
    {
        act();
        MessagePump::PumpFor(40);
        std::vector<HeardEvent> heard = listener->Heard();
        EXPECT_EQ("", listener->Problem());
        for (const HeardEvent& e : heard)
            EXPECT_EQ(S_OK, e.result) << e.kind << " on " << ::GetDlgCtrlID(e.window) << ": no object";
        return heard;
    }
    std::vector<HeardEvent> HearKey(WORD key, bool shift = false)
    {
        return Hear([&] { ASSERT_TRUE(testsupport::PressKey(key, shift)); });
    }

    // The one focus event a step raised, on control `id`, as a tab or a button of the bar is heard.
    HeardEvent ExpectFocusOn(const std::vector<HeardEvent>& heard, int id, const wchar_t* name)
    {
        SCOPED_TRACE(Describe(heard));
        const std::vector<HeardEvent> focus = OfKind(heard, "focus");
        EXPECT_EQ(1u, focus.size()) << "one focus event per key";
        if (focus.empty())
            return HeardEvent();
        const HeardEvent& e = focus.back();
        const HWND control = Control(id);
        EXPECT_EQ(control, e.window);
        EXPECT_EQ(control, ::GetFocus());
        EXPECT_EQ(std::wstring(name), e.name);
        const bool tab = id == 5000 || id == 5001;
        EXPECT_EQ(tab ? ROLE_SYSTEM_PAGETAB : ROLE_SYSTEM_PUSHBUTTON, e.role);
        EXPECT_EQ(STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE,
                  e.state & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE));
        EXPECT_EQ(L"Esc", e.shortcut) << "the key out of the bar";
        EXPECT_EQ(std::wstring(tab ? W().switchTo : W().press), e.action);
        RECT shown = {};
        ::GetWindowRect(control, &shown);
        EXPECT_TRUE(SameRect(shown, e.place)) << Text(e.place) << " heard, " << Text(shown) << " shown";
        // Where the bar draws it at this scale: a button at its scaled top, its image's scaled size; a tab
        // hanging its scaled drop below the bar, the first one its scaled margin from the reading start.
        RECT barShown = {};
        ::GetWindowRect(bar, &barShown);
        EXPECT_GE(e.place.left, barShown.left);
        EXPECT_LE(e.place.right, barShown.right);
        const WTL::DpiScale scale(GetParam().scale);
        if (tab) {
            EXPECT_EQ(barShown.top + barHeight + scale.Scaled(-TitlebarDesign::kTabDrop), e.place.bottom);
            EXPECT_GT(e.place.top, barShown.top);
            if (id == 5000) {
                const int margin = scale.Scaled(TitlebarDesign::kFirstTabX);
                EXPECT_EQ(RightToLeft() ? barShown.right - margin : barShown.left + margin,
                          RightToLeft() ? e.place.right : e.place.left);
            }
        } else {
            EXPECT_EQ(barShown.top + scale.Scaled(StripDesign::kButtonTop), e.place.top);
            EXPECT_EQ(scale.Scaled(kImageSize), e.place.right - e.place.left);
            EXPECT_EQ(scale.Scaled(kImageSize), e.place.bottom - e.place.top);
        }
        // The context a screen reader reads on entering: the tab list for a tab, then the bar, which
        // tells the key into it.
        const std::wstring barContext = std::to_wstring(ROLE_SYSTEM_TITLEBAR) + L"/Gearloft Studio/F6";
        const std::vector<std::wstring> context =
            tab ? std::vector<std::wstring>{std::to_wstring(ROLE_SYSTEM_PAGETABLIST) + L"/" + W().categories + L"/",
                                            barContext}
                : std::vector<std::wstring>{barContext};
        EXPECT_GE(e.ancestors.size(), context.size());
        for (size_t i = 0; i < context.size() && i < e.ancestors.size(); ++i)
            EXPECT_EQ(Narrowed(context[i]), Narrowed(e.ancestors[i]));
        return e;
    }

    // Whether `next` comes after `previous` in the reading direction on the screen.
    bool Follows(const RECT& previous, const RECT& next) const
    {
        return RightToLeft() ? next.right <= previous.left : next.left >= previous.right;
    }

    testsupport::ButtonImages images;
    testsupport::ComApartment com;
    std::unique_ptr<testsupport::ListenerProcess> listener;
    HWND pane = nullptr;
    int barHeight = kBarHeight;
};

TEST_P(ScreenReaderJourneyTest, EveryStepIsHeardNamedPlacedAndInReadingOrder)
{
    const Words& w = W();
    // F6, as the host binds it: into the bar, on the selected tab.
    std::vector<HeardEvent> heard = Hear([&] { ASSERT_EQ(1, host.SendToModule(LIBTITLE_COMMAND_FOCUS).value); });
    const HeardEvent myDevice = ExpectFocusOn(heard, 5000, w.myDevice);
    EXPECT_NE(0, myDevice.state & STATE_SYSTEM_SELECTED);
    EXPECT_TRUE(OfKind(heard, "selection").empty());

    // The arrow towards the reading direction: the next tab, which the screen shows on that side.
    heard = HearKey(RightToLeft() ? VK_LEFT : VK_RIGHT);
    const HeardEvent gearloft = ExpectFocusOn(heard, 5001, L"Gearloft");
    EXPECT_EQ(0, gearloft.state & STATE_SYSTEM_SELECTED);
    EXPECT_TRUE(Follows(myDevice.place, gearloft.place)) << Text(myDevice.place) << " then " << Text(gearloft.place);

    // Space switches: one selection event, on the tab now selected.
    heard = HearKey(VK_SPACE);
    {
        SCOPED_TRACE(Describe(heard));
        const std::vector<HeardEvent> selection = OfKind(heard, "selection");
        ASSERT_EQ(1u, selection.size());
        EXPECT_EQ(Control(5001), selection[0].window);
        EXPECT_EQ(L"Gearloft", selection[0].name);
        EXPECT_NE(0, selection[0].state & STATE_SYSTEM_SELECTED);
        EXPECT_TRUE(OfKind(heard, "focus").empty()) << "the focus stays";
        for (const HeardEvent& e : OfKind(heard, "state")) {
            if (e.window == Control(5000)) {
                EXPECT_EQ(0, e.state & STATE_SYSTEM_SELECTED) << "the tab left";
            }
        }
    }
    EXPECT_EQ(1, host.Count("LIBTITLE_COMMAND_CHANGE_TYPE"));

    // Home and End: the first and the last tab of the reading order, selecting nothing.
    heard = HearKey(VK_HOME);
    ExpectFocusOn(heard, 5000, w.myDevice);
    EXPECT_TRUE(OfKind(heard, "selection").empty());
    heard = HearKey(VK_END);
    ExpectFocusOn(heard, 5001, L"Gearloft");
    EXPECT_TRUE(OfKind(heard, "selection").empty());
    EXPECT_EQ(1, host.Count("LIBTITLE_COMMAND_CHANGE_TYPE"));

    // Tab round every stop: each one after the one before on the screen, in the reading direction.
    struct Stop {
        int id;
        const wchar_t* name;
    };
    const Stop stops[] = {{5054, w.product}, {5055, w.tutorial}, {5052, w.settings},
                          {5050, w.minimise}, {5058, w.maximise}, {5051, w.close}};
    ASSERT_EQ(testsupport::ShownCaptionButtonIds().size(), sizeof(stops) / sizeof(stops[0]));
    RECT previous = gearloft.place;
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.id);
        const HeardEvent e = ExpectFocusOn(HearKey(VK_TAB), stop.id, stop.name);
        EXPECT_TRUE(Follows(previous, e.place)) << Text(previous) << " then " << Text(e.place);
        previous = e.place;
        if (stop.id == 5052) {
            EXPECT_EQ(std::wstring(w.opensTheMenu), e.description);
        }
    }
    // And round to the selected tab, first in the reading order again.
    const HeardEvent back = ExpectFocusOn(HearKey(VK_TAB), 5001, L"Gearloft");
    EXPECT_TRUE(Follows(back.place, previous)) << "round from the last stop to the first";

    // Shift+Tab back to Settings; its menu by the keyboard, and "Check for Updates" by its access key.
    for (int id : {5051, 5058, 5050, 5052})
        ExpectFocusOn(HearKey(VK_TAB, true), id, id == 5052 ? w.settings : id == 5051 ? w.close
                                                           : id == 5058 ? w.maximise : w.minimise);
    // (This platform raises no menu events and has no accessible objects for menus: what a screen reader
    // would read of the items is their strings, checked here as the menu holds them.)
    std::wstring checkItem;
    heard = Hear([&] {
        MenuDriver driver(strip, MenuDriver::LeaveOpen(), [&](HWND) {
            // Typed at the first idle: the access key the item's string marks.
            for (const MenuDriver::Item& item : driver.Items())
                if (item.text.size() > 1 && item.text.substr(1) == w.checkForUpdates)
                    checkItem = item.text;
            if (checkItem.size() > 1 && checkItem[0] == L'&')
                TypeCharacter(checkItem[1]);
            else
                ::EndMenu();
        });
        ASSERT_TRUE(testsupport::PressKey(VK_RETURN));
        MessagePump::PumpUntil([&] { return host.Count(LIBTITLE_COMMAND_CHECK_FOR_UPDATE) > 0; }, 3000);
        EXPECT_TRUE(driver.Idled());
        EXPECT_FALSE(driver.TimedOut()) << "the access key did not run the item";
    });
    EXPECT_EQ(L"&" + std::wstring(w.checkForUpdates), checkItem) << "the item's string marks its access key";
    EXPECT_EQ(1, host.Count(LIBTITLE_COMMAND_CHECK_FOR_UPDATE));
    // The host's answer: the outcome reaches the settings button, where the focus is back.
    heard = Hear([&] {
        ModuleCommand record;
        std::memset(&record, 0, sizeof(record));
        record.command = LIBTITLE_COMMAND_UPDATE_CHECKED;
        record.arg = LIBTITLE_UPDATE_UP_TO_DATE;
        host.SendToModule(record);
        EXPECT_EQ(1, record.value);
    });
    {
        SCOPED_TRACE(Describe(heard));
        const std::vector<HeardEvent> told = OfKind(heard, "description");
        ASSERT_EQ(1u, told.size());
        EXPECT_EQ(Control(5052), told[0].window);
        EXPECT_EQ(std::wstring(w.upToDate) + L" " + w.opensTheMenu, told[0].description);
        EXPECT_EQ(std::wstring(w.settings), told[0].name);
    }
    EXPECT_EQ(Control(5052), ::GetFocus());

    // What the bar and the strip tell of themselves when the screen reader reads them: the key into the
    // bar, and Alt+Space for the window menu where the window commands are.
    const HeardEvent titlebar = listener->Read(bar);
    EXPECT_EQ(S_OK, titlebar.result);
    EXPECT_EQ(ROLE_SYSTEM_TITLEBAR, titlebar.role);
    EXPECT_EQ(L"F6", titlebar.shortcut);
    const HeardEvent controls = listener->Read(strip);
    EXPECT_EQ(S_OK, controls.result);
    EXPECT_EQ(ROLE_SYSTEM_GROUPING, controls.role);
    EXPECT_EQ(std::wstring(w.windowControls), controls.name);
    EXPECT_EQ(std::wstring(w.windowMenuKey), controls.shortcut);
    RECT stripShown = {};
    ::GetWindowRect(strip, &stripShown);
    EXPECT_TRUE(SameRect(stripShown, controls.place)) << Text(controls.place) << " heard, " << Text(stripShown);
    // Alt+Space does what it says: the window menu opens.
    heard = Hear([&] {
        MenuDriver driver(parent, MenuDriver::Dismiss());
        ASSERT_TRUE(PressChord({VK_MENU, VK_SPACE}));
        MessagePump::PumpUntil([&] { return driver.Idled(); }, 3000);
        EXPECT_TRUE(driver.Idled()) << "no window menu";
    });
    bool keyMenu = false;
    for (const auto& command : parent.Recorded(WM_SYSCOMMAND))
        keyMenu = keyMenu || (command.wParam & 0xFFF0) == SC_KEYMENU;
    EXPECT_TRUE(keyMenu);
    EXPECT_EQ(Control(5052), ::GetFocus()) << "the window menu gave the focus back where it was";

    // Esc: back to the pane the user came from.
    heard = HearKey(VK_ESCAPE);
    {
        SCOPED_TRACE(Describe(heard));
        const std::vector<HeardEvent> focus = OfKind(heard, "focus");
        ASSERT_EQ(1u, focus.size());
        EXPECT_EQ(pane, focus[0].window);
    }
    EXPECT_EQ(pane, ::GetFocus());
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenReaderJourneyTest, ::testing::ValuesIn(kJourneys),
                         [](const ::testing::TestParamInfo<JourneyCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
