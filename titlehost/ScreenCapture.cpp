#include "titlehost/ScreenCapture.h"

#include <gdiplus.h>

#include "titlehost/PngEncoder.h"
#include "winframe/GdiHandle.h"

bool ScreenCapture::SaveDcPng(HDC source, int x, int y, int width, int height, const std::wstring& path,
                              std::string& error)
{
    if (width <= 0 || height <= 0) {
        error = "nothing to capture (empty area)";
        return false;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows, as GDI+ reads them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    WTL::CBitmap dib(::CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    WTL::UniqueMemoryDc memory(::CreateCompatibleDC(source));
    if (!dib || !memory || !bits) {
        error = "cannot make the capture bitmap";
        return false;
    }
    {
        WTL::SelectObjectGuard select(memory, dib);
        if (!::BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY)) {
            error = "BitBlt failed";
            return false;
        }
    }
    ::GdiFlush();
    CLSID png;
    if (!PngEncoder::Find(png)) {
        error = "GDI+ has no PNG encoder";
        return false;
    }
    Gdiplus::Bitmap image(width, height, width * 4, PixelFormat32bppRGB, static_cast<BYTE*>(bits));
    if (image.Save(path.c_str(), &png, nullptr) != Gdiplus::Ok) {
        error = "cannot write the PNG file";
        return false;
    }
    return true;
}

bool ScreenCapture::SaveClientPng(HWND window, const std::wstring& path, std::string& error)
{
    if (!::IsWindow(window) || !::IsWindowVisible(window)) {
        error = "the window is not shown";
        return false;
    }
    RECT client;
    ::GetClientRect(window, &client);
    WTL::CClientDC dc(window);
    return SaveDcPng(dc, 0, 0, client.right, client.bottom, path, error);
}

bool ScreenCapture::SaveScreenPng(const RECT& area, const std::wstring& path, std::string& error)
{
    WTL::CClientDC screen(nullptr);
    return SaveDcPng(screen, area.left, area.top, area.right - area.left, area.bottom - area.top, path, error);
}

bool ScreenCapture::MakeFolder(const std::wstring& folder)
{
    if (folder.empty())
        return true;
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const size_t slash = folder.find_last_of(L"\\/");
    if (slash != std::wstring::npos && slash > 0 && folder[slash - 1] != L':')
        if (!MakeFolder(folder.substr(0, slash)))
            return false;
    return ::CreateDirectoryW(folder.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}
