#include "libTitle/frame/TitleFrame.h"

#include <commctrl.h>

#include <cstring>

#include "libTitle/libTitle.h"
#include "winframe/CSubclassImpl.h"
#include "winframe/DpiScale.h"
#include "winframe/LayoutDirection.h"

static_assert(LIBTITLE_FRAME_OPTIONS ==
                  (LIBTITLE_OPTION_WINDOW_MENU | LIBTITLE_OPTION_CAPTION_HIT_TEST | LIBTITLE_OPTION_CLIP_CHILDREN),
              "the frame's options are the module's bits");

// Plain C++ without the C++ runtime (no allocation, no exceptions, no statics with constructors), so
// that a host in C links the library with user32 and comctl32 alone.
namespace {

// The frame's and the bar's subclasses; the scale lives in the frame's reference data.
constexpr UINT_PTR kFrameSubclass = 0x4C544652; // "LTFR"
constexpr UINT_PTR kBarSubclass = 0x4C544252;   // "LTBR"

DWORD_PTR ScaleData(float scale)
{
    static_assert(sizeof(DWORD_PTR) >= sizeof(float), "a float fits the subclass's reference data");
    DWORD_PTR data = 0;
    std::memcpy(&data, &scale, sizeof(scale));
    return data;
}

float ScaleOf(DWORD_PTR data)
{
    float scale = 0.0f;
    std::memcpy(&scale, &data, sizeof(scale));
    return scale;
}

// The window property that holds an attached window's minimum width (a window property needs no allocation).
constexpr const wchar_t* kMinWidthProperty = L"libTitle.Frame.MinWidth";
// The window property of an attached window that names its bar (LibTitleFrame_AttachBar).
constexpr const wchar_t* kBarProperty = L"libTitle.Frame.Bar";

bool OnThisThread(HWND window)
{
    return ::IsWindow(window) && ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId();
}

#if defined(_WIN64)
// The 64-bit toolchain's comctl32 import library lacks GetWindowSubclass, which comctl32.dll exports there as
// everywhere (by name, and as ordinal 411 in every version). It is looked up in the very comctl32 that
// SetWindowSubclass was bound to (its import address slot, which the import library names), so that a host
// with either version of the controls gets the matching pair.
extern "C" FARPROC __imp_SetWindowSubclass;
using GetWindowSubclassFunction = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR*);
GetWindowSubclassFunction g_getWindowSubclass = nullptr; // constant-initialised: no constructor runs

BOOL GetFrameSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR* data)
{
    if (!g_getWindowSubclass) {
        HMODULE comctl = nullptr;
        if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                  reinterpret_cast<LPCWSTR>(reinterpret_cast<void*>(__imp_SetWindowSubclass)), &comctl))
            return FALSE;
        FARPROC found = ::GetProcAddress(comctl, "GetWindowSubclass");
        if (!found)
            found = ::GetProcAddress(comctl, MAKEINTRESOURCEA(411));
        if (!found)
            return FALSE;
        // Through void*: FARPROC is only the generic type of an export.
        g_getWindowSubclass = reinterpret_cast<GetWindowSubclassFunction>(reinterpret_cast<void*>(found));
    }
    return g_getWindowSubclass(window, proc, id, data);
}
#else
BOOL GetFrameSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR* data)
{
    return ::GetWindowSubclass(window, proc, id, data);
}
#endif

// The hit-test answer of the frame `top` for a screen point.
LRESULT FrameHitTest(HWND top, POINT point, float scale)
{
    ::ScreenToClient(top, &point);
    RECT client = {};
    ::GetClientRect(top, &client);
    // A mirrored window's client x runs from its right edge; the edges answered are the ones the user sees.
    if (WTL::IsMirroredWindow(top))
        point.x = client.right - point.x;
    return LibTitleFrame_HitTest(point.x, point.y, client.right, client.bottom, scale, ::IsZoomed(top));
}

// The main window's subclass: the whole window is client area (on the work area while maximised), the resize
// band answers the hit test, no caption is painted; the scale is the subclass's reference data.
class FrameSubclass : public ATL::CSubclassImpl<FrameSubclass> {
public:
    using CSubclassImpl::CSubclassImpl;

