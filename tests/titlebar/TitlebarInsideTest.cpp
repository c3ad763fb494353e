// White-box checks of the title bar's state (the module's objects linked into the test): what the
// DLL boundary does not show.
#include <windows.h>

#include <gtest/gtest.h>

#include "libTitle/geometry/CaptionButtons.h"
#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/services/Globals.h"
#include "libTitle/link/HandleCommand.h"
#include "libTitle/link/RegisterModule.h"
#include "libTitle/titlebar/DhTitlebarDelegate.h"
#include "tests/titlebar/DhTitlebarDelegateTestApi.h"
#include "tests/support/GeometryPrinting.h"
#include "tests/support/ImportHook.h"
#include "tests/support/MessagePump.h"
#include "tests/support/RecordChecks.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestWindow.h"
#include "tests/support/WindowCapture.h"
#include "winframe/GdiHandle.h"

namespace {

// A width of the bar that the fixture's parent shows whole.
constexpr int kShownWidth = 780;

// What g_titlebar was when the window system was first asked for a window.
bool s_windowRequested = false;
DhTitlebarDelegate* s_titlebarAtFirstWindow = nullptr;

LRESULT CALLBACK RecordFirstWindow(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && !s_windowRequested) {
        s_windowRequested = true;
        s_titlebarAtFirstWindow = g_titlebar;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// GDI+'s MeasureString failing for the next `s_measureFailures` calls of the module's code.
int s_measureFailures = 0;
testsupport::ImportHook* s_measureHook = nullptr;
using MeasureStringFunction = Gdiplus::GpStatus(WINAPI*)(Gdiplus::GpGraphics*, const WCHAR*, INT,
                                                        const Gdiplus::GpFont*, const Gdiplus::RectF*,
                                                        const Gdiplus::GpStringFormat*, Gdiplus::RectF*, INT*, INT*);
Gdiplus::GpStatus WINAPI FailingMeasureString(Gdiplus::GpGraphics* graphics, const WCHAR* text, INT length,
                                              const Gdiplus::GpFont* font, const Gdiplus::RectF* layout,
                                              const Gdiplus::GpStringFormat* format, Gdiplus::RectF* box,
                                              INT* characters, INT* lines)
{
    if (s_measureFailures > 0) {
        --s_measureFailures;
        return Gdiplus::OutOfMemory;
    }
    return reinterpret_cast<MeasureStringFunction>(s_measureHook->Original())(graphics, text, length, font, layout,
                                                                              format, box, characters, lines);
}

class TitlebarInsideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterModule(&host.Host());
        host.ClearReceived();
    }

    DhTitlebarDelegate& CreateBar()
    {
        bar = host.CreateTitlebar(parent, RECT{0, 0, 1000, 40}, L"Gearloft Studio");
        testsupport::MessagePump::PumpPending();
        return *g_titlebar;
    }

    // WM_COMMAND as a tab sends it: its control ID and its window.
    LRESULT SendTabCommand(WORD id, HWND tab) const
    {
        return ::SendMessageW(bar, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(tab));
    }

    std::vector<int64_t> ChangeTypeValues() const
    {
        std::vector<int64_t> values;
        for (const ReceivedRecord& record : host.RecordsOf("LIBTITLE_COMMAND_CHANGE_TYPE"))
            values.push_back(record.Record().value);
        return values;
    }

    RecordingHost host;
    testsupport::TestWindow parent;
    HWND bar = nullptr;
};

} // namespace

// What the set-up leaves, as a screen reader, the screen and the host see it: the bar's window text is the
// title, controls asking for their colours are told to draw no background, the strip's background is the
// bar's own, "My Device" shows selected and a click on the other tab is a change.
TEST_F(TitlebarInsideTest, SetUpState)
{
    DhTitlebarDelegateTestApi titlebar(CreateBar());
    ASSERT_EQ(static_cast<HWND>(*g_titlebar), bar);
    wchar_t text[64] = {};
    ::GetWindowTextW(bar, text, 64);
    EXPECT_STREQ(text, L"Gearloft Studio");
    // Controls that ask for their colours get the stock null brush: no background of their own.
    WTL::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    EXPECT_EQ(::SendMessageW(bar, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()), 0),
              reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH)));
    // The strip paints the bar's background: between the help button and the separator the strip shows, from
    // top to bottom, the bar's own colour.
    parent.Show();
    host.ChangeSize(kShownWidth); // within the parent: the strip on the screen
    testsupport::MessagePump::PumpPending();
    const testsupport::WindowCapture barShot(bar);
    const testsupport::WindowCapture stripShot(titlebar.Strip());
    ASSERT_TRUE(barShot.Valid());
    ASSERT_TRUE(stripShot.Valid());
    const COLORREF background = BASUserDefaults::GetUserDefaults("url")->GetRGB("color:title:background");
    EXPECT_EQ(barShot.Pixel(barShot.Width() / 2, barShot.Height() - 1), background) << "the bar's own colour";
    RECT help = {};
    ::GetWindowRect(::GetDlgItem(titlebar.Strip(), ID_BTN_HELP), &help);
    ::MapWindowPoints(HWND_DESKTOP, titlebar.Strip(), reinterpret_cast<POINT*>(&help), 2);
    const RECT gap = {help.right, 0, help.right + 1, stripShot.Height()};
    EXPECT_EQ(stripShot.CountPixels(background, &gap), stripShot.Height());

    // "My Device" first, pressed and selected; the second tab neither, and a click on it is a change.
    ASSERT_EQ(titlebar.Tabs().size(), 2u);
    EXPECT_EQ(titlebar.Tabs()[0], &titlebar.MyDevice());
    EXPECT_TRUE(titlebar.MyDevice().IsPressed());
    EXPECT_FALSE(titlebar.Tabs()[1]->IsPressed());
    EXPECT_EQ(host.Count("LIBTITLE_COMMAND_CHANGE_TYPE"), 0);
    SendTabCommand(ID_TAB_GEARLOFT, *titlebar.Tabs()[1]);
    EXPECT_EQ(ChangeTypeValues(), (std::vector<int64_t>{1}));
}

