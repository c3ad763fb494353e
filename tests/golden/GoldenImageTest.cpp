// The whole title bar, rendered by the reference host in English and German, against reference images in
// tests/golden/reference: with the 100 % image set stretched by the buttons at 100 %, 150 % and 200 %
// ("bar-...", also in Hebrew, right to left), and with the icons drawn for the scale at 100, 125, 150, 175 and 200 % ("sharp-...").
// With LIBTITLE_GOLDEN_UPDATE=1 (set by scripts/update-golden.sh) the references are written instead
// of compared.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/golden/ImageDiff.h"
#include "tests/titlehost/HostProcess.h"
#include "titlehost/HostApp.h"
#include "winframe/DpiScale.h"

namespace {

// Exact: this platform draws the bar the same to the last pixel, run after run, in fresh prefixes, 32-bit
// and 64-bit.
constexpr int kChannelTolerance = 0;
constexpr int kAllowedDifferingPixels = 0;

struct GoldenCase {
    const wchar_t* scale;
    float scaleValue;
    const wchar_t* language;
    const wchar_t* name;
    const wchar_t* images; // the host's --images
    const wchar_t* size = L"640x120"; // the host's --size, in design pixels
    const wchar_t* title = L"libTitle";
};

// A title longer than any bar of the host's default width holds: cut, anchored at its reading start.
constexpr const wchar_t* kLongTitle = L"Quarterly report for the whole Gearloft Studio team \u2014 draft seven";
// Hebrew phrases around a Latin word and a number, read from the right.
constexpr const wchar_t* kMixedHebrewTitle =
    L"\u05de\u05e1\u05de\u05da \u05d7\u05d3\u05e9 \u2014 libTitle \u05d2\u05e8\u05e1\u05d4 2";

// The narrowest window the host allows (the tabs give way, the buttons stay whole), a cut long title,
// and a mixed Hebrew title in the mirrored bar.
const GoldenCase kStateCases[] = {
    {L"1.0", 1.0f, L"en", L"narrow-100-en", L"design", L"320x120"},
    {L"1.5", 1.5f, L"en", L"narrow-150-en", L"design", L"320x120"},
    {L"2.0", 2.0f, L"en", L"narrow-200-en", L"design", L"320x120"},
    {L"1.0", 1.0f, L"en", L"cut-100-en", L"design", L"640x120", kLongTitle},
    {L"1.5", 1.5f, L"en", L"cut-150-en", L"design", L"640x120", kLongTitle},
    {L"2.0", 2.0f, L"en", L"cut-200-en", L"design", L"640x120", kLongTitle},
    {L"1.0", 1.0f, L"he", L"mixed-100-he", L"design", L"640x120", kMixedHebrewTitle},
    {L"1.5", 1.5f, L"he", L"mixed-150-he", L"design", L"640x120", kMixedHebrewTitle},
    {L"2.0", 2.0f, L"he", L"mixed-200-he", L"design", L"640x120", kMixedHebrewTitle},
};

const GoldenCase kCases[] = {
    {L"1.0", 1.0f, L"en", L"bar-100-en", L"design"}, {L"1.5", 1.5f, L"en", L"bar-150-en", L"design"},
    {L"2.0", 2.0f, L"en", L"bar-200-en", L"design"}, {L"1.0", 1.0f, L"de", L"bar-100-de", L"design"},
    {L"1.5", 1.5f, L"de", L"bar-150-de", L"design"}, {L"2.0", 2.0f, L"de", L"bar-200-de", L"design"},
};

// Hebrew: the host mirrors its window, and the bar with it (a Latin title, which must not read reversed).
const GoldenCase kRightToLeftCases[] = {
    {L"1.0", 1.0f, L"he", L"bar-100-he", L"design"},
    {L"1.5", 1.5f, L"he", L"bar-150-he", L"design"},
    {L"2.0", 2.0f, L"he", L"bar-200-he", L"design"},
};

const GoldenCase kSharpCases[] = {
    {L"1.0", 1.0f, L"en", L"sharp-100-en", L"sharp"},   {L"1.25", 1.25f, L"en", L"sharp-125-en", L"sharp"},
    {L"1.5", 1.5f, L"en", L"sharp-150-en", L"sharp"},   {L"1.75", 1.75f, L"en", L"sharp-175-en", L"sharp"},
    {L"2.0", 2.0f, L"en", L"sharp-200-en", L"sharp"},   {L"1.0", 1.0f, L"de", L"sharp-100-de", L"sharp"},
    {L"1.25", 1.25f, L"de", L"sharp-125-de", L"sharp"}, {L"1.5", 1.5f, L"de", L"sharp-150-de", L"sharp"},
    {L"1.75", 1.75f, L"de", L"sharp-175-de", L"sharp"}, {L"2.0", 2.0f, L"de", L"sharp-200-de", L"sharp"},
};

// Wine's own GDI+ rasterises text at a fractional pixel size differently in its 64-bit build than in its
// 32-bit one, which computes on the x87: the same program drawing the same string in the same font at
// 18.75 px gets other glyph pixels in a 64-bit process. At 125 % the tabs' labels are such text (15 px at
// 1.25); in 64-bit processes those cases leave out the tabs' columns, the left 45 % of the bar, and compare
// the rest (the title and every button) pixel for pixel as everywhere else.
int FirstComparedColumn(const GoldenCase& c, int width)
{
#if defined(_WIN64)
    if (c.scaleValue == 1.25f)
        return width * 45 / 100;
#endif
    return 0;
}

// Columns [first, width) of `image`.
Image ColumnsFrom(const Image& image, int first)
{
    Image part;
    part.width = image.width - first;
    part.height = image.height;
    for (int y = 0; y < image.height; ++y)
        for (int x = first; x < image.width; ++x)
            part.pixels.push_back(image.pixels[static_cast<size_t>(y) * image.width + x]);
    return part;
}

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

// The bar as the host renders it for `c`; invalid when the run fails.
Image RenderBar(const GoldenCase& c)
{
    const std::wstring folder = HostProcess::MakeTempFolder(c.name);
    const std::wstring shot = folder + L"\\shot.png";
    const HostProcessResult run = HostProcess::Run(
        HostProcess::ExeFolder() + L"\\TitleHost.exe",
        {L"--scale", c.scale, L"--lang", c.language, L"--size", c.size, L"--title", c.title, L"--second-tab",
         L"on", L"--images", c.images, L"--quiet", L"--screenshot", shot});
    EXPECT_TRUE(run.finished) << run.output;
    EXPECT_EQ(0u, run.exitCode) << run.output;
    const Image screen = Image::Load(shot);
    return screen.Valid() ? screen.TopRows(WTL::DpiScale(c.scaleValue).Scaled(HostApp::kDesignBarHeight)) : Image();
}

// Of the pixels of the caption buttons' area that are not background, the share that is neither
// background nor the icons' ink: the soft edge left by resampling.
double SoftShare(const Image& bar)
{
    constexpr uint32_t kInk = 0xE8EAED;
    const uint32_t background = bar.pixels[static_cast<size_t>(bar.width - 2)]; // right of the strip
    int icon = 0;
    int soft = 0;
    for (int y = 0; y < bar.height; ++y)
        for (int x = bar.width * 62 / 100; x < bar.width; ++x) {
            const uint32_t pixel = bar.pixels[static_cast<size_t>(y) * bar.width + x];
            if (pixel == background)
                continue;
            ++icon;
            soft += pixel != kInk ? 1 : 0;
        }
    return icon > 0 ? static_cast<double>(soft) / icon : 1.0;
}

void CheckCase(const GoldenCase& c)
{
    SCOPED_TRACE(testing::Message() << "case " << std::string(c.name, c.name + wcslen(c.name)));
    const Image bar = RenderBar(c);
    ASSERT_TRUE(bar.Valid());

    const std::wstring reference = ReferencePath(c.name);
    if (UpdateRequested()) {
        ASSERT_TRUE(bar.SavePng(reference));
        return;
    }
    const Image expected = Image::Load(reference);
    ASSERT_TRUE(expected.Valid()) << "no reference image; run scripts/update-golden.sh on purpose";
    const int first = FirstComparedColumn(c, expected.width);
    const ImageDiff diff = first == 0 || bar.width != expected.width
                               ? ImageDiff::Compare(bar, expected, kChannelTolerance)
                               : ImageDiff::Compare(ColumnsFrom(bar, first), ColumnsFrom(expected, first), kChannelTolerance);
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

TEST(GoldenImageTest, HebrewRightToLeftAtEachScale)
{
    for (const GoldenCase& c : kRightToLeftCases)
        CheckCase(c);
}

TEST(GoldenImageTest, NarrowCutAndMixedHebrewAtEachScale)
{
    for (const GoldenCase& c : kStateCases)
        CheckCase(c);
}

TEST(GoldenImageTest, SharpHostEnglishAtEachScale)
{
    for (int i = 0; i < 5; ++i)
        CheckCase(kSharpCases[i]);
}

TEST(GoldenImageTest, SharpHostGermanAtEachScale)
{
    for (int i = 5; i < 10; ++i)
        CheckCase(kSharpCases[i]);
}

TEST(GoldenImageTest, SharpIconsHaveCrisperEdgesAt200)
{
    const Image stretched = RenderBar(kCases[2]);
    const Image sharp = RenderBar(kSharpCases[4]);
    ASSERT_TRUE(stretched.Valid());
    ASSERT_TRUE(sharp.Valid());
    const double before = SoftShare(stretched);
    const double after = SoftShare(sharp);
    std::printf("soft edge share of the icon pixels at 200 %%: %.3f stretched, %.3f drawn for the scale\n", before,
                after);
    EXPECT_LT(after, before * 0.8);
}
