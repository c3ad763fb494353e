// PLACEHOLDER: replaced by the module link implementation.
#include <windows.h>

#include "libTitle/module/Globals.h"

ModuleHost* g_host = nullptr;
ModuleImageTable* g_imageTable = nullptr;
DhTitlebarDelegate* g_titlebar = nullptr;
float g_dpiScale = 1.0f;

extern "C" __declspec(dllexport) void __cdecl RegisterModule(ModuleHost* host)
{
    // Only the pointer is kept, so the host structure must stay valid for as long as the module
    // uses it.
    g_host = host;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    // DllMain does nothing on thread notifications, so they are turned off.
    if (reason == DLL_PROCESS_ATTACH)
        ::DisableThreadLibraryCalls(instance);
    return TRUE;
}
