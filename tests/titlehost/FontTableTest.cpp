/*
 * Checks how a font table turns keys such as font:15:bold into GDI and GDI+ fonts for a display
 * scale. Parsing is tested on its own first; the later tests build a table for a scale, ask it for
 * a font by key and read size, weight or style back from the font itself. A GDI handle dies with
 * its table, so it has to be used while that table lives. The last part draws text and counts dark
 * pixels, since a font can report bold and still not be drawn bold.
 */
#include "titlehost/FontTable.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "libTitle/libTitle.h"
#include "libTitle/services/HostKeys.h"

namespace {

TEST(FontTable, KeysParseIntoKindSizeAndStyle)
{
    struct Case {
        const char* key;
        bool valid;
        bool gdiplus;
        int size;
        bool bold;
        bool italic;
    };
    // An accepted key is font, an optional gdiplus, a size and a style. The rows pin the limits:
    // size 200 passes while 0, 201 and -5 are refused, the match is case-sensitive (Font and
    // Normal both fail), the style is required, and an extra field after it is refused.
    const Case cases[] = {
        {"font:gdiplus:16:bold", true, true, 16, true, false},
        {"font:15:normal", true, false, 15, false, false},
        {"font:9:italic", true, false, 9, false, true},
        {"font:gdiplus:200:bold-italic", true, true, 200, true, true},
        {"font:gdiplus:16", false, false, 0, false, false},
        {"font:15", false, false, 0, false, false},
        {"font::normal", false, false, 0, false, false},
        {"font:0:normal", false, false, 0, false, false},
        {"font:201:normal", false, false, 0, false, false},
        {"font:-5:normal", false, false, 0, false, false},
        {"font:15:Normal", false, false, 0, false, false},
        {"font:15:normal:x", false, false, 0, false, false},
        {"Font:15:normal", false, false, 0, false, false},
        {"url:help", false, false, 0, false, false},
        {"", false, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        FontTable::FontKey parsed;
        ASSERT_EQ(FontTable::ParseKey(c.key, parsed), c.valid);
        // For a refused key the output is not compared, so the zeros in those rows are fillers.
        if (!c.valid)
            continue;
        EXPECT_EQ(parsed.gdiplus, c.gdiplus);
        EXPECT_EQ(parsed.size, c.size);
        EXPECT_EQ(parsed.bold, c.bold);
        EXPECT_EQ(parsed.italic, c.italic);
    }
    FontTable::FontKey parsed;
    EXPECT_FALSE(FontTable::ParseKey(nullptr, parsed));
}

TEST(FontTable, TheFamilyIsOneThatGdiplusHas)
{
    FontTable fonts(1.0f);
    // Either name passes here; constructing the family below then makes GDI+ resolve the chosen
    // one, and a name it cannot find leaves a status other than Ok.
    ASSERT_TRUE(fonts.Family() == L"Tahoma" || fonts.Family() == L"DejaVu Sans");
    Gdiplus::FontFamily family(fonts.Family().c_str());
    EXPECT_EQ(family.GetLastStatus(), Gdiplus::Ok);
}

TEST(FontTable, GdiplusFontsAreSizedByTheScaleInPixels)
{
    for (float scale : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f}) {
        SCOPED_TRACE(scale);
        FontTable fonts(scale);
        Gdiplus::Font* font = fonts.GdiplusFont("font:gdiplus:16:bold");
        ASSERT_NE(font, nullptr);
        EXPECT_FLOAT_EQ(font->GetSize(), 16.0f * scale);
        // Pixel units keep the size independent of the drawing surface's resolution, so the scale
        // is applied once, in the size: 16 at 1.25 is 20.
        EXPECT_EQ(font->GetUnit(), Gdiplus::UnitPixel);
        EXPECT_EQ(font->GetStyle(), Gdiplus::FontStyleBold);
        EXPECT_TRUE(font->IsAvailable());
    }
}

TEST(FontTable, GdiFontsHaveTheTruncatedScaledHeightAndAreFreedWithTheTable)
{
    struct Case {
        float scale;
        LONG height;
    };
    // Negative because GDI then takes the value as character height, without internal leading.
    // Truncation goes toward zero: 15 x 1.25 = 18.75 gives -18, where rounding would give -19.
    const Case cases[] = {{1.0f, -15}, {1.25f, -18}, {1.5f, -22}, {2.0f, -30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // Declared outside the inner block so the raw handle values outlive the table and can be
        // tested after its destructor. GetObjectType gives 0 for a handle that is no longer valid.
        HFONT font = nullptr;
        HFONT bold = nullptr;
        {
            FontTable fonts(c.scale);
            font = fonts.GdiFont("font:15:normal");
            bold = fonts.GdiFont("font:15:bold");
            ASSERT_EQ(::GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
            EXPECT_NE(font, bold);
            EXPECT_EQ(fonts.GdiFont("font:15:normal"), font); // kept, not made again
            LOGFONTW logFont = {};
            ASSERT_GT(::GetObjectW(font, sizeof(logFont), &logFont), 0);
            EXPECT_EQ(logFont.lfHeight, c.height);
            EXPECT_EQ(logFont.lfWeight, FW_NORMAL);
            ASSERT_GT(::GetObjectW(bold, sizeof(logFont), &logFont), 0);
            EXPECT_EQ(logFont.lfWeight, FW_BOLD);
        }
        // The table owns its handles: gone with it.
        EXPECT_EQ(::GetObjectType(font), 0u);
        EXPECT_EQ(::GetObjectType(bold), 0u);
    }
}

// The reference host answers the module's two font keys with the sizes libTitle/libTitle.h gives a host in
// C: the title's em size not truncated, the strip's character height truncated.
TEST(FontTable, TheModulesTwoFontsHaveTheSizesOfTheCHeader)
{
    for (float scale : {1.0f, 1.15f, 1.25f, 1.5f, 1.75f, 2.0f, 2.25f}) {
        SCOPED_TRACE(scale);
        FontTable fonts(scale);
        Gdiplus::Font* title = fonts.GdiplusFont(HostKeys::kTitleFont);
        ASSERT_NE(title, nullptr);
        // Compared exactly, without a tolerance, so the table and the header's function must
        // arrive at the same float.
        EXPECT_EQ(title->GetSize(), LibTitleTitleFontSize(scale));
        LOGFONTW logFont = {};
        ASSERT_GT(::GetObjectW(fonts.GdiFont(HostKeys::kStripFont), sizeof(logFont), &logFont), 0);
        EXPECT_EQ(logFont.lfHeight, -LibTitleStripFontHeight(scale));
    }
    // The percent forms give the same for a plain C host's percent.
    EXPECT_EQ(LibTitleTitleFontSizePercent(115), LibTitleTitleFontSize(1.15f));
    EXPECT_EQ(LibTitleStripFontHeightPercent(115), 17);
    // A percent of 0 still yields a usable size, 16, instead of a zero-size font.
    EXPECT_EQ(LibTitleTitleFontSizePercent(0), 16.0f);
}

} // namespace

TEST(FontTable, WithTrueStylesTheTitleFontDrawsAsWideAsItMeasures)
{
    for (float scale : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f}) {
        SCOPED_TRACE(scale);
        // The second argument turns on the check that a family really draws the requested style;
        // the plain table below is built without it for comparison.
        FontTable table(scale, true);
        Gdiplus::Font* font = table.GdiplusFont("font:gdiplus:16:bold");
        ASSERT_NE(font, nullptr);
        Gdiplus::FontFamily family;
        ASSERT_EQ(font->GetFamily(&family), Gdiplus::Ok);
        wchar_t name[LF_FACESIZE] = {};
        family.GetFamilyName(name);
        EXPECT_TRUE(FontTable::DrawsAsMeasured(name, Gdiplus::FontStyleBold, font->GetSize()))
            << "family " << std::string(name, name + wcslen(name));
        EXPECT_EQ(font->GetStyle() & Gdiplus::FontStyleBold, Gdiplus::FontStyleBold);
        // Without the check the first family stays, whatever it draws.
        FontTable plain(scale);
        Gdiplus::FontFamily plainFamily;
        plain.GdiplusFont("font:gdiplus:16:bold")->GetFamily(&plainFamily);
        wchar_t plainName[LF_FACESIZE] = {};
        plainFamily.GetFamilyName(plainName);
        EXPECT_EQ(std::wstring(plainName), plain.Family());
        std::printf("scale %.2f: title face %ls (first family %ls draws bold %s)\n", static_cast<double>(scale), name,
                    plain.Family().c_str(),
                    FontTable::DrawsAsMeasured(plain.Family().c_str(), Gdiplus::FontStyleBold, 16.0f * scale)
                        ? "true"
                        : "falsely");
    }
}

namespace {

// Pixels of ink that `font` lays down for a sample on the kind of surface the bar paints into (a memory
// device context with a bitmap compatible with the screen).
int InkPixels(Gdiplus::Font& font)
{
    const wchar_t sample[] = L"My Device Gearloft libTitle";
    constexpr int kWidth = 900;
    constexpr int kHeight = 80;
    WTL::CClientDC screen(nullptr);
    // Made from the screen's context, not the memory one: a new memory context holds a 1 x 1
    // monochrome bitmap, and a bitmap compatible with that would have no colours.
    WTL::CBitmap surface(::CreateCompatibleBitmap(screen, kWidth, kHeight));
    WTL::UniqueMemoryDc dc(::CreateCompatibleDC(screen));
    WTL::SelectObjectGuard select(dc, surface);
    {
        // The inner block ends the Graphics before GetPixel reads the same context, so GDI+ has
        // finished drawing by then.
        Gdiplus::Graphics graphics(static_cast<HDC>(dc));
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
        Gdiplus::SolidBrush ink(Gdiplus::Color(255, 0, 0, 0));
        graphics.DrawString(sample, -1, &font, Gdiplus::PointF(2, 2), &ink);
    }
    int inked = 0;
    // The text is black on white, so the red channel is enough to judge darkness: a smoothed edge
    // pixel counts at 127 but not at 128.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            inked += GetGValue(::GetPixel(dc, x, y)) < 128 ? 1 : 0;
    return inked;
}

} // namespace

// The reference host's bold title and tab font draws bold at every scale: clearly more ink than the
// regular face of its family at the same size.
TEST(FontTable, TheBoldTitleFontDrawsBoldAtEveryScale)
{
    for (float scale : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f}) {
        SCOPED_TRACE(scale);
        FontTable table(scale, true);
        Gdiplus::Font* bold = table.GdiplusFont("font:gdiplus:16:bold");
        ASSERT_NE(bold, nullptr);
        Gdiplus::FontFamily family;
        ASSERT_EQ(bold->GetFamily(&family), Gdiplus::Ok);
        // Same family, size and unit as the bold font, so a difference in ink comes from the style
        // alone.
        Gdiplus::Font regular(&family, bold->GetSize(), Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        const int boldInk = InkPixels(*bold);
        const int regularInk = InkPixels(regular);
        // Integer form of bold > 1.15 x regular: against 2000 regular pixels, 2300 bold ones still
        // fail and 2301 pass.
        EXPECT_GT(boldInk * 100, regularInk * 115) << boldInk << " against " << regularInk;
    }
}
