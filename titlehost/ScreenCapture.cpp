/*
 * Copies pixels from a device context into a PixelBuffer and writes them as PNG. The window and
 * screen entry points only choose the DC and the rectangle; SaveDcPng does the work and fills
 * `error` on failure.
 */
#include "titlehost/ScreenCapture.h"

#include "imaging/PixelBuffer.h"
#include "winframe/GdiHandle.h"

bool ScreenCapture::SaveDcPng(HDC source, int x, int y, int width, int height, const std::wstring& path,
                              std::string& error)
{
    if (width <= 0 || height <= 0) {
        error = "nothing to capture (empty area)";
        return false;
    }
    const PixelBuffer pixels = PixelBuffer::CopyFromDc(source, x, y, width, height);
    if (!pixels.Valid()) {
        error = "cannot copy the pixels";
        return false;
    }
    if (!pixels.SavePng(path)) {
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
    // A client rectangle starts at 0,0, so right and bottom serve as width and height.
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
    // Parents are made first: for C:\out\a the call recurses with C:\out, whose separator follows
    // the drive colon, so the recursion stops there and the drive root is never created.
    const size_t slash = folder.find_last_of(L"\\/");
    if (slash != std::wstring::npos && slash > 0 && folder[slash - 1] != L':')
        if (!MakeFolder(folder.substr(0, slash)))
            return false;
    // Counts as success if the folder appeared after the attribute check.
    return ::CreateDirectoryW(folder.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}
