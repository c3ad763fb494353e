// Test library: makes one window of a framework window class registered by this DLL.
#include "winframe/CWindowImpl.h"

namespace {

class DllWindow : public ATL::CWindowImpl<DllWindow, ATL::CWindow, ATL::CWinTraits<WS_OVERLAPPED, 0>> {
public:
    BEGIN_MSG_MAP_EX(DllWindow)
    END_MSG_MAP()
};

DllWindow g_window;

} // namespace

// A hidden top-level window of the DLL's class; the caller destroys it before unloading.
extern "C" __declspec(dllexport) HWND __cdecl FrameDllCreateWindow()
{
    return g_window.Create(nullptr, nullptr, L"FrameTestDll");
}

extern "C" __declspec(dllexport) HINSTANCE __cdecl FrameDllInstance()
{
    return ATL::CWindow::ModuleInstance();
}
