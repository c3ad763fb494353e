// The whole title bar, rendered by the reference host at 100 %, 150 % and 200 % in English and German,
// against reference images in tests/golden/reference. With LIBTITLE_GOLDEN_UPDATE=1 (set by
// scripts/update-golden.sh) the references are written instead of compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/golden/ImageDiff.h"
#include "tests/titlehost/HostProcess.h"
#include "titlehost/HostApp.h"
#include "winframe/DpiScale.h"

namespace {

// Anti-aliased text may differ by a shade between runs; a changed layout or colour differs by far more.
constexpr int kChannelTolerance = 24;
constexpr int kAllowedDifferingPixels = 4;

struct GoldenCase {
    const wchar_t* scale;
    float scaleValue;
    const wchar_t* language;
    const wchar_t* name;
};

const GoldenCase kCases[] = {
    {L"1.0", 1.0f, L"en", L"bar-100-en"}, {L"1.5", 1.5f, L"en", L"bar-150-en"}, {L"2.0", 2.0f, L"en", L"bar-200-en"},
    {L"1.0", 1.0f, L"de", L"bar-100-de"}, {L"1.5", 1.5f, L"de", L"bar-150-de"}, {L"2.0", 2.0f, L"de", L"bar-200-de"},
};

// Wine maps the Unix root to drive Z:.
std::wstring ReferencePath(const wchar_t* name)
{
    std::wstring path = L"Z:";
    for (const char* c = LIBTITLE_GOLDEN_DIR; *c; ++c)
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path + L"\\" + name + L".png";
}

bool UpdateRequested()
{
    const char* update = std::getenv("LIBTITLE_GOLDEN_UPDATE");
    return update && std::string(update) == "1";
}

void CheckCase(const GoldenCase& c)
{
    SCOPED_TRACE(testing::Message() << "case " << std::string(c.name, c.name + wcslen(c.name)));
    const std::wstring folder = HostProcess::MakeTempFolder(c.name);
    const std::wstring shot = folder + L"\\shot.png";
    const HostProcessResult run = HostProcess::Run(HostProcess::ExeFolder() + L"\\TitleHost.exe",
                                                   {L"--scale", c.scale, L"--lang", c.language, L"--size", L"640x120",
                                                    L"--title", L"libTitle", L"--second-tab", L"on", L"--quiet",
                                                    L"--screenshot", shot});
    ASSERT_TRUE(run.finished) << run.output;
    ASSERT_EQ(0u, run.exitCode) << run.output;
    const Image screen = Image::Load(shot);
    ASSERT_TRUE(screen.Valid());
    const Image bar = screen.TopRows(WTL::DpiScale(c.scaleValue).Scaled(HostApp::kDesignBarHeight));

    const std::wstring reference = ReferencePath(c.name);
    if (UpdateRequested()) {
        ASSERT_TRUE(bar.SavePng(reference));
        return;
    }
    const Image expected = Image::Load(reference);
    ASSERT_TRUE(expected.Valid()) << "no reference image; run scripts/update-golden.sh on purpose";
    const ImageDiff diff = ImageDiff::Compare(bar, expected, kChannelTolerance);
    EXPECT_TRUE(diff.sameSize) << bar.width << "x" << bar.height << " vs " << expected.width << "x" << expected.height;
    EXPECT_LE(diff.differing, kAllowedDifferingPixels) << "largest channel difference " << diff.largest;
    if (testing::Test::HasFailure()) {
        bar.SavePng(std::wstring(c.name) + L"-actual.png");
        ImageDiff::Highlight(bar, expected, kChannelTolerance).SavePng(std::wstring(c.name) + L"-diff.png");
    }
}

} // namespace

TEST(GoldenImageTest, EnglishAtEachScale)
{
    for (int i = 0; i < 3; ++i)
        CheckCase(kCases[i]);
}

TEST(GoldenImageTest, GermanAtEachScale)
{
    for (int i = 3; i < 6; ++i)
        CheckCase(kCases[i]);
}
