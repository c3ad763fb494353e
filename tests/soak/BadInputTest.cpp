// Bad input from the host, one process per case: unusable DPI answers, odd titles, missing fonts,
// images, colours and addresses, a malformed settings file, a "loaded" answer with only high bits, and
// addresses that are not web pages. Each case has its outcome; in every case the bar is made, resizes,
// and answers a tab click as with valid input.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/host/BASUtilityApp.h"
#include "libTitle/rightwindow/DhTitlebarRightWindow.h"
#include "tests/libbasic/LogCapture.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/SoakFixture.h"
#include "tests/support/CaptionButtonRows.h"
#include "tests/support/CoutCapture.h"

namespace {

using testsupport::MessagePump;
using testsupport::WindowCapture;

constexpr int kStripGap = 10;
constexpr const char* kSettingsFile = "soak-bad-input.ini";
const COLORREF kBackground = BASUserDefaults::DefaultRGB("color:title:background");
const COLORREF kPart = BASUserDefaults::DefaultRGB("color:title:background:part");
const COLORREF kTitleColour = BASUserDefaults::DefaultRGB("color:font:title");

std::vector<std::string>& Opened()
{
    static std::vector<std::string> opened;
    return opened;
}
void __cdecl RecordOpened(const char* url) { Opened().push_back(url ? url : "<null>"); }

class BadInputTest;

struct BadInput {
    const char* name;
    void (*prepare)(BadInputTest&, const BadInput&); // before the bar is made
    void (*check)(BadInputTest&, const BadInput&);   // after it is made (not yet resized)
    float scale = 1.0f;                             // the DPI answer
    const char* url = nullptr;                      // answered for url:help and url:product
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class BadInputTest : public SoakFixture, public ::testing::WithParamInterface<BadInput> {
public:
    // For the case table's preparations and outcomes.
    using SoakFixture::ClassBackground;
    using SoakFixture::Click;
    using SoakFixture::Strip;
    using TitlebarFixture::ChildWithId;
    using TitlebarFixture::host;
    using TitlebarFixture::kBarHeight;
    using TitlebarFixture::kBarWidth;
    using TitlebarFixture::RectInParent;

    void SetUp() override
    {
        SoakFixture::SetUp();
        Opened().clear();
        BASUtilityApp::SetOpenUrlSink(&RecordOpened);
        AddStripImages();
        ShowParent();
    }
    void TearDown() override
    {
        SoakFixture::TearDown();
        BASUtilityApp::SetOpenUrlSink(nullptr);
        BASUserDefaults::SetSettingsFile(nullptr);
    }

    // The title's box as the module measures it: same font and mode, all `title.size()` characters.
    Gdiplus::RectF MeasureTitle(const std::wstring& text)
    {
        Gdiplus::Graphics graphics(bar);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        Gdiplus::RectF box(0, 0, 0, 0);
        graphics.MeasureString(text.c_str(), static_cast<INT>(text.size()), host.GdiplusFontsAnswered().at(0),
                               Gdiplus::RectF(0, 0, 0, 0), &box);
        return box;
    }

    // How far the part area reaches along the bar's top row (tabs and title lie lower).
    static int PartRunOnTopRow(const WindowCapture& shot)
    {
        int x = 0;
        while (x < shot.Width() && shot.Pixel(x, 0) == kPart)
            ++x;
        return x;
    }

    // The bar resized to its width and painted.
    WindowCapture ResizedShot()
    {
        host.ChangeSize(kBarWidth);
        WindowCapture shot = Capture(bar);
        if (::testing::Test::HasFailure())
            shot.SavePng(WindowCapture::DiagnosticPath());
        return shot;
    }

    // The part area follows the title measured over its full length, and stays behind the title: a title
    // too long for the bar is cut and drawn from the band that starts trunc(8 x scale) right of the tabs,
    // where the part area then ends; it never reaches under the strip.
    void ExpectPartAreaOfTitle()
    {
        const Gdiplus::RectF box = MeasureTitle(title);
        const int partRight = static_cast<int>(std::min(box.Width + box.X + 10.0f, 1.0e9f));
        const WindowCapture shot = ResizedShot();
        const int stripLeft = RectInParent(Strip(bar)).left;
        int expected = std::min(partRight, stripLeft);
        if (box.Width > static_cast<float>(kBarWidth)) {
            int tabsRight = 0;
            for (int id : {5000, 5001})
                if (HWND tab = ChildWithId(bar, id))
                    tabsRight = std::max<int>(tabsRight, RectInParent(tab).right);
            expected = std::min(expected, tabsRight + 8);
        }
        EXPECT_EQ(PartRunOnTopRow(shot), expected);
    }

    // Clicks on the home and help buttons.
    void ClickHomeAndHelp()
    {
        HWND strip = Strip(bar);
        ASSERT_NE(strip, nullptr);
        host.ClearReceived();
        for (int id : {ID_BTN_HELP, ID_BTN_HOME}) {
            HWND button = ChildWithId(strip, id);
            ASSERT_NE(button, nullptr);
            Click(button);
        }
        EXPECT_EQ(host.Count(LIBPLATFORM_COMMAND_FIND_URL), 2);
    }

    static void WriteSettings(const char* text)
    {
        std::ofstream file(kSettingsFile, std::ios::binary | std::ios::trunc);
        file << text;
    }

    std::wstring title = L"Gearloft Studio";
    HWND bar = nullptr;
    LogCapture log;
};

// --- preparations -------------------------------------------------------------------------------------

void AnswerScale(BadInputTest& t, const BadInput& c) { t.host.SetDpiScale(c.scale); }
void EmptyTitle(BadInputTest& t, const BadInput&) { t.title.clear(); }
void MegabyteTitle(BadInputTest& t, const BadInput&) { t.title.assign(512 * 1024, L'W'); } // 1 MiB of text
void TitleWithNul(BadInputTest& t, const BadInput&) { t.title.assign(L"Gearloft\0Studio", 15); }
void NoFonts(BadInputTest& t, const BadInput&)
{
    t.host.SetAnswer(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, [](ModuleCommand& record) { record.data = nullptr; });
    t.host.SetAnswer(LIBPLATFORM_COMMAND_GET_FONT, [](ModuleCommand& record) { record.data = nullptr; });
}
void NoImages(BadInputTest& t, const BadInput&) { t.host.Images().clear(); }
void MissingSettingsFile(BadInputTest&, const BadInput&)
{
    ::DeleteFileA("soak-no-such-settings.ini");
    BASUserDefaults::SetSettingsFile(L"soak-no-such-settings.ini");
}
void MalformedSettingsFile(BadInputTest&, const BadInput&)
{
    BadInputTest::WriteSettings("[url]\n"
                                "color:title:background = #2B2F3\n"   // five digits
                                "color:font:title = red\n"
                                "no equals sign here\n"
                                "[broken\n"
                                "\x01\x02\x03 = #FFFFFF\n");
    BASUserDefaults::SetSettingsFile(L"soak-bad-input.ini");
}
void LoadedHighBitsOnly(BadInputTest& t, const BadInput&) { t.host.SetModuleLoaded(int64_t{1} << 32); }
void NotLoaded(BadInputTest& t, const BadInput&) { t.host.SetModuleLoaded(0); }
void NoAddresses(BadInputTest& t, const BadInput&) { t.host.Urls().clear(); }
void Addresses(BadInputTest& t, const BadInput& c)
{
    t.host.Urls()["url:help"] = c.url;
    t.host.Urls()["url:product"] = c.url;
}

// --- outcomes ----------------------------------------------------------------------------------------

// An unusable scale leaves every size at 100 %.
void At100Percent(BadInputTest& t, const BadInput&)
{
    EXPECT_EQ(t.RectInParent(t.Strip(t.bar)).left, 710);
    EXPECT_EQ(t.RectInParent(t.Strip(t.bar)).bottom, 40);
    EXPECT_EQ(t.RectInParent(t.ChildWithId(t.bar, 5000)).left, 10);
}
// A huge scale is used: the sizes saturate instead of wrapping around. The strip is made beyond the bar's
// end, and the tabs still hang below the bar's bottom edge (a wrapped drop would put them above it).
void Saturated(BadInputTest& t, const BadInput&)
{
    HWND strip = t.Strip(t.bar);
    ASSERT_NE(strip, nullptr);
    EXPECT_GE(t.RectInParent(strip).left, BadInputTest::kBarWidth);
    for (int id : {5000, 5001}) {
        HWND tab = t.ChildWithId(t.bar, id);
        ASSERT_NE(tab, nullptr) << id;
        EXPECT_GE(t.RectInParent(tab).top, BadInputTest::kBarHeight) << id;
    }
}
// A tiny positive scale is used as it is: every scaled size truncates to 0.
void ZeroSizes(BadInputTest& t, const BadInput&)
{
    const RECT strip = t.RectInParent(t.Strip(t.bar));
    EXPECT_EQ(strip.left, 0);
    EXPECT_EQ(strip.top, 0);
    EXPECT_EQ(strip.bottom, 0);
    EXPECT_EQ(t.RectInParent(t.ChildWithId(t.bar, 5000)).bottom, BadInputTest::kBarHeight);
}
void NoTitlePixels(BadInputTest& t, const BadInput&)
{
    const WindowCapture shot = t.ResizedShot();
    EXPECT_EQ(shot.CountPixels(kTitleColour), 0);
    t.ExpectPartAreaOfTitle();
}
void PartAreaOfTitle(BadInputTest& t, const BadInput&) { t.ExpectPartAreaOfTitle(); }
// The title keeps the characters after the NUL: it measures wider than its first word alone.
void PartAreaOfFullLength(BadInputTest& t, const BadInput&)
{
    const Gdiplus::RectF prefix = t.MeasureTitle(L"Gearloft");
    const WindowCapture shot = t.ResizedShot();
    EXPECT_GT(BadInputTest::PartRunOnTopRow(shot), static_cast<int>(prefix.Width + prefix.X + 10.0f));
    t.ExpectPartAreaOfTitle();
}
// Without fonts: no title, the part area is the margins alone, the strip and both tabs are made.
void WithoutFonts(BadInputTest& t, const BadInput&)
{
    const WindowCapture shot = t.ResizedShot();
    EXPECT_EQ(shot.CountPixels(kTitleColour), 0);
    EXPECT_EQ(BadInputTest::PartRunOnTopRow(shot), 10);
    EXPECT_EQ(shot.Pixel(0, 7), kPart);
    EXPECT_EQ(shot.Pixel(0, 8), kBackground);
    // The menu is measured and drawn in no font at all, and closes as usual.
    HWND strip = t.Strip(t.bar);
    HWND setting = t.ChildWithId(strip, ID_BTN_SETTING);
    ASSERT_NE(setting, nullptr);
    MenuDriver driver(strip, MenuDriver::Dismiss());
    BadInputTest::Click(setting);
    EXPECT_TRUE(driver.Idled());
    EXPECT_GT(driver.MeasureCount(), 0);
    EXPECT_FALSE(::IsMenu(driver.Menu()));
}
// Without images: every key is looked up once and left in the table with a null bitmap; every button is
// made all the same.
void WithoutImages(BadInputTest& t, const BadInput&)
{
    EXPECT_EQ(t.host.Images().size(), AllButtonImageKeys().size());
    for (const auto& entry : t.host.Images())
        EXPECT_EQ(entry.second, nullptr) << entry.first;
    HWND strip = t.Strip(t.bar);
    for (int id : testsupport::CaptionButtonIds())
        EXPECT_NE(t.ChildWithId(strip, id), nullptr) << id;
}
// Colours the settings do not give are libBasic's defaults; the problem is one line on the host's log.
void DefaultColours(BadInputTest& t, const BadInput&)
{
    EXPECT_EQ(LogCapture::Lines().size(), 1u);
    EXPECT_EQ(BadInputTest::ClassBackground(t.bar), kBackground);
    const WindowCapture shot = t.ResizedShot();
    EXPECT_EQ(shot.Pixel(500, BadInputTest::kBarHeight - 1), kBackground);
    EXPECT_EQ(shot.Pixel(0, 0), kPart);
    EXPECT_GT(shot.CountPixels(kTitleColour), 20);
}
void SecondTab(BadInputTest& t, const BadInput&)
{
    HWND first = t.ChildWithId(t.bar, 5000);
    HWND second = t.ChildWithId(t.bar, 5001);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(t.RectInParent(second).left, t.RectInParent(first).right);
}
void NoSecondTab(BadInputTest& t, const BadInput&) { EXPECT_EQ(t.ChildWithId(t.bar, 5001), nullptr); }
void OpensNothing(BadInputTest& t, const BadInput&)
{
    t.ClickHomeAndHelp();
    EXPECT_TRUE(Opened().empty());
}
void OpensEachOnce(BadInputTest& t, const BadInput& c)
{
    t.ClickHomeAndHelp();
    EXPECT_EQ(Opened(), std::vector<std::string>({c.url, c.url}));
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

const BadInput kCases[] = {
    {"DpiNaN", AnswerScale, At100Percent, kNaN},
    {"DpiPlusInfinity", AnswerScale, At100Percent, kInfinity},
    {"DpiMinusInfinity", AnswerScale, At100Percent, -kInfinity},
    {"DpiZero", AnswerScale, At100Percent, 0.0f},
    {"DpiNegative", AnswerScale, At100Percent, -1.5f},
    {"DpiHuge", AnswerScale, Saturated, 1.0e30f},
    {"DpiTiny", AnswerScale, ZeroSizes, 1.0e-30f},
    {"EmptyTitle", EmptyTitle, NoTitlePixels},
    {"MegabyteTitle", MegabyteTitle, PartAreaOfTitle},
    {"TitleWithEmbeddedNul", TitleWithNul, PartAreaOfFullLength},
    {"ValidTitle", nullptr, PartAreaOfTitle},
    {"NoFont", NoFonts, WithoutFonts},
    {"NoImage", NoImages, WithoutImages},
    {"NoColourSettingsFileMissing", MissingSettingsFile, DefaultColours},
    {"MalformedSettingsFile", MalformedSettingsFile, DefaultColours},
    {"ModuleLoadedHighBitsOnly", LoadedHighBitsOnly, SecondTab},
    {"ModuleNotLoaded", NotLoaded, NoSecondTab},
    {"NoUrl", NoAddresses, OpensNothing},
    {"UrlJavascript", Addresses, OpensNothing, 1.0f, "javascript:alert(1)"},
    {"UrlFile", Addresses, OpensNothing, 1.0f, "file:///C:/Windows/win.ini"},
    {"UrlWindowsPath", Addresses, OpensNothing, 1.0f, "C:\\Windows\\System32\\calc.exe"},
    {"UrlCommandLine", Addresses, OpensNothing, 1.0f, "cmd.exe /c calc.exe"},
    {"UrlWithQuotes", Addresses, OpensNothing, 1.0f, "https://www.example.com/\" & calc.exe & \""},
    {"UrlWithSpaces", Addresses, OpensNothing, 1.0f, "https://www.example.com/help me"},
    {"UrlValidHttps", Addresses, OpensEachOnce, 1.0f, "https://www.example.com/help?topic=title"},
};

} // namespace

TEST_P(BadInputTest, HasItsOutcomeAndTheBarStillWorks)
{
    const BadInput& c = GetParam();
    if (c.prepare)
        c.prepare(*this, c);
    bar = CreateBar(kBarWidth, kBarHeight, title);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(::IsWindow(bar));
    c.check(*this, c);
    if (c.check != OpensEachOnce) {
        EXPECT_TRUE(Opened().empty()) << "opened " << Opened().front();
    }

    // What valid input does is unchanged: the bar resizes and a tab click changes the category.
    host.ChangeSize(900);
    EXPECT_EQ(ClientSize(bar).cx, 900);
    EXPECT_EQ(ClientSize(bar).cy, kBarHeight);
    CoutCapture out;
    host.ClearReceived();
    HWND tab = ChildWithId(bar, 5001);
    if (tab) {
        Click(tab);
        ASSERT_EQ(host.Count(LIBTITLE_COMMAND_CHANGE_TYPE), 1);
        EXPECT_EQ(host.RecordsOf(LIBTITLE_COMMAND_CHANGE_TYPE)[0].Record().value, 1);
        EXPECT_EQ(out.Text(), "Pressed One\n");
    } else {
        Click(ChildWithId(bar, 5000));
        EXPECT_EQ(host.Count(LIBTITLE_COMMAND_CHANGE_TYPE), 0) << "the selected tab again changes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });
