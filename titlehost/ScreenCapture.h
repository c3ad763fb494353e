#pragma once
// Saves pixels of the screen as PNG: a window's client area (child windows included, read with
// BitBlt from the window's DC; Wine's PrintWindow leaves children out) or a rectangle of the screen
// (a popup menu is a window of its own). GDI+ must be running.
#include <windows.h>

#include <string>

class ScreenCapture {
public:
    static bool SaveClientPng(HWND window, const std::wstring& path, std::string& error);
    static bool SaveScreenPng(const RECT& area, const std::wstring& path, std::string& error);
    // Creates `folder` and its missing parents.
    static bool MakeFolder(const std::wstring& folder);

private:
    static bool SaveDcPng(HDC source, int x, int y, int width, int height, const std::wstring& path,
                          std::string& error);
};