// The bar asks for two GDI+ fonts, the title's and then the tabs': the title shows in the first the host
// answered and the tab labels in the second. A large and a small font tell them apart on screen.
TEST_F(TitlebarInsideTest, TheTitleShowsInTheFirstFontAnsweredAndTheTabsInTheSecond)
{
    Gdiplus::Font* large = host.MakeGdiplusFont(L"Tahoma", 26.0f, Gdiplus::FontStyleBold);
    Gdiplus::Font* small = host.MakeGdiplusFont(L"Tahoma", 10.0f, Gdiplus::FontStyleBold);
    int asked = 0;
    host.SetAnswer(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT,
                   [&](ModuleCommand& record) { record.data = asked++ == 0 ? large : small; });
    DhTitlebarDelegateTestApi titlebar(CreateBar());
    ASSERT_EQ(asked, 2);
    parent.Show();
    host.ChangeSize(kShownWidth); // within the parent: the strip on the screen
    testsupport::MessagePump::PumpPending();
    // Rows that hold a pixel of `ink` within `area` of `shot`.
    const auto inkRows = [](const testsupport::WindowCapture& shot, COLORREF ink, const RECT& area) {
        int rows = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            int x = area.left;
            while (x < area.right && shot.Pixel(x, y) != ink)
                ++x;
            rows += x < area.right ? 1 : 0;
        }
        return rows;
    };
    BASUserDefaults* colours = BASUserDefaults::GetUserDefaults("url");
    // The title between the tabs and the strip; the label inside the "My Device" tab.
    const testsupport::WindowCapture barShot(bar);
    const testsupport::WindowCapture tabShot(titlebar.MyDevice());
    RECT tabs = {};
    RECT strip = {};
    ::GetWindowRect(*titlebar.Tabs().back(), &tabs);
    ::GetWindowRect(titlebar.Strip(), &strip);
    ::MapWindowPoints(HWND_DESKTOP, bar, reinterpret_cast<POINT*>(&tabs), 2);
    ::MapWindowPoints(HWND_DESKTOP, bar, reinterpret_cast<POINT*>(&strip), 2);
    const RECT between = {tabs.right, 0, strip.left, barShot.Height()};
    const RECT label = {0, 0, tabShot.Width(), tabShot.Height()};
    const int title = inkRows(barShot, colours->GetRGB("color:font:title"), between);
    const int tab = inkRows(tabShot, colours->GetRGB("color:title:category:select:font"), label);
    EXPECT_GT(title, 0) << "no title drawn";
    EXPECT_GT(tab, 0) << "no tab label drawn";
    EXPECT_GT(title, tab + 4) << "title " << title << " rows, tab label " << tab << " rows";
}

TEST_F(TitlebarInsideTest, CheckForUpdateClearsTheStripsGuard)
{
    DhTitlebarDelegateTestApi titlebar(CreateBar());
    host.SendToModule("LIBTITLE_COMMAND_CHECK_FOR_UPDATE");
    EXPECT_FALSE(titlebar.StripState().UpdateCheckBusy());
    host.SendToModule("LIBTITLE_COMMAND_CHECK_FOR_UPDATE");
    EXPECT_FALSE(titlebar.StripState().UpdateCheckBusy());
}

