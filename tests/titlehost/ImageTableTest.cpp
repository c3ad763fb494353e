/*
 * Checks the table that supplies the caption-button bitmaps by key, filled either by Load from a
 * folder of image files or by Render for a pixel size. Both return a count of images, and keys
 * that Load could not fill are listed by Missing and left out of the map. The tests reach the
 * bitmaps through Map and count fully transparent against drawn pixels, which tells a real icon
 * from an empty one.
 */
#include "titlehost/ImageTable.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <set>

#include "libTitle/geometry/CaptionButtons.h"

namespace {

// Two images, normal and pressed, for each row of the module's caption buttons.
const size_t kModuleKeys = AllButtonImageKeys().size();

constexpr UINT kDesignSize = 24;

std::wstring ExeFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Cuts before the last separator, so the result has no trailing one and callers add their own,
    // as in \\images.
    return folder.substr(0, folder.find_last_of(L"\\/"));
}

// Counts of transparent and drawn pixels.
void CountAlpha(Gdiplus::Bitmap& bitmap, int& transparent, int& drawn)
{
    transparent = 0;
    drawn = 0;
    for (UINT y = 0; y < bitmap.GetHeight(); ++y)
        for (UINT x = 0; x < bitmap.GetWidth(); ++x) {
            Gdiplus::Color colour;
            bitmap.GetPixel(static_cast<INT>(x), static_cast<INT>(y), &colour);
            // Alpha 0 alone is transparent; a faint smoothed edge pixel already counts as drawn.
            // The two counts add up to the bitmap's area, 576 for 24 x 24.
            if (colour.GetA() == 0)
                ++transparent;
            else
                ++drawn;
        }
}

TEST(ImageTable, TheButtonKeysAreTheModulesOwn)
{
    const std::vector<std::string>& keys = ImageTable::ButtonKeys();
    ASSERT_EQ(keys.size(), kModuleKeys);
    // A set drops duplicates, so an equal size below proves that the keys are distinct.
    const std::set<std::string> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), kModuleKeys);
    for (const char* key : {"common\\main-home-normal.png", "common\\main-reset-pressed.png", "common\\close-pressed.png",
                            "common\\min-normal.png", "common\\main-maximize-normal.png"})
        EXPECT_EQ(unique.count(key), 1u) << key;
}

TEST(ImageTable, LoadsEveryButtonImageAsARealDesignSizeBitmap)
{
    ImageTable table;
    ASSERT_EQ(table.Load(ExeFolder() + L"\\images"), kModuleKeys);
    EXPECT_TRUE(table.Missing().empty());
    ModuleImageTable& map = *table.Map();
    ASSERT_EQ(map.size(), kModuleKeys);
    for (const std::string& key : ImageTable::ButtonKeys()) {
        SCOPED_TRACE(key);
        // Looked up with find because the subscript would insert a null entry for an absent key
        // and change the map under test.
        auto found = map.find(key);
        ASSERT_NE(found, map.end());
        Gdiplus::Bitmap* bitmap = found->second;
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->GetWidth(), kDesignSize);
        EXPECT_EQ(bitmap->GetHeight(), kDesignSize);
        EXPECT_TRUE(Gdiplus::IsAlphaPixelFormat(bitmap->GetPixelFormat()));
        int transparent = 0;
        int drawn = 0;
        CountAlpha(*bitmap, transparent, drawn);
        EXPECT_GT(drawn, 0) << "an empty icon";
        // Pressed images are exempt because their highlight may fill much of the square. A normal
        // one needs more than half of its pixels transparent, at least 289 of 576.
        if (key.find("pressed") == std::string::npos) {
            EXPECT_GT(transparent, drawn) << "a normal icon is a glyph on a transparent background";
        }
    }
}

TEST(ImageTable, NormalAndPressedLooksDiffer)
{
    ImageTable table;
    ASSERT_EQ(table.Load(ExeFolder() + L"\\images"), kModuleKeys);
    ModuleImageTable& map = *table.Map();
    for (const char* name : {"main-home", "main-help", "main-setting", "min", "main-reset", "main-maximize", "close"}) {
        SCOPED_TRACE(name);
        Gdiplus::Bitmap* normal = map[std::string("common\\") + name + "-normal.png"];
        Gdiplus::Bitmap* pressed = map[std::string("common\\") + name + "-pressed.png"];
        // The subscripts above yield null for an absent key, so this stops the test before
        // CountAlpha dereferences it.
        ASSERT_TRUE(normal && pressed);
        int normalDrawn = 0;
        int pressedDrawn = 0;
        int unused = 0;
        CountAlpha(*normal, unused, normalDrawn);
        CountAlpha(*pressed, unused, pressedDrawn);
        EXPECT_GT(pressedDrawn, normalDrawn); // the pressed look adds its highlight
    }
}

TEST(ImageTable, AFolderWithoutImagesLeavesTheKeysOutAndListsThem)
{
    ImageTable table;
    EXPECT_EQ(table.Load(ExeFolder() + L"\\no-such-images-folder"), 0u);
    EXPECT_EQ(table.Missing().size(), kModuleKeys);
    // Failed keys are absent, not present with null, so a lookup by find can tell them apart.
    EXPECT_TRUE(table.Map()->empty());
    // The module's subscript adds a missing key with a null bitmap; the table still owns the map.
    EXPECT_EQ((*table.Map())["common\\close-normal.png"], nullptr);
    EXPECT_EQ(table.Map()->size(), 1u);
}

} // namespace

TEST(ImageTable, IconsDrawnForAScaleAreThatManyPixelsAndTaggedAs24DesignPixels)
{
    struct Case {
        int asked; // trunc(24 x scale)
        int pixels;
        float dpi; // 96 x pixels / 24
    };
    // Below 100 % the design image itself: a resolution under 96 would count as 96 and shrink it twice.
    const Case cases[] = {{24, 24, 96.0f},  {30, 30, 120.0f}, {36, 36, 144.0f}, {42, 42, 168.0f},
                          {48, 48, 192.0f}, {12, 24, 96.0f},  {18, 24, 96.0f}};
    // Tracing two rows: asked for 36, the bitmap has 36 pixels at 144 dpi, and 36 x 96 / 144 is 24
    // design pixels; asked for 18, it stays at 24 pixels and 96 dpi.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        ImageTable table;
        ASSERT_EQ(table.Render(c.asked), ImageTable::ButtonKeys().size());
        EXPECT_TRUE(table.Missing().empty());
        for (const std::string& key : ImageTable::ButtonKeys()) {
            SCOPED_TRACE(key);
            Gdiplus::Bitmap* bitmap = (*table.Map())[key];
            ASSERT_NE(bitmap, nullptr);
            EXPECT_EQ(bitmap->GetWidth(), static_cast<UINT>(c.pixels));
            EXPECT_EQ(bitmap->GetHeight(), static_cast<UINT>(c.pixels));
            // The resolution carries the scale: GDI+ uses it for an image's natural size, so a
            // larger bitmap gains detail without taking more room in the layout.
            EXPECT_FLOAT_EQ(bitmap->GetHorizontalResolution(), c.dpi);
            int transparent = 0;
            int drawn = 0;
            CountAlpha(*bitmap, transparent, drawn);
            EXPECT_GT(drawn, 0); // a glyph, not an empty image
        }
    }
}