    BEGIN_SUBCLASS_MSG_MAP(FrameSubclass)
        MSG_WM_NCCALCSIZE(OnNcCalcSize)
        MSG_WM_NCHITTEST(OnNcHitTest)
        MSG_WM_GETMINMAXINFO(OnGetMinMaxInfo)
        MSG_WM_NCACTIVATE(OnNcActivate)
        MESSAGE_HANDLER_EX(WM_SETTINGCHANGE, OnSystemLookChange)
        MESSAGE_HANDLER_EX(WM_SYSCOLORCHANGE, OnSystemLookChange)
        MESSAGE_HANDLER_EX(WM_THEMECHANGED, OnSystemLookChange)
        MSG_WM_NCDESTROY(OnNcDestroy)
    END_MSG_MAP()

private:
    LRESULT OnNcCalcSize(BOOL, RECT* windowRect)
    {
        if (!windowRect) {
            SetMsgHandled(FALSE);
            return 0;
        }
        // Left as it is, the window rectangle is the client area: no caption and no visible frame.
        if (::IsZoomed(m_hWnd)) {
            MONITORINFO info = {};
            info.cbSize = sizeof(info);
            if (::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info))
                LibTitleFrame_MaximizedClient(windowRect, &info.rcWork, windowRect);
        }
        return 0;
    }

    LRESULT OnNcHitTest(POINT screenPoint)
    {
        const LRESULT hit = FrameHitTest(m_hWnd, screenPoint, ScaleOf(m_data));
        if (hit == HTCLIENT)
            SetMsgHandled(FALSE); // the client area stays the host's to answer
        return hit;
    }

    LRESULT OnGetMinMaxInfo(MINMAXINFO* info)
    {
        // The window's own answer first; the bar's narrowest width on top of it.
        const LRESULT result = DefSubclassProc(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(info));
        const LONG minWidth = static_cast<LONG>(reinterpret_cast<INT_PTR>(::GetPropW(m_hWnd, kMinWidthProperty)));
        if (info && minWidth > info->ptMinTrackSize.x)
            info->ptMinTrackSize.x = minWidth;
        return result;
    }

    // -1: the activation changes without a caption being painted.
    LRESULT OnNcActivate(BOOL active) { return DefSubclassProc(WM_NCACTIVATE, active, -1); }

    // Only top-level windows are told that the system's look changed: the bar hears it from its frame,
    // after the window's own procedure.
    LRESULT OnSystemLookChange(UINT message, WPARAM wParam, LPARAM lParam)
    {
        const LRESULT result = DefSubclassProc(message, wParam, lParam);
        const HWND bar = static_cast<HWND>(::GetPropW(m_hWnd, kBarProperty));
        if (bar && ::IsWindow(bar) && ::GetAncestor(bar, GA_ROOT) == m_hWnd)
            ::SendMessageW(bar, message, wParam, lParam);
        return result;
    }

    void OnNcDestroy()
    {
        ::RemovePropW(m_hWnd, kBarProperty);
        ::RemovePropW(m_hWnd, kMinWidthProperty);
        SetMsgHandled(FALSE);
    }
};

constexpr SUBCLASSPROC FrameProc = &FrameSubclass::SubclassProc;

// The scale of the attached top-level window of `window`; false when it has none.
bool FrameScale(HWND window, HWND* top, float* scale)
{
    *top = ::GetAncestor(window, GA_ROOT);
    DWORD_PTR data = 0;
    if (!*top || !GetFrameSubclass(*top, FrameProc, kFrameSubclass, &data))
        return false;
    *scale = ScaleOf(data);
    return true;
}

// The subclass of the bar and the windows in it: in the frame's resize band the point passes through to the
// frame, whose hit test resizes.
class BarSubclass : public ATL::CSubclassImpl<BarSubclass> {
public:
    using CSubclassImpl::CSubclassImpl;

    BEGIN_SUBCLASS_MSG_MAP(BarSubclass)
        MSG_WM_NCHITTEST(OnNcHitTest)
    END_MSG_MAP()

private:
    LRESULT OnNcHitTest(POINT screenPoint)
    {
        HWND top = nullptr;
        float scale = 0.0f;
        if (FrameScale(m_hWnd, &top, &scale) && FrameHitTest(top, screenPoint, scale) != HTCLIENT)
            return HTTRANSPARENT;
        SetMsgHandled(FALSE);
        return 0;
    }
};

