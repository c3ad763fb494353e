// TitleHost.exe run as a process, the way demo.sh and a person run it.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <memory>

#include "HostProcess.h"

namespace {

// The default theme beside the exe (titlehost/themes/default.ini) and the host's content area.
const COLORREF kThemeBackground = RGB(0x20, 0x24, 0x2B);
// Expected at pixel (1, 1), the bar's top left corner, while the right end of the same bar shows
// kThemeBackground.
const COLORREF kThemePart = RGB(0x2F, 0x6F, 0xEB);
// Also tells in the tour whether a window covers the middle of the main window.
const COLORREF kContentBackground = RGB(0xF3, 0xF4, 0xF6);

std::wstring HostExe() { return HostProcess::ExeFolder() + L"\\TitleHost.exe"; }

// GDI+ and COLORREF order their bytes differently, so the channels are taken out one by one and
// put together by RGB. Alpha is dropped.
COLORREF PixelAt(Gdiplus::Bitmap& bitmap, int x, int y)
{
    Gdiplus::Color colour;
    bitmap.GetPixel(x, y, &colour);
    return RGB(colour.GetR(), colour.GetG(), colour.GetB());
}

// An exact, case-sensitive search. Spaces and punctuation inside the expected texts count, and
// several tests rely on that.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each scale is a separate run of the host that leaves a PNG and a trace. The picture proves what
// was painted, the trace which commands passed between host and module to get there.
TEST(TitleHostProcess, ScreenshotShowsTheThemedBarAndTheContentAtEachScale)
{
    struct Case {
        const wchar_t* scale;
        int width;
        int height;
        const char* dpiAnswer;
    };
    // The expected size is 800 x 480 times the scale: at 1.5 that is 1200 x 720. A new scale needs
    // its width, its height and the scale answer as the trace prints it.
    const Case cases[] = {{L"1", 800, 480, "(float 1)"}, {L"1.5", 1200, 720, "(float 1.5)"}};
    const std::wstring folder = HostProcess::MakeTempFolder(L"shot");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.width);
        const std::wstring png = folder + L"\\shot-" + c.scale + L".png";
        const std::wstring trace = folder + L"\\trace-" + c.scale + L".txt";
        const HostProcessResult run =
            HostProcess::Run(HostExe(), {L"--scale", c.scale, L"--quiet", L"--screenshot", png, L"--trace", trace});
        // These are fatal checks in order: without a clean exit there may be no PNG or complete
        // trace to examine.
        ASSERT_TRUE(run.started);
        ASSERT_TRUE(run.finished) << run.output;
        ASSERT_EQ(run.exitCode, 0u) << run.output;

        auto bitmap = std::make_unique<Gdiplus::Bitmap>(png.c_str());
        ASSERT_EQ(bitmap->GetLastStatus(), Gdiplus::Ok);
        EXPECT_EQ(static_cast<int>(bitmap->GetWidth()), c.width);
        EXPECT_EQ(static_cast<int>(bitmap->GetHeight()), c.height);
        // The module painted the bar in the theme's colours; the host its content below.
        EXPECT_EQ(PixelAt(*bitmap, c.width - 1, 1), kThemeBackground);
        EXPECT_EQ(PixelAt(*bitmap, 1, 1), kThemePart);
        EXPECT_EQ(PixelAt(*bitmap, c.width - 10, c.height - 10), kContentBackground);
        // GDI+ keeps the file open as long as the bitmap lives, so it must go before DeleteFileW,
        // or the PNG and its folder would stay behind.
        bitmap.reset();

        const std::string text = HostProcess::ReadFile(trace);
        // The count is exact: a module that registers one command more or fewer fails here, and
        // the number has to change with it.
        EXPECT_TRUE(Contains(text, "# 9 commands registered: ")) << text;
        EXPECT_TRUE(Contains(text, "host->module   LIBTITLE_COMMAND_CREATE_TITLEBAR")) << text;
        EXPECT_TRUE(Contains(text, "module->host   LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT")) << text;
        EXPECT_TRUE(Contains(text, c.dpiAnswer)) << text;
        EXPECT_TRUE(Contains(text, "host answers   LIBPLATFORM_COMMAND_GET_FONT")) << text;
        EXPECT_TRUE(Contains(text, "(width " + std::to_string(c.width) + ")")) << text;
        EXPECT_TRUE(Contains(text, "# exit 0")) << text;
        ::DeleteFileW(png.c_str());
        ::DeleteFileW(trace.c_str());
    }
    ::RemoveDirectoryW(folder.c_str());
}

