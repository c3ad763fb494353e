#pragma once
// Window implementation template: registers a window class per C++ class on first creation,
// binds each window to its object and runs the object's message map for every message.
#include "winframe/CWindow.h"

#include <cwchar>
#include <vector>

namespace ATL {

// Reflected notifications arrive at the child control as OCM_BASE + the original message.
// <olectl.h> defines the OCM_ message names as macros with the same values; then those serve.
constexpr UINT OCM_BASE = WM_USER + 0x1c00;
#ifndef OCM_COMMAND
constexpr UINT OCM_COMMAND = OCM_BASE + WM_COMMAND;
constexpr UINT OCM_NOTIFY = OCM_BASE + WM_NOTIFY;
constexpr UINT OCM_DRAWITEM = OCM_BASE + WM_DRAWITEM;
constexpr UINT OCM_MEASUREITEM = OCM_BASE + WM_MEASUREITEM;
constexpr UINT OCM_COMPAREITEM = OCM_BASE + WM_COMPAREITEM;
constexpr UINT OCM_DELETEITEM = OCM_BASE + WM_DELETEITEM;
constexpr UINT OCM_CTLCOLORBTN = OCM_BASE + WM_CTLCOLORBTN;
constexpr UINT OCM_CTLCOLORSTATIC = OCM_BASE + WM_CTLCOLORSTATIC;
constexpr UINT OCM_HSCROLL = OCM_BASE + WM_HSCROLL;
constexpr UINT OCM_VSCROLL = OCM_BASE + WM_VSCROLL;
constexpr UINT OCM_PARENTNOTIFY = OCM_BASE + WM_PARENTNOTIFY;
#endif

class CMessageMap {
public:
    virtual BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                      DWORD mapId = 0) = 0;
    virtual ~CMessageMap() = default;
};

namespace detail {

// The classes this binary registered; unregistered when the binary is unloaded (static destruction
// runs at DLL detach), so a reloaded library registers afresh.
class ClassRegistry {
public:
    static ClassRegistry& Instance()
    {
        static ClassRegistry registry;
        return registry;
    }
    void Add(ATOM atom, HINSTANCE instance) { m_classes.push_back({atom, instance}); }
    ~ClassRegistry()
    {
        for (const Entry& entry : m_classes)
            ::UnregisterClassW(MAKEINTATOM(entry.atom), entry.instance);
    }

private:
    struct Entry {
        ATOM atom;
        HINSTANCE instance;
    };
    std::vector<Entry> m_classes;
};

} // namespace detail

// Window class description of one C++ window class, registered on first use.
struct CWndClassInfo {
    UINT style;
    HBRUSH background;
    const wchar_t* fixedName; // null: "ATL:%p" from this object's address
    ATOM atom = 0;
    wchar_t name[32] = {};

    ATOM Register(WNDPROC windowProc)
    {
        if (atom)
            return atom;
        const HINSTANCE instance = CWindow::ModuleInstance();
        if (fixedName)
            std::wcsncpy(name, fixedName, 31);
        else
            std::swprintf(name, 32, L"ATL:%p", static_cast<void*>(this));
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = style;
        wc.lpfnWndProc = windowProc;
        wc.cbWndExtra = sizeof(void*); // the owning object
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = background;
        wc.lpszClassName = name;
        atom = ::RegisterClassExW(&wc);
        if (atom)
            detail::ClassRegistry::Instance().Add(atom, instance);
        return atom;
    }
};

// Declares the class's window class: default is the framework's generated name.
#define DECLARE_WND_CLASS_EX(className, classStyle, backgroundColor)                                     \
    static ::ATL::CWndClassInfo& GetWndClassInfo()                                                        \
    {                                                                                                     \
        static ::ATL::CWndClassInfo info = {(classStyle),                                                 \
                                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>((backgroundColor) + 1)), \
                                            (className)};                                                 \
        return info;                                                                                      \
    }