constexpr SUBCLASSPROC BarProc = &BarSubclass::SubclassProc;

BOOL CALLBACK AttachChild(HWND child, LPARAM)
{
    ::SetWindowSubclass(child, BarProc, kBarSubclass, 0);
    return TRUE;
}

} // namespace

extern "C" {

int __cdecl LibTitleFrame_BarHeight(float scale) { return WTL::DpiScale(scale).Scaled(LIBTITLE_FRAME_BAR_HEIGHT); }

int __cdecl LibTitleFrame_ResizeBorder(float scale)
{
    return WTL::DpiScale(scale).Scaled(LIBTITLE_FRAME_RESIZE_BORDER);
}

LRESULT __cdecl LibTitleFrame_HitTest(int x, int y, int width, int height, float scale, BOOL maximized)
{
    if (maximized)
        return HTCLIENT;
    const int border = LibTitleFrame_ResizeBorder(scale);
    const bool left = x < border;
    const bool right = x >= width - border;
    const bool top = y < border;
    const bool bottom = y >= height - border;
    if (top && left)
        return HTTOPLEFT;
    if (top && right)
        return HTTOPRIGHT;
    if (bottom && left)
        return HTBOTTOMLEFT;
    if (bottom && right)
        return HTBOTTOMRIGHT;
    if (left)
        return HTLEFT;
    if (right)
        return HTRIGHT;
    if (top)
        return HTTOP;
    if (bottom)
        return HTBOTTOM;
    return HTCLIENT;
}

BOOL __cdecl LibTitleFrame_MaximizedClient(const RECT* proposed, const RECT* workArea, RECT* client)
{
    if (!proposed || !workArea || !client)
        return FALSE;
    RECT onMonitor = {};
    if (!::IntersectRect(&onMonitor, proposed, workArea)) {
        *client = *proposed;
        return FALSE;
    }
    *client = onMonitor;
    return TRUE;
}

BOOL __cdecl LibTitleFrame_Attach(HWND window, float scale)
{
    if (!OnThisThread(window) || !::SetWindowSubclass(window, FrameProc, kFrameSubclass, ScaleData(scale)))
        return FALSE;
    // The frame changes now, not at the next resize.
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    return TRUE;
}

BOOL __cdecl LibTitleFrame_SetScale(HWND window, float scale)
{
    DWORD_PTR data = 0;
    if (!OnThisThread(window) || !GetFrameSubclass(window, FrameProc, kFrameSubclass, &data))
        return FALSE;
    return ::SetWindowSubclass(window, FrameProc, kFrameSubclass, ScaleData(scale));
}

float __cdecl LibTitleFrame_Scale(HWND window)
{
    DWORD_PTR data = 0;
    if (!OnThisThread(window) || !GetFrameSubclass(window, FrameProc, kFrameSubclass, &data))
        return 0.0f;
    return ScaleOf(data);
}

BOOL __cdecl LibTitleFrame_SetMinWidth(HWND window, int width)
{
    DWORD_PTR data = 0;
    if (width < 0 || !OnThisThread(window) || !GetFrameSubclass(window, FrameProc, kFrameSubclass, &data))
        return FALSE;
    if (width == 0) {
        ::RemovePropW(window, kMinWidthProperty);
        return TRUE;
    }
    return ::SetPropW(window, kMinWidthProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(width)));
}

BOOL __cdecl LibTitleFrame_AttachBar(HWND bar)
{
    HWND top = nullptr;
    float scale = 0.0f;
    if (!OnThisThread(bar) || !FrameScale(bar, &top, &scale) || top == bar)
        return FALSE;
    if (!::SetWindowSubclass(bar, BarProc, kBarSubclass, 0))
        return FALSE;
    ::EnumChildWindows(bar, &AttachChild, 0);
    // The bar is told of look changes and passes them on inside; a window of the bar attached on its own
    // leaves the bar named.
    const HWND named = static_cast<HWND>(::GetPropW(top, kBarProperty));
    if (!named || !::IsChild(named, bar))
        ::SetPropW(top, kBarProperty, bar);
    return TRUE;
}

} // extern "C"
