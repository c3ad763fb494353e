#pragma once
// Which imported functions the failure sweeps make fail.
#include <cstdlib>
#include <string>

namespace sweep {

// Calls whose failure is no failure the system has: releasing (a release that fails keeps its object, a
// leak by definition), handing a message on to the default procedure (not a call that can run short), and
// a live window's own longs, which the controls library binds its windows to its objects with (they fail
// only for a window that is gone).
inline bool IsSwept(const std::string& function)
{
    static const char* const kNotSwept[] = {
        "DeleteObject", "DeleteDC", "ReleaseDC", "EndPaint", "DestroyWindow", "DestroyMenu", "DestroyIcon",
        "DestroyCursor", "KillTimer", "UnregisterClassW", "DefWindowProcW", "CallWindowProcW", "GdipFree",
        "GdipDisposeImage", "GdipReleaseDC", "RemovePropW", "UnhookWindowsHookEx", "EndMenu", "ReleaseCapture",
        "GetWindowLongW", "SetWindowLongW", "GetWindowLongPtrW", "SetWindowLongPtrW",
    };
    for (const char* name : kNotSwept) {
        if (function == name)
            return false;
    }
    return function.compare(0, 10, "GdipDelete") != 0 && function.compare(0, 11, "GdipDispose") != 0;
}

// LIBTITLE_SWEEP_ONLY=Function[,Function...] sweeps those functions alone (to look at one site closely).
inline bool IsChosen(const std::string& function)
{
    const char* only = std::getenv("LIBTITLE_SWEEP_ONLY");
    if (!only || !*only)
        return true;
    const std::string list = std::string(",") + only + ",";
    return list.find("," + function + ",") != std::string::npos;
}

} // namespace sweep
