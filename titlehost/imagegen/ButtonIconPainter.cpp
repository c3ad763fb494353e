/*
 * Draws the caption buttons' glyphs with GDI+ and returns them as 32-bit ARGB bitmaps. An icon is
 * painted in design coordinates onto a bitmap kSupersample times too large, without smoothing, and
 * each block of samples is then averaged into one pixel of the result. The shapes therefore exist
 * once, in design units, and a scale transform fits them to the wanted size. GDI+ must be started
 * before a bitmap is rendered and stay up until the returned bitmaps are gone.
 */
#include "titlehost/imagegen/ButtonIconPainter.h"

#include <cmath>
#include <memory>

#include "libTitle/geometry/CaptionButtons.h"

namespace {

// In design units, like the coordinates below, so the stroke grows with the rendered size.
constexpr float kStroke = 1.5f;
constexpr float kDesignResolution = 96.0f; // of a design-size image
constexpr float kPi = 3.14159265f;
const Gdiplus::Color kGlyph(255, 0xE8, 0xEA, 0xED);
const Gdiplus::Color kGlyphPressed(255, 0xFF, 0xFF, 0xFF);
// Mostly transparent (alpha 56 of 255), so the bar shows through, while the close button's
// highlight is opaque.
const Gdiplus::Color kHighlight(56, 0xFF, 0xFF, 0xFF);
const Gdiplus::Color kCloseHighlight(255, 0xE8, 0x11, 0x23);

void RoundCaps(Gdiplus::Pen& pen)
{
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
}

} // namespace

// The list is built on the first call and shared afterwards; each button adds two neighbouring
// entries, normal first, then pressed.
const std::vector<ButtonIconPainter::Icon>& ButtonIconPainter::Icons()
{
    // Each caption button's glyph under its two keys, in the buttons' order.
    static const std::vector<Icon> icons = [] {
        std::vector<Icon> all;
        for (const CaptionButton& button : kCaptionButtons) {
            all.push_back({button.images.normal, button.glyph, false});
            all.push_back({button.images.pressed, button.glyph, true});
        }
        return all;
    }();
    return icons;
}

std::unique_ptr<Gdiplus::Bitmap> ButtonIconPainter::Render(const Icon& icon) { return RenderAt(icon, kSize); }

std::unique_ptr<Gdiplus::Bitmap> ButtonIconPainter::Render(const Icon& icon, int pixels)
{
    std::unique_ptr<Gdiplus::Bitmap> bitmap = RenderAt(icon, pixels);
    // Resolution grows with the pixel count, so the physical size stays the same: twice kSize
    // pixels gives 192 DPI.
    const float resolution = kDesignResolution * static_cast<float>(pixels) / static_cast<float>(kSize);
    bitmap->SetResolution(resolution, resolution);
    return bitmap;
}

// A failed lock returns the small bitmap without the drawing, not null, so the caller above can
// use the pointer unchecked.
std::unique_ptr<Gdiplus::Bitmap> ButtonIconPainter::RenderAt(const Icon& icon, int pixels)
{
    const int large = pixels * kSupersample;
    Gdiplus::Bitmap big(large, large, PixelFormat32bppARGB);
    {
        // The inner scope ends the Graphics before LockBits, since a bitmap should not be locked
        // while a Graphics is still drawing on it.
        Gdiplus::Graphics graphics(&big);
        const float factor = static_cast<float>(large) / static_cast<float>(kSize);
        graphics.ScaleTransform(factor, factor);
        Paint(graphics, icon);
    }
    auto small = std::make_unique<Gdiplus::Bitmap>(pixels, pixels, PixelFormat32bppARGB);
    Gdiplus::Rect bigArea(0, 0, large, large);
    Gdiplus::Rect smallArea(0, 0, pixels, pixels);
    Gdiplus::BitmapData source = {};
    Gdiplus::BitmapData target = {};
    if (big.LockBits(&bigArea, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &source) != Gdiplus::Ok)
        return small;
    if (small->LockBits(&smallArea, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &target) != Gdiplus::Ok) {
        big.UnlockBits(&source);
        return small;
    }
    // Box filter over premultiplied colour, so transparent samples add no colour.
    const int samples = kSupersample * kSupersample;
    for (int y = 0; y < pixels; ++y) {
        // Stride counts bytes, not pixels, so the row offset is added to a byte pointer before the
        // cast.
        auto* out = reinterpret_cast<UINT32*>(static_cast<BYTE*>(target.Scan0) + y * target.Stride);
        for (int x = 0; x < pixels; ++x) {
            // The colour sums are weighted by alpha and reach at most 64 x 255 x 255 = 4161600,
            // well within 32 bits.
            unsigned a = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSupersample; ++sy) {
                const auto* row = reinterpret_cast<const UINT32*>(static_cast<const BYTE*>(source.Scan0) +
                                                                  (y * kSupersample + sy) * source.Stride);
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const UINT32 pixel = row[x * kSupersample + sx];
                    const unsigned alpha = pixel >> 24;
                    a += alpha;
                    r += ((pixel >> 16) & 0xFF) * alpha;
                    g += ((pixel >> 8) & 0xFF) * alpha;
                    b += (pixel & 0xFF) * alpha;
                }
            }
            // Adding half the divisor rounds to nearest. With 32 of 64 samples opaque white, a is
            // 8160 and alpha becomes 8192 / 64 = 128.
            const unsigned alpha = (a + samples / 2) / samples;
            // A block with no coverage has no colour to recover, and the divisions below would
            // divide by zero.
            if (a == 0) {
                out[x] = 0;
                continue;
            }
            // Dividing by the alpha sum rather than the sample count undoes the weighting, as this
            // format stores straight colour: the half-covered white block above keeps 255 in each
            // channel.
            out[x] = (alpha << 24) | (((r + a / 2) / a) << 16) | (((g + a / 2) / a) << 8) | ((b + a / 2) / a);
        }
    }
    small->UnlockBits(&target);
    big.UnlockBits(&source);
    return small;
}

