#pragma once
// The title's measurement, kept per title and font, and the part of a long title that can show.
//
// The measured box depends on nothing but the text and the font, so a resize measures nothing anew.
// A title far wider than the bar is drawn only as far as it can show: a line wider than its box shows
// the characters that fit the box, so the characters' advances (GDI's, kept with the measurement)
// tell where the line can be cut with a margin, and the visible pixels are those of the whole line,
// at a cost that does not grow with the title's length.
#include <windows.h>

#include <gdiplus.h>

#include <string>
#include <vector>

class TitleText {
public:
    // How much of a title the bar keeps: at most LIBTITLE_MAX_TITLE_LENGTH of the `length` characters at
    // `text`, never half a surrogate pair. The NUL-terminated form reads no character beyond the cut.
    static size_t KeptLength(const wchar_t* text, size_t length);
    static size_t KeptLength(const wchar_t* text);
    static std::wstring Kept(const wchar_t* text, size_t length) { return std::wstring(text, KeptLength(text, length)); }
    static std::wstring Kept(const wchar_t* text) { return text ? std::wstring(text, KeptLength(text)) : std::wstring(); }

    // MeasureString of the whole `title` with `font` (null: no font), no bounds and no format, on a
    // Graphics of `window` (pixel offset mode high quality); measured once for each title and font.
    // `changed` tells whether title or font differ from the last call's.
    Gdiplus::RectF Measure(HWND window, const std::wstring& title, Gdiplus::Font* font, bool& changed);

    enum class Placement {
        Centred,        // centred in the rectangle
        AtReadingStart, // at its left edge left to right, at its right edge right to left
    };

    // One line of `text` in `rect`, centred vertically. Left to right and centred it is
    // Utils::DrawTextCenter. Right to left it is drawn by GDI with right-to-left reading order: GDI+ on
    // this platform ignores its right-to-left flag and lays the runs of a mixed Hebrew and Latin line out
    // left to right, while GDI orders them as the bidirectional rules say (here and on Windows).
    // False when a call of its own failed; the host library's drawing leaves its failure on `graphics`.
    static bool DrawLine(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect, const wchar_t* text,
                         Gdiplus::Font* font, Gdiplus::Color* color, bool rightToLeft,
                         Placement placement = Placement::Centred);

    // Utils::DrawTextCenter of `title` in `rect`, for a surface `visibleWidth` pixels wide. Right to left,
    // the same centred line with right-to-left reading order (drawn here: the controls library's call
    // has no direction, and the module takes no new function from it).
    // False as DrawLine.
    bool Draw(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect, const std::wstring& title,
              Gdiplus::Font* font, Gdiplus::Color* color, int visibleWidth,
              bool rightToLeft = false);

    // The start of the measured title, with an ellipsis, that measures no wider than `width` (the same
    // font, mode and format as Measure; right to left, as GDI draws it): the longest such start, cut
    // between whole characters and without the blanks before the ellipsis. The ellipsis alone when no
    // character fits beside it; empty when not even the ellipsis fits, or without a measured font.
    std::wstring Shortened(HWND window, float width, bool rightToLeft = false) const;
    // The same; `whole` turns false when a measurement failed (the answer is then not kept).
    std::wstring Shortened(HWND window, float width, bool rightToLeft, bool& whole) const;

    // Whether the measurement kept is that of `title` in `font`.
    bool Holds(const std::wstring& title, Gdiplus::Font* font) const;

private:
    std::wstring ShortenedAnew(HWND window, float width, bool rightToLeft, bool& whole) const;
    void MeasureAdvances(Gdiplus::Graphics& graphics);

    bool m_valid = false;
    std::wstring m_text;
    Gdiplus::Font* m_font = nullptr;
    Gdiplus::RectF m_box;
    size_t m_drawnLength = 0;      // what DrawTextCenter draws: up to the first NUL
    // The last shortening, kept for its width: a repaint or a title set again asks for the same.
    mutable float m_shortenedWidth = -1.0f;
    mutable bool m_shortenedRightToLeft = false;
    mutable std::wstring m_shortened;
    std::vector<int> m_advances;   // m_advances[i]: width of the first i + 1 drawn characters; empty: none known
};
