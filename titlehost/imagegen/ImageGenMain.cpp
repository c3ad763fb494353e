// TitleImageGen.exe FOLDER: writes the caption buttons' PNG icons under FOLDER, each at its image key
// (run at build time).
#include <windows.h>

#include <gdiplus.h>

#include <cstdio>
#include <memory>
#include <string>

#include "imaging/PngEncoder.h"
#include "titlehost/imagegen/ButtonIconPainter.h"

namespace {

// Returns 0 only when every icon was saved. A failed write is counted and the loop goes on, so one
// run names all the icons that failed. GDI+ must already be running.
int Generate(const std::wstring& folder)
{
    CLSID png;
    if (!PngEncoder::Find(png)) {
        std::fprintf(stderr, "TitleImageGen: GDI+ has no PNG encoder\n");
        return 1;
    }
    ::CreateDirectoryW(folder.c_str(), nullptr);
    int failures = 0;
    for (const ButtonIconPainter::Icon& icon : ButtonIconPainter::Icons()) {
        const std::unique_ptr<Gdiplus::Bitmap> bitmap = ButtonIconPainter::Render(icon);
        // Widens each char by itself, so keys have to be plain ASCII.
        const std::wstring key(icon.key, icon.key + strlen(icon.key));
        // CreateDirectoryW makes one level per call, so the output folder comes first and the
        // icon's own folder after it.
        const std::wstring path = folder + L"\\" + key;
        ::CreateDirectoryW(path.substr(0, path.find_last_of(L'\\')).c_str(), nullptr);
        if (bitmap->Save(path.c_str(), &png, nullptr) != Gdiplus::Ok) {
            std::fprintf(stderr, "TitleImageGen: cannot write %s\n", icon.key);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: TitleImageGen.exe FOLDER\n");
        // Exit code 2 means wrong usage; 1 means GDI+ or the generation failed.
        return 2;
    }
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return 1;
    // Generate's bitmaps are gone when it returns, before GDI+ shuts down.
    const int result = Generate(argv[1]);
    Gdiplus::GdiplusShutdown(token);
    return result;
}
