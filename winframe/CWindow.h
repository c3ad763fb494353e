#pragma once
// Thin value wrapper around a window handle, plus the argument helpers of the window framework.
#include <windows.h>

namespace ATL {

// A menu handle or a child-window control ID, whichever the caller has.
class MenuOrId {
public:
    MenuOrId(HMENU menu) : m_hMenu(menu) {}
    MenuOrId(UINT id) : m_hMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))) {}
    // A plain int ID (and the literal 0) would otherwise be ambiguous between the two above.
    MenuOrId(int id) : m_hMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(static_cast<UINT>(id)))) {}
    HMENU m_hMenu;
};

// A rectangle passed by pointer or by reference; null means the system's default position.
class RectOrDefault {
public:
    RectOrDefault(LPRECT rect) : m_lpRect(rect) {}
    RectOrDefault(RECT& rect) : m_lpRect(&rect) {}
    LPRECT m_lpRect;
};

// Styles a window class gets when its creator passes none (0).
template <DWORD Style = 0, DWORD ExStyle = 0>
class CWinTraits {
public:
    static DWORD GetWndStyle(DWORD style) { return style == 0 ? Style : style; }
    static DWORD GetWndExStyle(DWORD exStyle) { return exStyle == 0 ? ExStyle : exStyle; }
};

// A child control's styles when its creator passes none (0x56000000); no extended style.
using CControlWinTraits = CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0>;

class CWindow {
public:
    HWND m_hWnd = nullptr;

    CWindow(HWND window = nullptr) : m_hWnd(window) {}
    CWindow& operator=(HWND window)
    {
        m_hWnd = window;
        return *this;
    }
    operator HWND() const { return m_hWnd; }

    HWND Create(LPCWSTR className, HWND parent, RectOrDefault rect, LPCWSTR name, DWORD style, DWORD exStyle,
                MenuOrId menuOrId, LPVOID createParam = nullptr)
    {
        RECT none = {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
        const RECT& r = rect.m_lpRect ? *rect.m_lpRect : none;
        const int width = rect.m_lpRect ? r.right - r.left : CW_USEDEFAULT;
        const int height = rect.m_lpRect ? r.bottom - r.top : CW_USEDEFAULT;
        m_hWnd = ::CreateWindowExW(exStyle, className, name, style, r.left, r.top, width, height, parent,
                                   menuOrId.m_hMenu, ModuleInstance(), createParam);
        return m_hWnd;
    }

    BOOL DestroyWindow()
    {
        if (!::DestroyWindow(m_hWnd))
            return FALSE;
        m_hWnd = nullptr;
        return TRUE;
    }

    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    BOOL GetClientRect(LPRECT rect) const { return ::GetClientRect(m_hWnd, rect); }
    BOOL GetWindowRect(LPRECT rect) const { return ::GetWindowRect(m_hWnd, rect); }
    BOOL ClientToScreen(LPPOINT point) const { return ::ClientToScreen(m_hWnd, point); }
    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE)
    {
        return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    BOOL MoveWindow(LPCRECT rect, BOOL repaint = TRUE)
    {
        return ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                            repaint);
    }
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
    {
        return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
    }
    BOOL Invalidate(BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, nullptr, erase); }
    BOOL InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, rect, erase); }
    BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
    {
        return ::RedrawWindow(m_hWnd, rect, region, flags);
    }
    BOOL UpdateWindow() { return ::UpdateWindow(m_hWnd); }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }
    HDC GetDC() { return ::GetDC(m_hWnd); }
    int ReleaseDC(HDC dc) { return ::ReleaseDC(m_hWnd, dc); }
    ULONG_PTR SetClassLongPtr(int index, LONG_PTR value)
    {
        return ::SetClassLongPtrW(m_hWnd, index, value);
    }

    // Resizes the client area to width x height (-1 keeps a dimension), keeping position and Z order,
    // without activating; with redraw FALSE the window is not redrawn either.
    BOOL ResizeClient(int width, int height, BOOL redraw = TRUE)
    {
        RECT rect;
        if (!::GetClientRect(m_hWnd, &rect))
            return FALSE;
        if (width != -1)
            rect.right = width;
        if (height != -1)
            rect.bottom = height;
        const DWORD style = GetStyle();
        const BOOL hasMenu = !(style & WS_CHILD) && ::GetMenu(m_hWnd) != nullptr;
        if (!::AdjustWindowRectEx(&rect, style, hasMenu, GetExStyle()))
            return FALSE;
        UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
        if (!redraw)
            flags |= SWP_NOREDRAW;
        return ::SetWindowPos(m_hWnd, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top, flags);
    }

    // The instance of the binary that includes this header (each DLL gets its own copy): the one that
    // holds this function's own anchor.
    static HINSTANCE ModuleInstance()
    {
        static const char anchor = 0;
        static const HINSTANCE instance = [] {
            HMODULE module = nullptr;
            ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCWSTR>(&anchor), &module);
            return module;
        }();
        return instance;
    }
};

} // namespace ATL