template <class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImplBaseT : public TBase, public CMessageMap {
public:
    // The extended message map's handled flag; saved and restored around each dispatch so that a
    // nested dispatch (a modal loop inside a handler) leaves the outer message's flag alone.
    BOOL m_bMsgHandled = FALSE;
    BOOL IsMsgHandled() const { return m_bMsgHandled; }
    void SetMsgHandled(BOOL handled) { m_bMsgHandled = handled; }

    // An object that dies before its window lets go of it: later messages get the default procedure.
    ~CWindowImplBaseT() override
    {
        if (this->m_hWnd && ::IsWindow(this->m_hWnd))
            ::SetWindowLongPtrW(this->m_hWnd, 0, 0);
    }

    virtual WNDPROC GetWindowProc() { return WindowProc; }
    virtual void OnFinalMessage(HWND) {}

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return ::DefWindowProcW(this->m_hWnd, message, wParam, lParam);
    }

    // Sends a message that a child control caused back to that control as OCM_BASE + message.
    LRESULT ReflectNotifications(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
    {
        HWND child = nullptr;
        // The structure-carrying messages are only read when a structure came with them: a
        // malformed message (lParam 0) from another component must not crash the window.
        switch (message) {
        case WM_COMMAND:
            child = reinterpret_cast<HWND>(lParam);
            break;
        case WM_NOTIFY:
            if (lParam)
                child = reinterpret_cast<LPNMHDR>(lParam)->hwndFrom;
            break;
        case WM_PARENTNOTIFY:
            if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY)
                child = reinterpret_cast<HWND>(lParam);
            else
                child = ::GetDlgItem(this->m_hWnd, HIWORD(wParam));
            break;
        case WM_DRAWITEM:
            if (wParam && lParam)
                child = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem;
            break;
        case WM_MEASUREITEM:
            if (wParam && lParam)
                child = ::GetDlgItem(this->m_hWnd, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->CtlID);
            break;
        case WM_COMPAREITEM:
            if (wParam && lParam)
                child = reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)->hwndItem;
            break;
        case WM_DELETEITEM:
            if (wParam && lParam)
                child = reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)->hwndItem;
            break;
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            child = reinterpret_cast<HWND>(lParam);
            break;
        default:
            break;
        }
        // Only the window's own child controls get their notifications back; a handle that names any
        // other window (another top-level window, a sibling) goes on as unhandled.
        if (!child || !::IsWindow(child) || !::IsChild(this->m_hWnd, child)) {
            handled = FALSE;
            return 1;
        }
        return ::SendMessageW(child, OCM_BASE + message, wParam, lParam);
    }

protected:
    // Set by Create for the window being made; the window's first message binds it to the object.
    static inline thread_local CWindowImplBaseT* s_creating = nullptr;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<CWindowImplBaseT*>(::GetWindowLongPtrW(window, 0));
        if (!self) {
            self = s_creating;
            if (!self)
                return ::DefWindowProcW(window, message, wParam, lParam);
            s_creating = nullptr;
            self->m_hWnd = window;
            ::SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(self));
        }
        LRESULT result = 0;
        BOOL handled = FALSE;
        // An exception cannot pass the window manager's frames: it would end the process. A handler
        // that throws (an allocation failure) leaves its message to the default procedure.
        try {
            handled = self->ProcessWindowMessage(window, message, wParam, lParam, result, 0);
        } catch (...) {
            handled = FALSE;
            result = 0;
        }
        if (!handled)
            result = ::DefWindowProcW(window, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            ::SetWindowLongPtrW(window, 0, 0);
            self->m_hWnd = nullptr;
            self->OnFinalMessage(window);
        }
        return result;
    }
};

template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplBaseT<TBase, TWinTraits> {
public:
    DECLARE_WND_CLASS_EX(nullptr, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW)

    HWND Create(HWND parent, RectOrDefault rect = nullptr, LPCWSTR windowName = nullptr, DWORD style = 0,
                DWORD exStyle = 0, MenuOrId menuOrId = 0U, LPVOID createParam = nullptr)
    {
        const ATOM atom = T::GetWndClassInfo().Register(this->GetWindowProc());
        if (!atom)
            return nullptr;
        style = TWinTraits::GetWndStyle(style);
        exStyle = TWinTraits::GetWndExStyle(exStyle);
        this->s_creating = this;
        HWND window = TBase::Create(MAKEINTATOM(atom), parent, rect, windowName, style, exStyle, menuOrId,
                                    createParam);
        this->s_creating = nullptr;
        return window;
    }
};

} // namespace ATL

// Message map. The body is tried top to bottom; the first entry that leaves the message handled
// ends the search. Handlers get the map's handled flag by reference.
#define BEGIN_MSG_MAP_EX(theClass)                                                                        \
public:                                                                                                   \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,      \
                              DWORD dwMsgMapID = 0) override                                              \
    {                                                                                                     \
        const BOOL savedHandled = this->m_bMsgHandled;                                                    \
        const BOOL handled = ProcessWindowMessageBody(hWnd, uMsg, wParam, lParam, lResult, dwMsgMapID);   \
        this->m_bMsgHandled = savedHandled;                                                               \
        return handled;                                                                                   \
    }                                                                                                     \
    BOOL ProcessWindowMessageBody(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,  \
                                  DWORD dwMsgMapID)                                                       \
    {                                                                                                     \
        (void)hWnd;                                                                                       \
        (void)wParam;                                                                                     \
        (void)lParam;                                                                                     \
        (void)lResult;                                                                                    \
        if (dwMsgMapID != 0)                                                                              \
            return FALSE;

#define END_MSG_MAP()                                                                                     \
        return FALSE;                                                                                     \
    }

#define MESSAGE_HANDLER(msg, func)                                                                        \
    if (uMsg == (msg)) {                                                                                  \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func(uMsg, wParam, lParam, this->m_bMsgHandled);                                        \
        if (this->IsMsgHandled())                                                                         \
            return TRUE;                                                                                  \
    }

#define MESSAGE_HANDLER2(msg1, msg2, func)                                                                \
    if (uMsg == (msg1) || uMsg == (msg2)) {                                                               \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func(uMsg, wParam, lParam, this->m_bMsgHandled);                                        \
        if (this->IsMsgHandled())                                                                         \
            return TRUE;                                                                                  \
    }