void ButtonIconPainter::Paint(Gdiplus::Graphics& graphics, const Icon& icon)
{
    // Aliased on purpose: Render() smooths by averaging.
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    // The highlight goes first so that the glyph lies on top of it.
    if (icon.pressed)
        PaintHighlight(graphics, icon.glyph == Glyph::Close ? kCloseHighlight : kHighlight);
    PaintGlyph(graphics, icon.glyph, icon.pressed ? kGlyphPressed : kGlyph);
}

void ButtonIconPainter::PaintHighlight(Gdiplus::Graphics& graphics, const Gdiplus::Color& colour)
{
    // A rounded square over the whole icon.
    const float radius = 5.0f;
    const float size = static_cast<float>(kSize);
    Gdiplus::GraphicsPath path;
    // Each arc is a quarter circle in a box of 2 x radius; GDI+ joins consecutive arcs with
    // straight edges, and CloseFigure adds the left one.
    path.AddArc(0.0f, 0.0f, 2 * radius, 2 * radius, 180.0f, 90.0f);
    path.AddArc(size - 2 * radius, 0.0f, 2 * radius, 2 * radius, 270.0f, 90.0f);
    path.AddArc(size - 2 * radius, size - 2 * radius, 2 * radius, 2 * radius, 0.0f, 90.0f);
    path.AddArc(0.0f, size - 2 * radius, 2 * radius, 2 * radius, 90.0f, 90.0f);
    path.CloseFigure();
    Gdiplus::SolidBrush brush(colour);
    graphics.FillPath(&brush, &path);
}

void ButtonIconPainter::PaintGlyph(Gdiplus::Graphics& graphics, Glyph glyph, const Gdiplus::Color& colour)
{
    Gdiplus::Pen pen(colour, kStroke);
    RoundCaps(pen);
    Gdiplus::SolidBrush brush(colour);
    switch (glyph) {
    case Glyph::Home: {
        const Gdiplus::PointF roof[] = {{4.5f, 12.0f}, {12.0f, 5.0f}, {19.5f, 12.0f}};
        graphics.DrawLines(&pen, roof, 3);
        // An open outline: the walls start just under the roof line, close enough for the strokes
        // to touch, and the doorway is the notch from x 10.25 to 13.75.
        const Gdiplus::PointF body[] = {{6.75f, 10.5f}, {6.75f, 18.75f}, {10.25f, 18.75f}, {10.25f, 14.25f},
                                        {13.75f, 14.25f}, {13.75f, 18.75f}, {17.25f, 18.75f}, {17.25f, 10.5f}};
        graphics.DrawLines(&pen, body, 8);
        break;
    }
    case Glyph::Help: {
        graphics.DrawEllipse(&pen, 4.25f, 4.25f, 15.5f, 15.5f);
        // The question mark: a hook of an arc, a short stem and a dot.
        Gdiplus::GraphicsPath hook;
        // From the left of a circle centred on (12, 9.75), 270 degrees clockwise end at its
        // bottom, (12, 12.25), exactly where the stem begins.
        hook.AddArc(9.5f, 7.25f, 5.0f, 5.0f, 180.0f, 270.0f);
        hook.AddLine(12.0f, 12.25f, 12.0f, 13.5f);
        graphics.DrawPath(&pen, &hook);
        graphics.FillEllipse(&brush, 11.1f, 15.4f, 1.8f, 1.8f);
        break;
    }
    case Glyph::Setting: {
        // Eight teeth around a ring, and the hub.
        Gdiplus::Pen tooth(colour, 2.5f);
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * kPi / 4.0f;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            // Teeth run from radius 5 to 8 at 45-degree steps. The ring's stroke covers radii 4.5
            // to 6, so their inner ends are hidden in it; this pen keeps its flat caps.
            graphics.DrawLine(&tooth, 12.0f + 5.0f * c, 12.0f + 5.0f * s, 12.0f + 8.0f * c, 12.0f + 8.0f * s);
        }
        graphics.DrawEllipse(&pen, 6.75f, 6.75f, 10.5f, 10.5f);
        graphics.DrawEllipse(&pen, 9.75f, 9.75f, 4.5f, 4.5f);
        break;
    }
    case Glyph::Minimize:
        graphics.DrawLine(&pen, 6.5f, 12.75f, 17.5f, 12.75f);
        break;
    case Glyph::Maximize:
        // The stroke is centred on the outline, so its outer edges fall on 6 and 18, whole design
        // units.
        graphics.DrawRectangle(&pen, 6.75f, 6.75f, 10.5f, 10.5f);
        break;
    case Glyph::Reset: {
        // The front window, and the back window's visible edges above and to the right of it.
        graphics.DrawRectangle(&pen, 6.0f, 9.0f, 9.0f, 9.0f);
        // The same 9 x 9 square moved 3 right and 3 up; the line starts and ends on the front
        // window's edges, leaving the covered corner undrawn.
        const Gdiplus::PointF back[] = {{9.0f, 9.0f}, {9.0f, 6.0f}, {18.0f, 6.0f}, {18.0f, 15.0f}, {15.0f, 15.0f}};
        graphics.DrawLines(&pen, back, 5);
        break;
    }
    case Glyph::Close:
        graphics.DrawLine(&pen, 7.0f, 7.0f, 17.0f, 17.0f);
        graphics.DrawLine(&pen, 17.0f, 7.0f, 7.0f, 17.0f);
        break;
    }
}
