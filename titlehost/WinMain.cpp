// TitleHost.exe: the reference host of libTitle.dll. COM and GDI+ are started here, in the application,
// never in a library; everything else is HostApp.
#include <windows.h>

#include <commctrl.h>
#include <gdiplus.h>
#include <ole2.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "titlehost/HostApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);

    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::wstring> args;
    for (int i = 1; argv && i < count; ++i)
        args.emplace_back(argv[i]);
    if (argv)
        ::LocalFree(argv);

    // COM on the thread of the message loop, before the bar is made: the bar and its controls hand their
    // accessible objects out through it when a screen reader asks (WM_GETOBJECT).
    const HRESULT com = ::OleInitialize(nullptr);
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
        if (SUCCEEDED(com))
            ::OleUninitialize();
        return HostApp::kExitFailed;
    }
    int exitCode = HostApp::kExitFailed;
    {
        // Destroyed before GDI+ shuts down: it owns GDI+ fonts and bitmaps.
        HostApp app;
        exitCode = app.Run(args);
    }
    Gdiplus::GdiplusShutdown(token);
    if (SUCCEEDED(com))
        ::OleUninitialize();
    return exitCode;
}
