// examples/c-host, compiled as C against the installed package (by the fixture
// Package.InstallZipAndBuildTheMinimalHost), run headless beside examples/minimal-host: the plain C way
// draws the C++ way's bar pixel for pixel, and every command the module takes works from C. The C++ host's
// bar is also the reference image's of tests/golden/reference, the same file for the 32-bit and the 64-bit
// package: the hosts built from either package show the same bar (scripts/update-golden.sh writes them).
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "libTitle/Version.h"
#include "tests/golden/ImageDiff.h"
#include "tests/support/WindowCapture.h"

namespace {

std::wstring ExampleExe(const wchar_t* folder, const wchar_t* exe)
{
    return HostProcess::ExeFolder() + L"\\..\\package-test\\" + folder + L"\\" + exe;
}

struct Screenshot {
    HostProcessResult run;
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    std::wstring path;
};

Screenshot Take(const wchar_t* folder, const wchar_t* exe, std::vector<std::wstring> args)
{
    Screenshot shot;
    static int s_shots = 0; // a folder per shot: a loaded bitmap keeps its file open
    const std::wstring path =
        HostProcess::MakeTempFolder(std::wstring(exe) + L"-" + std::to_wstring(++s_shots)) + L"\\shot.bmp";
    args.push_back(L"--screenshot");
    args.push_back(path);
    shot.path = path;
    shot.run = HostProcess::Run(ExampleExe(folder, exe), args,
                                HostProcess::ExeFolder() + L"\\..\\package-test\\" + folder);
    if (shot.run.finished && shot.run.exitCode == 0)
        shot.bitmap = std::make_unique<Gdiplus::Bitmap>(path.c_str());
    return shot;
}

struct Look {
    const char* name;
    const wchar_t* scale;   // the C++ host's factor
    const wchar_t* percent; // the C host's percent
    const wchar_t* language;
};

const Look kLooks[] = {
    {"English100", L"1.0", L"100", L"en"}, {"English150", L"1.5", L"150", L"en"}, {"English200", L"2.0", L"200", L"en"},
    {"German100", L"1.0", L"100", L"de"},  {"German150", L"1.5", L"150", L"de"},  {"German200", L"2.0", L"200", L"de"},
};

// What the C host prints for the module's answer to LIBTITLE_COMMAND_GET_VERSION: this build's version.
std::string VersionLine()
{
    char line[32];
    std::snprintf(line, sizeof(line), "version 0x%06x", static_cast<unsigned>(LIBTITLE_VERSION));
    return line;
}

// What the C host reports of --exercise, in order.
std::vector<std::string> ExerciseLines()
{
    return {
        VersionLine(),                  // GET_VERSION: the loaded module's
        "options 0x1f",                 // SET_OPTIONS before the create: every bit known
        "bar made",                     // CREATE_TITLEBAR: a child of the main window
        "settings no settings file: default colours", // libBasic's report, through its C function
        "size followed",                // CHANGE_SIZE: the bar takes the width
        "title 1",                      // SET_TITLE carried out
        "inactive 1",                   // SET_ACTIVE 0, then 1, carried out
        "active 1",
        "focus in 1 tab",               // FOCUS: onto the selected tab
        "focus out 1 main",             // FOCUS again: back to the main window
        "dpi changed 1",                // DPI_CHANGED on WM_DPICHANGED: new answers taken, the old ones freed
        "bar height scaled",            // the bar at the new scale's height
        "category 1",                   // a click on "Gearloft"
        "category 0",                   // CHANGE_TO_MYDEVICE selects "My Device" again
        "open https://example.com/",    // the home button: its address to the host's web-address handler
        "log libBasic: OpenUrl refused \"file:///C:/Windows/notepad.exe\": not an http:// or https:// address",
        "options after the create 0x1f", // answered, and the bar keeps its way
    };
}

void PrintTo(const Look& look, std::ostream* out) { *out << look.name; }

// As the golden-image tests compare: anti-aliased text may differ by a shade between runs.
constexpr int kChannelTolerance = 24;
constexpr int kAllowedDifferingPixels = 4;

// Wine maps the Unix root to drive Z:.
std::wstring ReferencePath(const Look& look)
{
    std::wstring path = L"Z:";
    for (const char* c = LIBTITLE_GOLDEN_DIR; *c; ++c)
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path + L"\\minimal-host-" + std::wstring(look.name, look.name + std::strlen(look.name)) + L".png";
}

bool UpdateRequested()
{
    const char* update = std::getenv("LIBTITLE_GOLDEN_UPDATE");
    return update && std::string(update) == "1";
}

class CHostLook : public ::testing::TestWithParam<Look> {};
class ClangHostLook : public ::testing::TestWithParam<Look> {};

// A scale and a language of each kind for the clang-built host.
const Look kClangLooks[] = {kLooks[0], kLooks[4], kLooks[2]};

// How many pixels of two screenshots of one size differ, and where the first is.
int DifferentPixels(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b, int& firstX, int& firstY)
{
    int different = 0;
    firstX = firstY = -1;
    for (int y = 0; y < static_cast<int>(a.GetHeight()); ++y) {
        for (int x = 0; x < static_cast<int>(a.GetWidth()); ++x) {
            Gdiplus::Color pa, pb;
            a.GetPixel(x, y, &pa);
            b.GetPixel(x, y, &pb);
            if (pa.GetValue() != pb.GetValue() && different++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    return different;
}

// The C host's own lines of a run: without the module's "Pressed One" and, when the checker is built in,
// without its trace ("[...") and its own lines ("# ...").
std::vector<std::string> HostLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : output) {
        if (c == '\n') {
            if (line != "Pressed One" && (line.empty() || (line[0] != '[' && line[0] != '#')))
                lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    return lines;
}

} // namespace

TEST_P(CHostLook, TheBarIsTheMinimalCxxHostsPixelForPixel)
{
    const Look& look = GetParam();
    ASSERT_TRUE(HostProcess::FileExists(ExampleExe(L"c-host", L"c-host.exe")))
        << "built by Package.InstallZipAndBuildTheMinimalHost";
    const Screenshot cxx = Take(L"example", L"minimal-host.exe", {L"--scale", look.scale, L"--language", look.language});
    ASSERT_TRUE(cxx.run.finished && cxx.run.exitCode == 0) << cxx.run.output;
    const Screenshot c = Take(L"c-host", L"c-host.exe",
                              {L"--percent", look.percent, L"--language", look.language, L"--title", L"Minimal host"});
    ASSERT_TRUE(c.run.finished && c.run.exitCode == 0) << c.run.output;
    ASSERT_EQ(cxx.bitmap->GetLastStatus(), Gdiplus::Ok);
    ASSERT_EQ(c.bitmap->GetLastStatus(), Gdiplus::Ok);

    const int width = static_cast<int>(cxx.bitmap->GetWidth());
    const int height = static_cast<int>(cxx.bitmap->GetHeight());
    ASSERT_EQ(static_cast<int>(c.bitmap->GetWidth()), width);
    ASSERT_EQ(static_cast<int>(c.bitmap->GetHeight()), height);
    int different = 0;
    int firstX = -1, firstY = -1;
    std::vector<COLORREF> colours;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Gdiplus::Color a, b;
            cxx.bitmap->GetPixel(x, y, &a);
            c.bitmap->GetPixel(x, y, &b);
            if (a.GetValue() != b.GetValue() && different++ == 0) {
                firstX = x;
                firstY = y;
            }
            if (y < height / 8 && colours.size() < 8 &&
                std::find(colours.begin(), colours.end(), a.ToCOLORREF()) == colours.end())
                colours.push_back(a.ToCOLORREF());
        }
    }
    EXPECT_EQ(different, 0) << "first at (" << firstX << ", " << firstY << ")";
    // A bar was drawn at all: the top rows hold the bar's several colours, not one plain window.
    EXPECT_GE(colours.size(), 4u);

    const Image shot = Image::Load(cxx.path);
    ASSERT_TRUE(shot.Valid());
    if (UpdateRequested()) {
        ASSERT_TRUE(shot.SavePng(ReferencePath(look)));
        return;
    }
    const Image reference = Image::Load(ReferencePath(look));
    ASSERT_TRUE(reference.Valid()) << "no reference image; run scripts/update-golden.sh on purpose";
    const ImageDiff diff = ImageDiff::Compare(shot, reference, kChannelTolerance);
    EXPECT_TRUE(diff.sameSize) << shot.width << "x" << shot.height << " vs " << reference.width << "x" << reference.height;
    EXPECT_LE(diff.differing, kAllowedDifferingPixels) << "largest channel difference " << diff.largest;
    if (testing::Test::HasFailure()) {
        const std::wstring name(look.name, look.name + std::strlen(look.name));
        shot.SavePng(L"minimal-host-" + name + L"-actual.png");
        ImageDiff::Highlight(shot, reference, kChannelTolerance).SavePng(L"minimal-host-" + name + L"-diff.png");
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, CHostLook, ::testing::ValuesIn(kLooks),
                         [](const ::testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

// The language reaches the bar: the German bar is not the English one (the tab labels and their widths).
TEST(CHost, TheGermanBarDiffersFromTheEnglishOne)
{
    const Screenshot english = Take(L"c-host", L"c-host.exe", {L"--language", L"en"});
    const Screenshot german = Take(L"c-host", L"c-host.exe", {L"--language", L"de"});
    ASSERT_TRUE(english.bitmap && german.bitmap) << english.run.output << german.run.output;
    ASSERT_EQ(english.bitmap->GetWidth(), german.bitmap->GetWidth());
    int different = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < static_cast<int>(english.bitmap->GetWidth()); ++x) {
            Gdiplus::Color a, b;
            english.bitmap->GetPixel(x, y, &a);
            german.bitmap->GetPixel(x, y, &b);
            different += a.GetValue() != b.GetValue() ? 1 : 0;
        }
    EXPECT_GT(different, 50);
}

// The C host sends every command the module takes and prints what came back (see its --exercise).
TEST(CHost, DrivesEveryCommandFromC)
{
    ASSERT_TRUE(HostProcess::FileExists(ExampleExe(L"c-host", L"c-host.exe")));
    const Screenshot run = Take(L"c-host", L"c-host.exe", {L"--exercise"});
    ASSERT_TRUE(run.run.finished) << run.run.output;
    EXPECT_EQ(run.run.exitCode, 0u) << run.run.output;
    // Its lines in order; the module's own "Pressed One" comes between them.
    EXPECT_EQ(HostLines(run.run.output), ExerciseLines()) << run.run.output;
}


// libBasic's C functions from C: the colours of a settings file reach the bar, and its report names the
// section the bar read.
TEST(CHost, TheSettingsFileGivesTheBarItsColours)
{
    const std::wstring folder = HostProcess::MakeTempFolder(L"c-host-theme");
    const std::wstring theme = folder + L"\\theme.ini";
    {
        FILE* file = _wfopen(theme.c_str(), L"wb");
        ASSERT_NE(file, nullptr);
        std::fputs("[url]\ncolor:title:background = #123456\n", file);
        std::fclose(file);
    }
    const Screenshot themed = Take(L"c-host", L"c-host.exe", {L"--settings", theme, L"--exercise"});
    const Screenshot plain = Take(L"c-host", L"c-host.exe", {});
    ASSERT_TRUE(themed.bitmap && plain.bitmap) << themed.run.output << plain.run.output;
    const auto colourAt = [](Gdiplus::Bitmap& bitmap, int x, int y) {
        Gdiplus::Color colour;
        bitmap.GetPixel(x, y, &colour);
        return RGB(colour.GetR(), colour.GetG(), colour.GetB());
    };
    const int right = static_cast<int>(themed.bitmap->GetWidth()) - 1;
    EXPECT_EQ(colourAt(*themed.bitmap, right, 1), RGB(0x12, 0x34, 0x56));
    EXPECT_NE(colourAt(*plain.bitmap, right, 1), RGB(0x12, 0x34, 0x56));
    EXPECT_NE(themed.run.output.find("sections read: [url]; not read: none; missing: none"), std::string::npos)
        << themed.run.output;
    ::DeleteFileW(theme.c_str());
}

// clang, the guide's recipe, builds the package's own copy of the example (with the checker): its bar is the
// GCC-built host's, pixel for pixel.
TEST_P(ClangHostLook, TheClangBuiltBarIsTheGccBuiltOnePixelForPixel)
{
    const Look& look = GetParam();
    ASSERT_TRUE(HostProcess::FileExists(ExampleExe(L"c-host-clang", L"c-host.exe")))
        << "built by Package.InstallZipAndBuildTheMinimalHost";
    const std::vector<std::wstring> args = {L"--percent", look.percent, L"--language", look.language};
    const Screenshot gcc = Take(L"c-host", L"c-host.exe", args);
    const Screenshot clang = Take(L"c-host-clang", L"c-host.exe", args);
    ASSERT_TRUE(gcc.bitmap && clang.bitmap) << gcc.run.output << clang.run.output;
    ASSERT_EQ(gcc.bitmap->GetLastStatus(), Gdiplus::Ok);
    ASSERT_EQ(clang.bitmap->GetLastStatus(), Gdiplus::Ok);
    ASSERT_EQ(clang.bitmap->GetWidth(), gcc.bitmap->GetWidth());
    ASSERT_EQ(clang.bitmap->GetHeight(), gcc.bitmap->GetHeight());
    int firstX = -1, firstY = -1;
    EXPECT_EQ(DifferentPixels(*gcc.bitmap, *clang.bitmap, firstX, firstY), 0)
        << "first at (" << firstX << ", " << firstY << ")";
}

INSTANTIATE_TEST_SUITE_P(Looks, ClangHostLook, ::testing::ValuesIn(kClangLooks),
                         [](const ::testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

// The clang-built host sends every record through the protocol checker: the same lines as the GCC build,
// the trace between them, and the one mistake the exercise makes on purpose named by the checker.
TEST(CHost, TheClangBuildRunsEveryRecordThroughTheChecker)
{
    ASSERT_TRUE(HostProcess::FileExists(ExampleExe(L"c-host-clang", L"c-host.exe")));
    const Screenshot run = Take(L"c-host-clang", L"c-host.exe", {L"--exercise"});
    ASSERT_TRUE(run.run.finished) << run.run.output;
    EXPECT_EQ(run.run.exitCode, 0u) << run.run.output;
    std::vector<std::string> expected = ExerciseLines();
    expected.push_back("checker 1 warnings");
    expected.push_back("checker warning OptionsAfterCreate"); // SET_OPTIONS after the create
    EXPECT_EQ(HostLines(run.run.output), expected) << run.run.output;
    EXPECT_NE(run.run.output.find("host->module   LIBTITLE_COMMAND_CREATE_TITLEBAR"), std::string::npos);
    EXPECT_NE(run.run.output.find("module->host   LIBPLATFORM_COMMAND_GET_IMAGE"), std::string::npos);
    EXPECT_NE(run.run.output.find("# warning: LIBTITLE_COMMAND_SET_OPTIONS came after"), std::string::npos)
        << run.run.output;
}
