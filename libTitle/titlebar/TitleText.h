#pragma once
// The title's measurement, kept per title and font, and the part of a long title that can show.
//
// The measured box depends on nothing but the text and the font, so a resize measures nothing anew.
// A title far wider than the bar is drawn as the run of characters that covers the bar, placed where
// the whole line would put it: the characters' advances (GDI's, kept with the measurement) give the
// run and its offset, and the whole line's clipping rectangle is kept, so the visible pixels are the
// ones that drawing the whole line gives, at a cost that does not grow with the title's length.
#include <windows.h>

#include <gdiplus.h>

#include <string>
#include <vector>

class TitleText {
public:
    // MeasureString of the whole `title` with `font` (null: no font), no bounds and no format, on a
    // Graphics of `window` (pixel offset mode high quality); measured once for each title and font.
    // `changed` tells whether title or font differ from the last call's.
    Gdiplus::RectF Measure(HWND window, const std::wstring& title, Gdiplus::Font* font, bool& changed);

    // Utils::DrawTextCenter of `title` in `rect`, for a surface `visibleWidth` pixels wide.
    void Draw(Gdiplus::Graphics& graphics, const Gdiplus::RectF& rect, const std::wstring& title,
              Gdiplus::Font* font, Gdiplus::Color* color, int visibleWidth);

private:
    bool Holds(const std::wstring& title, Gdiplus::Font* font) const;
    void MeasureAdvances(Gdiplus::Graphics& graphics);

    bool m_valid = false;
    std::wstring m_text;
    Gdiplus::Font* m_font = nullptr;
    Gdiplus::RectF m_box;
    size_t m_drawnLength = 0;      // what DrawTextCenter draws: up to the first NUL
    std::vector<int> m_advances;   // m_advances[i]: width of the first i + 1 drawn characters; empty: none known
};
