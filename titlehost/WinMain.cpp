// TitleHost.exe: the reference host of libTitle.dll. GDI+ is started here, in the application,
// never in a library; everything else is HostApp.
#include <windows.h>

#include <commctrl.h>
#include <gdiplus.h>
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

    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return HostApp::kExitFailed;
    int exitCode = HostApp::kExitFailed;
    {
        // Destroyed before GDI+ shuts down: it owns GDI+ fonts and bitmaps.
        HostApp app;
        exitCode = app.Run(args);
    }
    Gdiplus::GdiplusShutdown(token);
    return exitCode;
}