// Without --quiet and --trace the protocol lines are looked for in the process output. The option
// must change the answer alone: both runs have to end with exit code 0.
TEST(TitleHostProcess, SecondTabOptionIsTheAnswerToModuleLoaded)
{
    struct Case {
        const wchar_t* option;
        const char* answer;
    };
    const Case cases[] = {{L"on", "value=1 key=- data=null hwnd=null context=0 (loaded)"},
                          {L"off", "value=0 key=- data=null hwnd=null context=0 (not loaded)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const HostProcessResult run = HostProcess::Run(HostExe(), {L"--second-tab", c.option, L"--exit-after", L"300"});
        ASSERT_TRUE(run.finished) << run.output;
        EXPECT_EQ(run.exitCode, 0u) << run.output;
        // The space after arg=1 closes the number, so that arg=10 or arg=12 would not match.
        EXPECT_TRUE(Contains(run.output, "host answers   LIBTITLE_COMMAND_MODULE_LOADED kind=0 arg=1 ")) << run.output;
        EXPECT_TRUE(Contains(run.output, c.answer)) << run.output;
    }
}

// One scripted run does all the steps, and the checks afterwards read its screenshots and its
// output. Most checks are EXPECT, so one failed step does not hide the results of the others.
TEST(TitleHostProcess, TourClicksThroughTheBarAndSavesEveryScreenshot)
{
    const std::wstring folder = HostProcess::MakeTempFolder(L"tour");
    // The test names this folder but does not create it, so the host has to make it before the
    // first screenshot is saved.
    const std::wstring out = folder + L"\\out";
    const HostProcessResult run = HostProcess::Run(HostExe(), {L"--tour", L"--out", out, L"--scale", L"1.25"});
    ASSERT_TRUE(run.finished) << run.output;
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    // The host's windows that menu entries open sit over the middle of the main window: shown in the
    // screenshots of their steps, closed before the next steps' screenshots of the bar.
    enum class Middle { Any, Window, Content };
    // The names must match the files the tour writes, and their number the 15 in the tour's
    // closing line. A step added to the tour needs an entry here and a new total there. Any means
    // that only the file's existence is checked.
    const struct {
        const wchar_t* name;
        Middle middle;
    } shots[] = {{L"01-start", Middle::Content},     {L"02-gearloft", Middle::Any},    {L"03-maximized", Middle::Any},
                 {L"04-restored", Middle::Any},      {L"05-resized", Middle::Any},     {L"06-menu", Middle::Any},
                 {L"07-updated", Middle::Any},       {L"08-about", Middle::Window},    {L"09-windows", Middle::Window},
                 {L"10-mydevice", Middle::Content},  {L"11-retitled", Middle::Content}, {L"12-system-menu", Middle::Any},
                 {L"13-alt-space", Middle::Any},     {L"14-dpi-200", Middle::Content}, {L"15-dpi-back", Middle::Content}};
    for (const auto& shot : shots) {
        const std::wstring png = out + L"\\" + shot.name + L".png";
        SCOPED_TRACE(std::string(png.begin(), png.end()));
        EXPECT_TRUE(HostProcess::FileExists(png));
        if (shot.middle != Middle::Any) {
            // The bitmap is released at the end of this block, before the file is deleted below.
            auto bitmap = std::make_unique<Gdiplus::Bitmap>(png.c_str());
            ASSERT_EQ(bitmap->GetLastStatus(), Gdiplus::Ok);
            // At any scale the centre is half the width and half the height, so no size needs to
            // be known here.
            const COLORREF middle =
                PixelAt(*bitmap, static_cast<int>(bitmap->GetWidth()) / 2, static_cast<int>(bitmap->GetHeight()) / 2);
            if (shot.middle == Middle::Content)
                EXPECT_EQ(middle, kContentBackground) << "a window of the host covers the main window";
            else
                EXPECT_NE(middle, kContentBackground) << "the window the menu entry opens is not shown";
        }
        ::DeleteFileW(png.c_str());
    }
    // The two counts, 1 and 2, add up to the three windows whose "shown" messages are looked for
    // further down.
    EXPECT_TRUE(Contains(run.output, "# tour: closed 1 windows the menu opened")) << run.output;
    EXPECT_TRUE(Contains(run.output, "# tour: closed 2 windows the menu opened")) << run.output;
    // The module's notifications reached the host, and the host's command reached the module.
    EXPECT_TRUE(Contains(run.output, "module->host   LIBTITLE_COMMAND_CHANGE_TYPE kind=0 arg=0 value=1 ")) << run.output;
    EXPECT_TRUE(Contains(run.output, "(shows Gearloft)")) << run.output;
    EXPECT_TRUE(Contains(run.output, "LIBTITLE_COMMAND_PRESS_MAX_OR_RESET kind=0 arg=0 value=0 key=- data=null hwnd=null "
                                     "context=0 (maximise posted)"))
        << run.output;
    EXPECT_TRUE(Contains(run.output, "(restore posted)")) << run.output;
    EXPECT_TRUE(Contains(run.output, "host->module   LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE")) << run.output;
    EXPECT_TRUE(Contains(run.output, "(shows My Device)")) << run.output;
    // The menu's update check: the host answers it later, from its own timer, never inside the send.
    const size_t asked = run.output.find("host answers   LIBTITLE_COMMAND_CHECK_FOR_UPDATE kind=0 arg=0 value=0 key=- "
                                         "data=null hwnd=null context=0 (update check started)");
    // Fatal, because the next search starts at this position, and there is none if the request was
    // not found.
    ASSERT_NE(asked, std::string::npos) << run.output;
    // Searching from the request onwards makes the order count: the same command sent to the
    // module earlier in the run does not satisfy the check.
    const size_t reenabled = run.output.find("host->module   LIBTITLE_COMMAND_CHECK_FOR_UPDATE", asked);
    EXPECT_NE(reenabled, std::string::npos) << run.output;
    for (const char* shown : {"(about window shown)", "(settings window shown)", "(feedback window shown)"})
        EXPECT_TRUE(Contains(run.output, shown)) << shown;
    // The tutorial entry: the module asks for the address and opens it; a scripted host never starts a browser.
    EXPECT_TRUE(Contains(run.output, "host answers   LIBPLATFORM_COMMAND_FIND_URL kind=0 arg=0 value=0 key=\"url:help\""))
        << run.output;
    EXPECT_TRUE(Contains(run.output, "# open https://www.example.com/libtitle/tutorial (not handed to a browser)"))
        << run.output;
    // The document's new title, taken by the module; the bar dims while the host's own windows are in front.
    EXPECT_TRUE(Contains(run.output, "host->module   LIBTITLE_COMMAND_SET_TITLE ")) << run.output;
    // The host sending the title is not enough: value=1 in the module's answer shows that it was
    // taken.
    EXPECT_TRUE(Contains(run.output, "module answers LIBTITLE_COMMAND_SET_TITLE kind=0 arg=0 value=1 ")) << run.output;
    EXPECT_FALSE(Contains(run.output, "the module did not take the new title")) << run.output;
    // This line and the next differ in arg alone, so the module must have accepted both states, 0
    // and 1.
    EXPECT_TRUE(Contains(run.output, "module answers LIBTITLE_COMMAND_SET_ACTIVE kind=0 arg=0 value=1 ")) << run.output;
    EXPECT_TRUE(Contains(run.output, "module answers LIBTITLE_COMMAND_SET_ACTIVE kind=0 arg=1 value=1 ")) << run.output;
    // The system menu, from a right-click on the bar and from Alt+Space.
    EXPECT_FALSE(Contains(run.output, "opened no menu")) << run.output;
    // The scale changes while the host runs: the module carries the change out, and the host frees what it
    // answered at the old scale; then back to where it started.
    EXPECT_TRUE(Contains(run.output, "# DPI changed: scale 2, bar height 80")) << run.output;
    // Both heights follow from 40 at scale 1: 40 x 2 = 80 and 40 x 1.25 = 50. The second is the
    // scale the tour was started with.
    EXPECT_TRUE(Contains(run.output, "# DPI changed: scale 1.25, bar height 50")) << run.output;
    EXPECT_TRUE(Contains(run.output, "host->module   LIBTITLE_COMMAND_DPI_CHANGED")) << run.output;
    EXPECT_TRUE(Contains(run.output, "module answers LIBTITLE_COMMAND_DPI_CHANGED kind=0 arg=0 value=1 ")) << run.output;
    EXPECT_TRUE(Contains(run.output, "of the old scale freed")) << run.output;
    EXPECT_FALSE(Contains(run.output, "a font answered at the old scale")) << run.output;
    // The tour's own verdict: it must count as many screenshots as the table above and report no
    // problem of its own.
    EXPECT_TRUE(Contains(run.output, "# tour: 15 screenshots, 0 problems")) << run.output;
    ::RemoveDirectoryW(out.c_str());
    ::RemoveDirectoryW(folder.c_str());
}

// A copy of the host without a usable libTitle.dll beside it.
class TitleHostWithoutModule : public ::testing::Test {
protected:
    // Copies the host and the libraries it needs to start into an empty folder, but no
    // libTitle.dll. Each test then adds what it wants the host to meet. A library the host comes
    // to depend on must be added to this list, or it would fail to start for another reason than
    // the one tested.
    void SetUp() override
    {
        m_folder = HostProcess::MakeTempFolder(L"nomodule");
        // The runtime's unwinder is libgcc_s_seh-1.dll in 64-bit processes, libgcc_s_dw2-1.dll in 32-bit ones.
        const wchar_t* unwinder = sizeof(void*) == 8 ? L"libgcc_s_seh-1.dll" : L"libgcc_s_dw2-1.dll";
        for (const wchar_t* file : {L"TitleHost.exe", L"libBasic.dll", L"libI18n.dll", L"libstdc++-6.dll", unwinder,
                                    L"libwinpthread-1.dll"})
            Copy(file, file);
    }
    // The files go first, since RemoveDirectoryW removes only an empty folder. GoogleTest calls
    // this even when SetUp failed halfway, and then m_copied holds just the copies that were made.
    void TearDown() override
    {
        for (const std::wstring& file : m_copied)
            ::DeleteFileW(file.c_str());
        ::RemoveDirectoryW(m_folder.c_str());
    }
    // The target name may differ from the source name, which lets a test put another library in
    // place as libTitle.dll. A file is noted for deletion only after its copy succeeded.
    void Copy(const wchar_t* from, const wchar_t* to)
    {
        const std::wstring target = m_folder + L"\\" + to;
        ASSERT_TRUE(::CopyFileW((HostProcess::ExeFolder() + L"\\" + from).c_str(), target.c_str(), FALSE));
        m_copied.push_back(target);
    }
    // The limit ends a host that starts after all, with an exit code that the tests then see is
    // not the expected one.
    HostProcessResult RunHost() { return HostProcess::Run(m_folder + L"\\TitleHost.exe", {L"--exit-after", L"10000"}); }

    std::wstring m_folder;
    std::vector<std::wstring> m_copied;
};

// Nothing is added to the folder here. The exit codes tell the failures apart: 1 for a bad option,
// 2 when the module cannot be loaded, 3 when it has no RegisterModule, 4 when it makes no title
// bar.
TEST_F(TitleHostWithoutModule, AMissingModuleIsReportedAndTheHostExitsNonZero)
{
    const HostProcessResult run = RunHost();
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_EQ(run.exitCode, 2u) << run.output;
    EXPECT_TRUE(Contains(run.output, "TitleHost: libTitle.dll is missing")) << run.output;
}

// The exit code is 2, as for a missing module, so only the message can tell the two cases apart.
TEST_F(TitleHostWithoutModule, AMissingLibraryOfTheModuleIsNamed)
{
    // libTitle.dll is there, Module.View.dll (which it imports) is not: the loader's error is the same.
    Copy(L"libTitle.dll", L"libTitle.dll");
    const HostProcessResult run = RunHost();
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_EQ(run.exitCode, 2u) << run.output;
    EXPECT_TRUE(Contains(run.output, "; not there: Module.View.dll")) << run.output;
    // A comma after the name would mean that the list goes on, so its absence shows that the
    // libraries which are there are not reported.
    EXPECT_FALSE(Contains(run.output, "Module.View.dll, ")) << run.output; // the only one
}

TEST_F(TitleHostWithoutModule, ALibraryWithoutRegisterModuleIsReportedAndTheHostExitsNonZero)
{
    // A real library under the module's name: it loads, since what it needs is in the folder, but
    // it does not export RegisterModule. That takes the host past exit code 2 to 3.
    Copy(L"libBasic.dll", L"libTitle.dll");
    const HostProcessResult run = RunHost();
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_EQ(run.exitCode, 3u) << run.output;
    EXPECT_TRUE(Contains(run.output, "TitleHost: RegisterModule not found")) << run.output;
}

// The library loads and its RegisterModule is found, so the run gets past codes 2 and 3 and fails
// only because no bar appears.
TEST_F(TitleHostWithoutModule, AModuleThatMakesNoTitleBarFailsAScreenshotRun)
{
    Copy(L"PlaceholderTitleModule.dll", L"libTitle.dll");
    const std::wstring png = m_folder + L"\\shot.png";
    // Started directly and not through RunHost, because the screenshot option is what this test is
    // about.
    const HostProcessResult run = HostProcess::Run(m_folder + L"\\TitleHost.exe", {L"--screenshot", png});
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_EQ(run.exitCode, 4u) << run.output;
    EXPECT_TRUE(Contains(run.output, "# 0 commands registered")) << run.output;
    EXPECT_TRUE(Contains(run.output, "TitleHost: libTitle.dll made no title bar")) << run.output;
    // A failed run must not leave a picture that could be taken for a good one.
    EXPECT_FALSE(HostProcess::FileExists(png));
}

// A theme whose sections do not fit is no error for the host: it still exits with 0 and saves its
// screenshot, and the trace is where the mismatch can be seen.
TEST(TitleHostProcess, TheTraceSaysWhichThemeSectionsWereReadAndNamesLibBasicOnce)
{
    // "[URL]" where the module asks for "url", and a bad line that libBasic reports on its log.
    const std::wstring folder = HostProcess::MakeTempFolder(L"theme");
    const std::wstring theme = folder + L"\\upper.ini";
    const std::wstring trace = folder + L"\\trace.txt";
    const std::wstring png = folder + L"\\shot.png";
    // Binary mode keeps the line ends as written, a bare "\n".
    FILE* file = _wfopen(theme.c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    // The section differs from the wanted one in case alone, and the last line has no "=", so it
    // cannot be read as a setting.
    std::fputs("[URL]\ncolor:title:background = #102030\nnot a setting\n", file);
    std::fclose(file);
    const HostProcessResult run = HostProcess::Run(
        HostExe(), {L"--theme", theme, L"--quiet", L"--screenshot", png, L"--trace", trace});
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    const std::string text = HostProcess::ReadFile(trace);
    EXPECT_TRUE(Contains(text, "# libBasic: settings file \"")) << text;
    // The name must stand once at the head of a line, even where the message passed on from the
    // library's log carries it already.
    EXPECT_FALSE(Contains(text, "libBasic: libBasic:")) << text;
    // Section names are compared with their case: [URL] counts as not read and [url] as missing,
    // although the file holds one section.
    EXPECT_TRUE(Contains(text, "upper.ini\": sections read: none; not read: [URL]; missing: [url]")) << text;
    ::DeleteFileW(theme.c_str());
    ::DeleteFileW(trace.c_str());
    ::DeleteFileW(png.c_str());
    ::RemoveDirectoryW(folder.c_str());
}

// The output must name the option that was refused as well as print the usage, so that a mistyped
// command line explains itself.
TEST(TitleHostProcess, ABadOptionPrintsTheUsageAndExitsWithOne)
{
    const HostProcessResult run = HostProcess::Run(HostExe(), {L"--bogus"});
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_TRUE(Contains(run.output, "unknown option --bogus")) << run.output;
    EXPECT_TRUE(Contains(run.output, "Usage: TitleHost.exe")) << run.output;
}

} // namespace