// The category each routed control ID carries; 5003 has none and keeps the record's zero.
TEST_F(TitlebarInsideTest, ChangeTypeCategoryByControlId)
{
    DhTitlebarDelegateTestApi titlebar(CreateBar());
    ASSERT_EQ(titlebar.Tabs().size(), 2u);
    HWND myDevice = *titlebar.Tabs()[0];
    HWND second = *titlebar.Tabs()[1];
    host.ClearReceived();
    EXPECT_EQ(SendTabCommand(5002, second), 0);
    EXPECT_EQ(SendTabCommand(5003, myDevice), 0);
    EXPECT_EQ(SendTabCommand(5001, second), 0);
    EXPECT_EQ(SendTabCommand(5001, second), 0);
    EXPECT_EQ(SendTabCommand(5000, myDevice), 0);
    EXPECT_EQ(ChangeTypeValues(), std::vector<int64_t>({2, 0, 1, 0}));
    // The previously selected tab is reset on each change.
    EXPECT_FALSE(titlebar.Tabs()[1]->IsPressed());
    for (const ReceivedRecord& record : host.RecordsOf("LIBTITLE_COMMAND_CHANGE_TYPE"))
        ExpectZeroExcept(record, {Field::Command, Field::Value});
}

TEST_F(TitlebarInsideTest, UnknownWindowDoesNotChangeTheSelection)
{
    DhTitlebarDelegateTestApi titlebar(CreateBar());
    host.ClearReceived();
    bool changed = true;
    titlebar.TabGroup().Select(parent, changed);
    EXPECT_FALSE(changed);
    ASSERT_EQ(titlebar.TabGroup().m_selected.size(), 1u);
    EXPECT_EQ(titlebar.TabGroup().m_selected.front(), static_cast<HWND>(titlebar.MyDevice()));
    EXPECT_EQ(SendTabCommand(5001, nullptr), 0);
    EXPECT_TRUE(host.Received().empty());
    EXPECT_TRUE(titlebar.MyDevice().IsPressed());
}

TEST_F(TitlebarInsideTest, OnlyMessageMapZeroExists)
{
    DhTitlebarDelegateTestApi titlebar(CreateBar());
    LRESULT result = 77;
    EXPECT_FALSE(g_titlebar->ProcessWindowMessage(bar, WM_ERASEBKGND, 0, 0, result, 1));
    EXPECT_TRUE(g_titlebar->ProcessWindowMessage(bar, WM_ERASEBKGND, 0, 0, result, 0));
    EXPECT_EQ(result, 1);
}

TEST_F(TitlebarInsideTest, ChangeSizeSetsTheTitleBandAndPartArea)
{
    DhTitlebarDelegateTestApi titlebar(CreateBar());
    host.ChangeSize(1000);
    EXPECT_EQ(titlebar.TitleRect().Y, 6.0f);
    EXPECT_EQ(titlebar.TitleRect().Width, 1000.0f);
    EXPECT_GT(titlebar.TitleRect().Height, 0.0f);
    EXPECT_EQ(titlebar.PartRect().left, 0);
    EXPECT_EQ(titlebar.PartRect().top, 0);
    EXPECT_GT(titlebar.PartRect().right, 10);
    EXPECT_EQ(titlebar.PartRect().bottom, static_cast<int>(titlebar.TitleRect().Height + 6.0f + 2.0f));
}

// A measurement that fails is not kept: the next size change measures again and the title shows.
TEST_F(TitlebarInsideTest, ATitleMeasurementThatFailsIsMeasuredAgain)
{
    DhTitlebarDelegateTestApi titlebar(CreateBar());
    testsupport::ImportHook hook("gdiplus.dll", "GdipMeasureString", reinterpret_cast<void*>(&FailingMeasureString));
    ASSERT_TRUE(hook.Installed());
    s_measureHook = &hook;
    s_measureFailures = 1;
    host.ChangeSize(1000);
    ASSERT_EQ(s_measureFailures, 0) << "the title was measured";
    EXPECT_EQ(titlebar.TitleRect().Height, 0.0f);
    EXPECT_EQ(titlebar.PartRect(), (RECT{0, 0, 10, 8})) << "a failed measurement leaves the zero box";

    host.ChangeSize(1000);
    EXPECT_GT(titlebar.TitleRect().Height, 0.0f);
    EXPECT_GT(titlebar.PartRect().right, 10);
    s_measureHook = nullptr;
}

// A title bar whose window cannot be made is still the one title bar: the host gets a null window,
// the set-up still asks its question, and later commands do no harm.
TEST_F(TitlebarInsideTest, FailedWindowCreationUsesUpTheTitlebar)
{
    HWND noSuchParent = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7FFF0));
    ASSERT_FALSE(::IsWindow(noSuchParent));
    const ModuleCommand answer = host.CreateTitlebarRecord(noSuchParent, RECT{0, 0, 800, 40}, L"Title");
    EXPECT_EQ(answer.hwnd, nullptr);
    ASSERT_NE(g_titlebar, nullptr);
    EXPECT_EQ(host.Count("LIBTITLE_COMMAND_MODULE_LOADED"), 1);
    host.ClearReceived();
    host.ChangeSize(640);
    host.SendToModule("LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE");
    host.SendToModule("LIBTITLE_COMMAND_CHECK_FOR_UPDATE");
    const ModuleCommand again = host.CreateTitlebarRecord(parent, RECT{0, 0, 800, 40}, L"Title");
    EXPECT_EQ(again.hwnd, static_cast<HWND>(parent));
    EXPECT_TRUE(host.Received().empty());
}

