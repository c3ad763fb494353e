// ContactSheet.exe OUT.png DIR...: one picture of many screenshots, for a reviewer to look at once
// instead of opening every file. Each DIR is a column headed by its name; each row is one screenshot
// name (the files' names, in order, from all columns); a cell is the screenshot scaled to the column
// width, or a grey cross where that column has no such file.
#include <windows.h>

#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "imaging/PngEncoder.h"

namespace {

constexpr int kCellWidth = 480;   // every screenshot scaled to this width, whatever its scale
constexpr int kGap = 12;
constexpr int kHeader = 28;       // the column titles
constexpr int kRowLabel = 22;     // a row's name above its cells
// Also the least height of a row, so the crossed box of an absent cell fits in each row.
constexpr int kMissingHeight = 60;
constexpr float kTitleSize = 15.0f;
constexpr float kLabelSize = 13.0f;

// Gives bare file names in the order the file system returns them; the set in Run sorts them. A
// folder that is absent or holds no match gives an empty list, so its column is still drawn, with
// a cross in each row.
std::vector<std::wstring> PngsIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((folder + L"\\*.png").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        // A folder can match the pattern too, when its own name ends in .png.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

std::wstring LastPart(const std::wstring& path)
{
    std::wstring trimmed = path;
    while (!trimmed.empty() && (trimmed.back() == L'\\' || trimmed.back() == L'/'))
        trimmed.pop_back();
    const size_t slash = trimmed.find_last_of(L"\\/");
    return slash == std::wstring::npos ? trimmed : trimmed.substr(slash + 1);
}

// Returns the exit status of the process. The GDI+ objects are locals of this function, so they
// are gone before main shuts GDI+ down.
int Run(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: ContactSheet OUT.png DIR...\n");
        return 64;
    }
    const std::wstring outFile = argv[1];
    std::vector<std::wstring> columns(argv + 2, argv + argc);
    // Merges and sorts the names of all columns: a.png in two folders makes one row.
    std::set<std::wstring> rowNames;
    std::vector<std::map<std::wstring, std::unique_ptr<Gdiplus::Bitmap>>> shots(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        for (const std::wstring& name : PngsIn(columns[c])) {
            auto bitmap = std::make_unique<Gdiplus::Bitmap>((columns[c] + L"\\" + name).c_str());
            // A file that cannot be loaded counts as absent. The width test also keeps the
            // divisions by GetWidth below from dividing by zero.
            if (bitmap->GetLastStatus() != Gdiplus::Ok || bitmap->GetWidth() == 0)
                continue;
            // Entered only after a successful load, so a name that loads in no column makes no
            // row.
            rowNames.insert(name);
            shots[c][name] = std::move(bitmap);
        }
    }
    if (rowNames.empty()) {
        std::fprintf(stderr, "ContactSheet: no screenshots found\n");
        return 1;
    }
    // Each row as tall as its tallest scaled cell.
    std::vector<std::wstring> rows(rowNames.begin(), rowNames.end());
    // Runs parallel to rows: the drawing loop reads it with the same index.
    std::vector<int> rowHeights;
    for (const std::wstring& row : rows) {
        int height = kMissingHeight;
        for (const auto& column : shots) {
            const auto shot = column.find(row);
            // A 1920 x 1080 screenshot gets 1080 * 480 / 1920 = 270. The product is taken in 64
            // bits so that a very tall picture does not overflow it.
            if (shot != column.end())
                height = std::max<int>(height, static_cast<int>(static_cast<long long>(shot->second->GetHeight()) *
                                                                kCellWidth / shot->second->GetWidth()));
        }
        rowHeights.push_back(height);
    }
    // Must add up the same steps as y in the drawing loop, or the last rows are cut off. One row
    // of height 270 gives 12 + 28 + 22 + 270 + 12 = 344.
    int totalHeight = kGap + kHeader;
    for (int height : rowHeights)
        totalHeight += kRowLabel + height + kGap;
    // Two columns give 12 + 2 * (480 + 12) = 996, which leaves a gap at both edges.
    const int totalWidth = kGap + static_cast<int>(columns.size()) * (kCellWidth + kGap);

    Gdiplus::Bitmap sheet(totalWidth, totalHeight, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&sheet);
    graphics.Clear(Gdiplus::Color(255, 250, 250, 250));
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Gdiplus::FontFamily family(L"Tahoma");
    Gdiplus::Font title(&family, kTitleSize, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
    Gdiplus::Font label(&family, kLabelSize, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush ink(Gdiplus::Color(255, 30, 30, 30));
    Gdiplus::Pen frame(Gdiplus::Color(255, 190, 190, 190), 1.0f);
    Gdiplus::Pen cross(Gdiplus::Color(255, 200, 200, 200), 1.0f);

    for (size_t c = 0; c < columns.size(); ++c) {
        const float x = static_cast<float>(kGap + static_cast<int>(c) * (kCellWidth + kGap));
        const std::wstring name = LastPart(columns[c]);
        graphics.DrawString(name.c_str(), -1, &title, Gdiplus::PointF(x, static_cast<float>(kGap)), &ink);
    }
    int y = kGap + kHeader;
    for (size_t r = 0; r < rows.size(); ++r) {
        graphics.DrawString(rows[r].c_str(), -1, &label,
                            Gdiplus::PointF(static_cast<float>(kGap), static_cast<float>(y + 2)), &ink);
        y += kRowLabel;
        for (size_t c = 0; c < columns.size(); ++c) {
            const int x = kGap + static_cast<int>(c) * (kCellWidth + kGap);
            const auto shot = shots[c].find(rows[r]);
            if (shot == shots[c].end()) {
                // GDI+ draws the far edges at x + width and y + height, so one less keeps the
                // frame inside the cell.
                graphics.DrawRectangle(&frame, x, y, kCellWidth - 1, kMissingHeight - 1);
                graphics.DrawLine(&cross, x, y, x + kCellWidth - 1, y + kMissingHeight - 1);
                graphics.DrawLine(&cross, x, y + kMissingHeight - 1, x + kCellWidth - 1, y);
                continue;
            }
            Gdiplus::Bitmap& image = *shot->second;
            // The same formula as for the row heights, so a picture never reaches into the next
            // row.
            const int height = static_cast<int>(static_cast<long long>(image.GetHeight()) * kCellWidth /
                                                image.GetWidth());
            graphics.DrawImage(&image, Gdiplus::Rect(x, y, kCellWidth, height), 0, 0,
                               static_cast<INT>(image.GetWidth()), static_cast<INT>(image.GetHeight()),
                               Gdiplus::UnitPixel);
            graphics.DrawRectangle(&frame, x, y, kCellWidth - 1, height - 1);
        }
        // Advances by the tallest cell; shorter ones leave blank space below them.
        y += rowHeights[r] + kGap;
    }
    CLSID png;
    // The test order matters: Save needs the class id that Find fills in.
    if (!PngEncoder::Find(png) || sheet.Save(outFile.c_str(), &png, nullptr) != Gdiplus::Ok) {
        std::fprintf(stderr, "ContactSheet: could not write the picture\n");
        return 1;
    }
    std::printf("contact sheet: %zu columns x %zu rows\n", columns.size(), rows.size());
    return 0;
}

} // namespace

// The arguments are taken from the wide command line, so folder names outside the ANSI code page
// survive.
int main()
{
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    // Has to come before the first GDI+ object is made, and the shutdown after the last is
    // destroyed; the call of Run between them keeps that order.
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    const int status = Run(argc, argv);
    Gdiplus::GdiplusShutdown(token);
    ::LocalFree(argv);
    std::fflush(stdout);
    return status;
}
