#pragma once
// Draws the caption buttons' icons: design-size squares with a transparent background, strokes
// centred on half pixels so that 1.5-pixel lines stay sharp at 100 % and when the button stretches
// them to 150 % or 200 %. Normal: a light glyph for a dark title bar; pressed: the glyph on a
// rounded highlight (red for close).
#include <windows.h>

#include <gdiplus.h>

#include <string>
#include <memory>
#include <vector>

#include "libTitle/geometry/CaptionButtons.h"
#include "libTitle/libTitle.h"

class ButtonIconPainter {
public:
    static constexpr int kSize = LIBTITLE_DESIGN_IMAGE_SIZE;

    using Glyph = CaptionGlyph;
    struct Icon {
        const char* key; // the image table's key: the file's path under the images folder
        Glyph glyph;
        bool pressed;
    };

    // Every caption button's icons, normal and pressed.
    static const std::vector<Icon>& Icons();
    // Renders `icon` as a kSize x kSize ARGB bitmap. Drawn at kSupersample times the size and
    // averaged down: Wine's GDI+ does not anti-alias lines, so the edges are smoothed here.
    static std::unique_ptr<Gdiplus::Bitmap> Render(const Icon& icon);
    // The same design drawn at `pixels` x `pixels` (a scaled size of kSize), with the resolution that
    // makes it kSize design pixels: 96 x pixels / kSize DPI, so an image button shows it 1:1.
    static std::unique_ptr<Gdiplus::Bitmap> Render(const Icon& icon, int pixels);

    static constexpr int kSupersample = 8;

private:
    static std::unique_ptr<Gdiplus::Bitmap> RenderAt(const Icon& icon, int pixels);
    // Paints `icon` in design coordinates (the caller scales) onto a transparent surface.
    static void Paint(Gdiplus::Graphics& graphics, const Icon& icon);
    static void PaintGlyph(Gdiplus::Graphics& graphics, Glyph glyph, const Gdiplus::Color& colour);
    static void PaintHighlight(Gdiplus::Graphics& graphics, const Gdiplus::Color& colour);
};
