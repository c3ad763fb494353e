/*
 * Turns a monitor's horizontal DPI into a scale factor, falling back from the per-monitor query to
 * the screen DC and finally to 1.0.
 */
#include "titlehost/MonitorDpi.h"

namespace {

constexpr float kDefaultDpi = 96.0f;
constexpr int kEffectiveDpi = 0; // MDT_EFFECTIVE_DPI

typedef HRESULT(WINAPI* GetDpiForMonitorFunction)(HMONITOR, int, UINT*, UINT*);

} // namespace

float MonitorDpi::ScaleAt(POINT point)
{
    // Looked up at run time: shcore is Windows 8.1 and later.
    HMODULE shcore = ::LoadLibraryW(L"shcore.dll");
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (shcore) {
        auto getDpi = reinterpret_cast<GetDpiForMonitorFunction>(
            reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")));
        HMONITOR monitor = ::MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY);
        // Zero marks the query as failed, which sends control to the screen DC below.
        if (!getDpi || FAILED(getDpi(monitor, kEffectiveDpi, &dpiX, &dpiY)))
            dpiX = 0;
        ::FreeLibrary(shcore);
    }
    if (dpiX == 0) {
        HDC screen = ::GetDC(nullptr);
        dpiX = static_cast<UINT>(::GetDeviceCaps(screen, LOGPIXELSX));
        ::ReleaseDC(nullptr, screen);
    }
    // For example, 144 DPI gives 144 / 96 = 1.5.
    return dpiX > 0 ? static_cast<float>(dpiX) / kDefaultDpi : 1.0f;
}