// Inside the DPI answer there is no title bar yet: the command is kept and carried out at the end of the
// create, which clears the guard.
TEST_F(TitlebarInsideTest, CheckForUpdateInsideTheDpiAnswerIsCarriedOutAfterTheCreate)
{
    bool busyAtTheEndOfTheSetUp = false;
    host.SetAnswer("LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT", [&](ModuleCommand& record) {
        host.SendToModule("LIBTITLE_COMMAND_CHECK_FOR_UPDATE");
        record.data = new float(1.0f);
    });
    host.SetAnswer("LIBTITLE_COMMAND_MODULE_LOADED", [&](ModuleCommand& record) {
        busyAtTheEndOfTheSetUp = g_titlebar && DhTitlebarDelegateTestApi(*g_titlebar).StripState().UpdateCheckBusy();
        record.value = 1;
    });
    DhTitlebarDelegateTestApi titlebar(CreateBar());
    EXPECT_TRUE(busyAtTheEndOfTheSetUp) << "not carried out in the middle of the create";
    EXPECT_FALSE(titlebar.StripState().UpdateCheckBusy());
}

// Inside the title bar's font answer g_titlebar is already set; the command reaches the strip once the
// create is over.
TEST_F(TitlebarInsideTest, CheckForUpdateInsideTheFontAnswerReachesTheStrip)
{
    DhTitlebarDelegate* seen = nullptr;
    host.SetAnswer("LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT", [&](ModuleCommand& record) {
        seen = g_titlebar;
        host.SendToModule("LIBTITLE_COMMAND_CHECK_FOR_UPDATE");
        record.data = nullptr;
    });
    DhTitlebarDelegateTestApi titlebar(CreateBar());
    EXPECT_EQ(seen, g_titlebar);
    EXPECT_FALSE(titlebar.StripState().UpdateCheckBusy());
}

// A host that answers only the first font request leaves that answer in the re-sent record.
TEST_F(TitlebarInsideTest, UnansweredSecondFontRequestKeepsTheFirstAnswer)
{
    Gdiplus::Font* first = host.MakeGdiplusFont();
    int requests = 0;
    host.SetAnswer("LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT", [&](ModuleCommand& record) {
        if (++requests == 1)
            record.data = first;
    });
    DhTitlebarDelegateTestApi titlebar(CreateBar());
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(titlebar.TitleFont(), first);
    EXPECT_EQ(titlebar.TabFont(), first);
}

// The DPI question comes first, with no title bar yet; the object is made and kept in g_titlebar before
// its window is asked for.
TEST_F(TitlebarInsideTest, TitlebarIsKeptBeforeItsWindowIsMade)
{
    bool askedWithoutTitlebar = false;
    host.SetAnswer("LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT", [&](ModuleCommand& record) {
        askedWithoutTitlebar = g_titlebar == nullptr;
        record.data = new float(1.0f);
    });
    HHOOK hook = ::SetWindowsHookExW(WH_CBT, &RecordFirstWindow, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    DhTitlebarDelegateTestApi titlebar(CreateBar());
    ::UnhookWindowsHookEx(hook);
    EXPECT_TRUE(askedWithoutTitlebar);
    ASSERT_TRUE(s_windowRequested);
    EXPECT_EQ(s_titlebarAtFirstWindow, g_titlebar);
}

// The host's title is copied once the window exists: a change made while the host answers the window's
// font requests is taken, one made later during the set-up is not.
TEST_F(TitlebarInsideTest, TitleIsCopiedAfterTheWindowIsMade)
{
    TitlebarParams params;
    params.rect = RECT{0, 0, 1000, 40};
    params.title = L"Before";
    host.SetAnswer("LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT", [&](ModuleCommand& record) {
        params.title = L"While the window is made";
        record.data = nullptr;
    });
    host.SetAnswer("LIBTITLE_COMMAND_MODULE_LOADED", [&](ModuleCommand& record) {
        params.title = L"During the set-up";
        record.value = 1;
    });
    ModuleCommand create = {};
    create.command = "LIBTITLE_COMMAND_CREATE_TITLEBAR";
    create.hwnd = parent;
    create.data = &params;
    host.SendToModule(create);
    ASSERT_NE(g_titlebar, nullptr);
    EXPECT_EQ(DhTitlebarDelegateTestApi(*g_titlebar).Title(), L"While the window is made");
}