// Any message from msgFirst to msgLast inclusive.
#define MESSAGE_RANGE_HANDLER(msgFirst, msgLast, func)                                                    \
    if (uMsg >= (msgFirst) && uMsg <= (msgLast)) {                                                        \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func(uMsg, wParam, lParam, this->m_bMsgHandled);                                        \
        if (this->IsMsgHandled())                                                                         \
            return TRUE;                                                                                  \
    }

// WM_CREATE cracked: LRESULT func(const CREATESTRUCT*).
#define MSG_WM_CREATE(func)                                                                               \
    if (uMsg == WM_CREATE) {                                                                              \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = static_cast<LRESULT>(func(reinterpret_cast<const CREATESTRUCTW*>(lParam)));             \
        if (this->IsMsgHandled())                                                                         \
            return TRUE;                                                                                  \
    }

// Cracked handlers: the parameters unpacked once, the message left handled, the result the handler's.

// WM_PAINT: LRESULT func().
#define MSG_WM_PAINT(func)                                                                                \
    if (uMsg == WM_PAINT) {                                                                               \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func();                                                                                 \
        if (this->IsMsgHandled())                                                                         \
            return TRUE;                                                                                  \
    }

// WM_DESTROY: void func(), result 0. A handler that leaves the rest to the default procedure calls
// SetMsgHandled(FALSE).
#define MSG_WM_DESTROY(func)                                                                              \
    if (uMsg == WM_DESTROY) {                                                                             \
        this->SetMsgHandled(TRUE);                                                                        \
        func();                                                                                           \
        lResult = 0;                                                                                      \
        if (this->IsMsgHandled())                                                                         \
            return TRUE;                                                                                  \
    }

// WM_ERASEBKGND: BOOL func(HDC dc), answered as the result.
#define MSG_WM_ERASEBKGND(func)                                                                           \
    if (uMsg == WM_ERASEBKGND) {                                                                          \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = static_cast<LRESULT>(func(reinterpret_cast<HDC>(wParam)));                              \
        if (this->IsMsgHandled())                                                                         \
            return TRUE;                                                                                  \
    }

// WM_CTLCOLORSTATIC and WM_CTLCOLORBTN: HBRUSH func(HDC dc, HWND control), the brush as the result.
#define MSG_WM_CTLCOLORSTATIC_AND_BTN(func)                                                               \
    if (uMsg == WM_CTLCOLORSTATIC || uMsg == WM_CTLCOLORBTN) {                                            \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = reinterpret_cast<LRESULT>(func(reinterpret_cast<HDC>(wParam),                           \
                                                 reinterpret_cast<HWND>(lParam)));                        \
        if (this->IsMsgHandled())                                                                         \
            return TRUE;                                                                                  \
    }

// Mouse button messages: void func(UINT keys, POINT point), result 0. The coordinates are signed, as
// GET_X_LPARAM and GET_Y_LPARAM give them: on a multi-monitor desktop they can be negative.
#define WINFRAME_MOUSE_MESSAGE(msg, func)                                                                 \
    if (uMsg == (msg)) {                                                                                  \
        this->SetMsgHandled(TRUE);                                                                        \
        func(static_cast<UINT>(wParam),                                                                   \
             POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});              \
        lResult = 0;                                                                                      \
        if (this->IsMsgHandled())                                                                         \
            return TRUE;                                                                                  \
    }
#define MSG_WM_LBUTTONDOWN(func) WINFRAME_MOUSE_MESSAGE(WM_LBUTTONDOWN, func)
#define MSG_WM_LBUTTONDBLCLK(func) WINFRAME_MOUSE_MESSAGE(WM_LBUTTONDBLCLK, func)
#define MSG_WM_RBUTTONUP(func) WINFRAME_MOUSE_MESSAGE(WM_RBUTTONUP, func)

// WM_COMMAND from control `id`: void func(UINT notifyCode, int id, HWND control), result 0.
#define COMMAND_ID_HANDLER_EX(id, func)                                                                   \
    if (uMsg == WM_COMMAND && LOWORD(wParam) == (id)) {                                                   \
        this->SetMsgHandled(TRUE);                                                                        \
        func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam));                             \
        lResult = 0;                                                                                      \
        if (this->IsMsgHandled())                                                                         \
            return TRUE;                                                                                  \
    }

// WM_COMMAND from control `id`: LRESULT func(WORD notifyCode, WORD id, HWND control, BOOL& handled).
#define COMMAND_ID_HANDLER(id, func)                                                                      \
    if (uMsg == WM_COMMAND && LOWORD(wParam) == (id)) {                                                   \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), this->m_bMsgHandled); \
        if (this->IsMsgHandled())                                                                         \
            return TRUE;                                                                                  \
    }

#define CHAIN_MSG_MAP(theChainClass)                                                                      \
    if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, 0))                      \
        return TRUE;

#define REFLECT_NOTIFICATIONS()                                                                           \
    {                                                                                                     \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = this->ReflectNotifications(uMsg, wParam, lParam, this->m_bMsgHandled);                  \
        if (this->IsMsgHandled())                                                                         \
            return TRUE;                                                                                  \
    }
