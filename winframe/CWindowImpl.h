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

// What a message map keeps while it runs: the handled flag of the message in hand, and the dispatches in
// progress. A handler may end its own object (a parent deletes a control inside the WM_COMMAND the control
// sent): then every dispatch still on the stack learns it, and nothing of the object is touched again.
// No virtual function and nothing of the C++ runtime, so that code built without it can use the maps too.
class CMessageMapState {
public:
    // The extended message map's handled flag; saved and restored around each dispatch so that a
    // nested dispatch (a modal loop inside a handler) leaves the outer message's flag alone.
    BOOL m_bMsgHandled = FALSE;
    BOOL IsMsgHandled() const { return m_bMsgHandled; }
    void SetMsgHandled(BOOL handled) { m_bMsgHandled = handled; }

    // One message going through the map, on the stack of the one who dispatches it.
    class Dispatch {
    public:
// The object holds the address of this stack object only while it runs: the destructor takes it back
// out, unless the object is gone. GCC cannot see that and warns.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        explicit Dispatch(CMessageMapState& state)
            : m_state(&state), m_outer(state.m_dispatch), m_savedHandled(state.m_bMsgHandled)
        {
            state.m_dispatch = this;
        }
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
        ~Dispatch()
        {
            if (m_objectGone)
                return;
            m_state->m_dispatch = m_outer;
            m_state->m_bMsgHandled = m_savedHandled;
        }
        Dispatch(const Dispatch&) = delete;
        Dispatch& operator=(const Dispatch&) = delete;

        // True once a handler of this dispatch (or of one nested in it) has ended the object.
        bool ObjectGone() const { return m_objectGone; }

    private:
        friend class CMessageMapState;
        CMessageMapState* m_state;
        Dispatch* m_outer;
        BOOL m_savedHandled;
        bool m_objectGone = false;
    };

    CMessageMapState() = default;
    // A copy is another object: it has no dispatch in progress.
    CMessageMapState(const CMessageMapState&) {}
    CMessageMapState& operator=(const CMessageMapState&) { return *this; }

protected:
    ~CMessageMapState()
    {
        for (Dispatch* dispatch = m_dispatch; dispatch; dispatch = dispatch->m_outer)
            dispatch->m_objectGone = true;
    }

private:
    Dispatch* m_dispatch = nullptr;
};

namespace detail {

// An exception cannot pass the window manager's frames: it would end the process. A handler that
// throws (an allocation failure) leaves its message to the default procedure. Code built without
// exceptions has no handler that throws.
template <class Map>
BOOL ProcessWithoutThrowing(Map& map, HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
#if defined(__cpp_exceptions)
    try {
        return map.ProcessWindowMessage(window, message, wParam, lParam, result, 0);
    } catch (...) {
        result = 0;
        return FALSE;
    }
#else
    return map.ProcessWindowMessage(window, message, wParam, lParam, result, 0);
#endif
}

} // namespace detail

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
class CWindowImplBaseT : public TBase, public CMessageMap, public CMessageMapState {
public:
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

    // Makes this object's window, of the class `info` (registered on first use), with the styles as given.
    HWND CreateOfClass(CWndClassInfo& info, HWND parent, RectOrDefault rect, LPCWSTR windowName, DWORD style,
                       DWORD exStyle, MenuOrId menuOrId, LPVOID createParam)
    {
        const ATOM atom = info.Register(this->GetWindowProc());
        if (!atom)
            return nullptr;
        s_creating = this;
        HWND window = TBase::Create(MAKEINTATOM(atom), parent, rect, windowName, style, exStyle, menuOrId,
                                    createParam);
        s_creating = nullptr;
        return window;
    }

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
        bool objectGone = false;
        {
            const Dispatch dispatch(*self);
            handled = detail::ProcessWithoutThrowing(*self, window, message, wParam, lParam, result);
            objectGone = dispatch.ObjectGone();
        }
        if (!handled)
            result = ::DefWindowProcW(window, message, wParam, lParam);
        if (objectGone)
            return result; // a handler ended the object: nothing of it is touched any more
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
        return this->CreateOfClass(T::GetWndClassInfo(), parent, rect, windowName, TWinTraits::GetWndStyle(style),
                                   TWinTraits::GetWndExStyle(exStyle), menuOrId, createParam);
    }
};

} // namespace ATL

// Message map. The body is tried top to bottom; the first entry that leaves the message handled
// ends the search, and so does a handler that ended the object (its flag is gone with it). Handlers
// get the map's handled flag by reference. The class derives from CMessageMapState (a window, from
// CWindowImplBaseT); a window's map overrides CMessageMap's, a subclass's map (BEGIN_SUBCLASS_MSG_MAP)
// is a plain function.
#define WINFRAME_BEGIN_MSG_MAP(overrideSpecifier)                                                         \
public:                                                                                                   \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,      \
                              DWORD dwMsgMapID = 0) overrideSpecifier                                     \
    {                                                                                                     \
        const ::ATL::CMessageMapState::Dispatch dispatch(*this);                                          \
        return ProcessWindowMessageBody(hWnd, uMsg, wParam, lParam, lResult, dwMsgMapID, dispatch);       \
    }                                                                                                     \
    BOOL ProcessWindowMessageBody(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,  \
                                  DWORD dwMsgMapID, const ::ATL::CMessageMapState::Dispatch& msgDispatch) \
    {                                                                                                     \
        (void)hWnd;                                                                                       \
        (void)wParam;                                                                                     \
        (void)lParam;                                                                                     \
        (void)lResult;                                                                                    \
        (void)msgDispatch;                                                                                \
        if (dwMsgMapID != 0)                                                                              \
            return FALSE;

#define BEGIN_MSG_MAP_EX(theClass) WINFRAME_BEGIN_MSG_MAP(override)
#define BEGIN_SUBCLASS_MSG_MAP(theClass) WINFRAME_BEGIN_MSG_MAP()

// Ends an entry whose handler ran: handled, or the object ended by the handler, ends the search. The
// second is read first, from the stack: the object may be gone.
#define WINFRAME_END_ENTRY()                                                                              \
    if (msgDispatch.ObjectGone() || this->IsMsgHandled())                                                 \
        return TRUE;

#define END_MSG_MAP()                                                                                     \
        return FALSE;                                                                                     \
    }

#define MESSAGE_HANDLER(msg, func)                                                                        \
    if (uMsg == (msg)) {                                                                                  \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func(uMsg, wParam, lParam, this->m_bMsgHandled);                                        \
        WINFRAME_END_ENTRY()                                                                              \
    }

#define MESSAGE_HANDLER2(msg1, msg2, func)                                                                \
    if (uMsg == (msg1) || uMsg == (msg2)) {                                                               \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func(uMsg, wParam, lParam, this->m_bMsgHandled);                                        \
        WINFRAME_END_ENTRY()                                                                              \
    }

// Any message from msgFirst to msgLast inclusive.
#define MESSAGE_RANGE_HANDLER(msgFirst, msgLast, func)                                                    \
    if (uMsg >= (msgFirst) && uMsg <= (msgLast)) {                                                        \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func(uMsg, wParam, lParam, this->m_bMsgHandled);                                        \
        WINFRAME_END_ENTRY()                                                                              \
    }

// WM_CREATE cracked: LRESULT func(const CREATESTRUCT*).
#define MSG_WM_CREATE(func)                                                                               \
    if (uMsg == WM_CREATE) {                                                                              \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = static_cast<LRESULT>(func(reinterpret_cast<const CREATESTRUCTW*>(lParam)));             \
        WINFRAME_END_ENTRY()                                                                              \
    }

// Cracked handlers: the parameters unpacked once, the message left handled, the result the handler's.

// WM_PAINT: LRESULT func().
#define MSG_WM_PAINT(func)                                                                                \
    if (uMsg == WM_PAINT) {                                                                               \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func();                                                                                 \
        WINFRAME_END_ENTRY()                                                                              \
    }

// WM_DESTROY: void func(), result 0. A handler that leaves the rest to the default procedure calls
// SetMsgHandled(FALSE).
#define MSG_WM_DESTROY(func)                                                                              \
    if (uMsg == WM_DESTROY) {                                                                             \
        this->SetMsgHandled(TRUE);                                                                        \
        func();                                                                                           \
        lResult = 0;                                                                                      \
        WINFRAME_END_ENTRY()                                                                              \
    }

// WM_ERASEBKGND: BOOL func(HDC dc), answered as the result.
#define MSG_WM_ERASEBKGND(func)                                                                           \
    if (uMsg == WM_ERASEBKGND) {                                                                          \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = static_cast<LRESULT>(func(reinterpret_cast<HDC>(wParam)));                              \
        WINFRAME_END_ENTRY()                                                                              \
    }

// WM_CTLCOLORSTATIC and WM_CTLCOLORBTN: HBRUSH func(HDC dc, HWND control), the brush as the result.
#define MSG_WM_CTLCOLORSTATIC_AND_BTN(func)                                                               \
    if (uMsg == WM_CTLCOLORSTATIC || uMsg == WM_CTLCOLORBTN) {                                            \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = reinterpret_cast<LRESULT>(func(reinterpret_cast<HDC>(wParam),                           \
                                                 reinterpret_cast<HWND>(lParam)));                        \
        WINFRAME_END_ENTRY()                                                                              \
    }

// Mouse button messages: void func(UINT keys, POINT point), result 0. The coordinates are signed, as
// GET_X_LPARAM and GET_Y_LPARAM give them: on a multi-monitor desktop they can be negative.
#define WINFRAME_MOUSE_MESSAGE(msg, func)                                                                 \
    if (uMsg == (msg)) {                                                                                  \
        this->SetMsgHandled(TRUE);                                                                        \
        func(static_cast<UINT>(wParam),                                                                   \
             POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});              \
        lResult = 0;                                                                                      \
        WINFRAME_END_ENTRY()                                                                              \
    }
#define MSG_WM_LBUTTONDOWN(func) WINFRAME_MOUSE_MESSAGE(WM_LBUTTONDOWN, func)
#define MSG_WM_LBUTTONDBLCLK(func) WINFRAME_MOUSE_MESSAGE(WM_LBUTTONDBLCLK, func)
#define MSG_WM_LBUTTONUP(func) WINFRAME_MOUSE_MESSAGE(WM_LBUTTONUP, func)
#define MSG_WM_RBUTTONUP(func) WINFRAME_MOUSE_MESSAGE(WM_RBUTTONUP, func)
#define MSG_WM_MOUSEMOVE(func) WINFRAME_MOUSE_MESSAGE(WM_MOUSEMOVE, func)

// A message without parameters: void func(), result 0.
#define WINFRAME_PLAIN_MESSAGE(msg, func)                                                                 \
    if (uMsg == (msg)) {                                                                                  \
        this->SetMsgHandled(TRUE);                                                                        \
        func();                                                                                           \
        lResult = 0;                                                                                      \
        WINFRAME_END_ENTRY()                                                                              \
    }
#define MSG_WM_MOUSELEAVE(func) WINFRAME_PLAIN_MESSAGE(WM_MOUSELEAVE, func)
#define MSG_WM_CANCELMODE(func) WINFRAME_PLAIN_MESSAGE(WM_CANCELMODE, func)

// A message that names another window in wParam (the focus) or lParam (the capture): void func(HWND), result 0.
#define WINFRAME_WINDOW_MESSAGE(msg, func, param)                                                         \
    if (uMsg == (msg)) {                                                                                  \
        this->SetMsgHandled(TRUE);                                                                        \
        func(reinterpret_cast<HWND>(param));                                                              \
        lResult = 0;                                                                                      \
        WINFRAME_END_ENTRY()                                                                              \
    }
#define MSG_WM_SETFOCUS(func) WINFRAME_WINDOW_MESSAGE(WM_SETFOCUS, func, wParam)   // the window losing it
#define MSG_WM_KILLFOCUS(func) WINFRAME_WINDOW_MESSAGE(WM_KILLFOCUS, func, wParam) // the window getting it
#define MSG_WM_CAPTURECHANGED(func) WINFRAME_WINDOW_MESSAGE(WM_CAPTURECHANGED, func, lParam)

// Key messages: void func(UINT key, UINT repeatCount, UINT flags), result 0; `flags` is the high word of
// lParam (KF_REPEAT: the key was down already).
#define WINFRAME_KEY_MESSAGE(msg, func)                                                                   \
    if (uMsg == (msg)) {                                                                                  \
        this->SetMsgHandled(TRUE);                                                                        \
        func(static_cast<UINT>(wParam), static_cast<UINT>(LOWORD(lParam)), static_cast<UINT>(HIWORD(lParam))); \
        lResult = 0;                                                                                      \
        WINFRAME_END_ENTRY()                                                                              \
    }
#define MSG_WM_KEYDOWN(func) WINFRAME_KEY_MESSAGE(WM_KEYDOWN, func)
#define MSG_WM_KEYUP(func) WINFRAME_KEY_MESSAGE(WM_KEYUP, func)

// WM_GETDLGCODE: UINT func(const MSG* message), the codes as the result; `message` may be null.
#define MSG_WM_GETDLGCODE(func)                                                                           \
    if (uMsg == WM_GETDLGCODE) {                                                                          \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = static_cast<LRESULT>(func(reinterpret_cast<const MSG*>(lParam)));                       \
        WINFRAME_END_ENTRY()                                                                              \
    }

// WM_ENABLE: void func(BOOL enabled), result 0.
#define MSG_WM_ENABLE(func)                                                                               \
    if (uMsg == WM_ENABLE) {                                                                              \
        this->SetMsgHandled(TRUE);                                                                        \
        func(static_cast<BOOL>(wParam));                                                                  \
        lResult = 0;                                                                                      \
        WINFRAME_END_ENTRY()                                                                              \
    }

// WM_SHOWWINDOW: void func(BOOL shown, UINT status), result 0.
#define MSG_WM_SHOWWINDOW(func)                                                                           \
    if (uMsg == WM_SHOWWINDOW) {                                                                          \
        this->SetMsgHandled(TRUE);                                                                        \
        func(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));                                       \
        lResult = 0;                                                                                      \
        WINFRAME_END_ENTRY()                                                                              \
    }

// WM_WINDOWPOSCHANGED: void func(const WINDOWPOS* position), result 0; `position` may be null (any sender
// in the process can leave it out).
#define MSG_WM_WINDOWPOSCHANGED(func)                                                                     \
    if (uMsg == WM_WINDOWPOSCHANGED) {                                                                    \
        this->SetMsgHandled(TRUE);                                                                        \
        func(reinterpret_cast<const WINDOWPOS*>(lParam));                                                 \
        lResult = 0;                                                                                      \
        WINFRAME_END_ENTRY()                                                                              \
    }

// WM_PRINTCLIENT: void func(HDC dc, UINT options), result 0.
#define MSG_WM_PRINTCLIENT(func)                                                                          \
    if (uMsg == WM_PRINTCLIENT) {                                                                         \
        this->SetMsgHandled(TRUE);                                                                        \
        func(reinterpret_cast<HDC>(wParam), static_cast<UINT>(lParam));                                   \
        lResult = 0;                                                                                      \
        WINFRAME_END_ENTRY()                                                                              \
    }

// WM_GETOBJECT: LRESULT func(WPARAM flags, LONG objectId); the identifier is a 32-bit value in the low
// half whatever the size of LPARAM. A handler that does not answer calls SetMsgHandled(FALSE).
#define MSG_WM_GETOBJECT(func)                                                                            \
    if (uMsg == WM_GETOBJECT) {                                                                           \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func(wParam, static_cast<LONG>(static_cast<DWORD>(lParam)));                            \
        WINFRAME_END_ENTRY()                                                                              \
    }

// WM_NCCALCSIZE: LRESULT func(BOOL calcValidRects, RECT* windowRect); `windowRect` is the proposed window
// rectangle, which both forms start with (the rectangle itself, or rgrc[0] of NCCALCSIZE_PARAMS); null when
// the message came without it.
#define MSG_WM_NCCALCSIZE(func)                                                                           \
    if (uMsg == WM_NCCALCSIZE) {                                                                          \
        this->SetMsgHandled(TRUE);                                                                        \
        RECT* const windowRect = !lParam ? nullptr                                                        \
                                 : wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]        \
                                          : reinterpret_cast<RECT*>(lParam);                              \
        lResult = func(static_cast<BOOL>(wParam), windowRect);                                            \
        WINFRAME_END_ENTRY()                                                                              \
    }

// WM_NCHITTEST: LRESULT func(POINT screenPoint), the hit-test code as the result; the coordinates are
// signed (multi-monitor desktops).
#define MSG_WM_NCHITTEST(func)                                                                            \
    if (uMsg == WM_NCHITTEST) {                                                                           \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});    \
        WINFRAME_END_ENTRY()                                                                              \
    }

// WM_GETMINMAXINFO: LRESULT func(MINMAXINFO* info); `info` may be null.
#define MSG_WM_GETMINMAXINFO(func)                                                                        \
    if (uMsg == WM_GETMINMAXINFO) {                                                                       \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func(reinterpret_cast<MINMAXINFO*>(lParam));                                            \
        WINFRAME_END_ENTRY()                                                                              \
    }

// WM_NCACTIVATE: LRESULT func(BOOL active).
#define MSG_WM_NCACTIVATE(func)                                                                           \
    if (uMsg == WM_NCACTIVATE) {                                                                          \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func(static_cast<BOOL>(wParam));                                                        \
        WINFRAME_END_ENTRY()                                                                              \
    }

#define MSG_WM_NCDESTROY(func) WINFRAME_PLAIN_MESSAGE(WM_NCDESTROY, func)

// A message whose parameters are the sender's own (an application or registered message), or a range of
// messages: LRESULT func(UINT message, WPARAM wParam, LPARAM lParam), the message left handled.
#define MESSAGE_HANDLER_EX(msg, func)                                                                     \
    if (uMsg == (msg)) {                                                                                  \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func(uMsg, wParam, lParam);                                                             \
        WINFRAME_END_ENTRY()                                                                              \
    }
#define MESSAGE_RANGE_HANDLER_EX(msgFirst, msgLast, func)                                                 \
    if (uMsg >= (msgFirst) && uMsg <= (msgLast)) {                                                        \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func(uMsg, wParam, lParam);                                                             \
        WINFRAME_END_ENTRY()                                                                              \
    }
// A message from RegisterWindowMessage: 0 (the registration failed) matches no message, WM_NULL neither.
#define REGISTERED_MESSAGE_HANDLER_EX(msg, func)                                                          \
    if (uMsg != 0 && uMsg == (msg)) {                                                                     \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func(uMsg, wParam, lParam);                                                             \
        WINFRAME_END_ENTRY()                                                                              \
    }

// WM_COMMAND from control `id`: void func(UINT notifyCode, int id, HWND control), result 0.
#define COMMAND_ID_HANDLER_EX(id, func)                                                                   \
    if (uMsg == WM_COMMAND && LOWORD(wParam) == (id)) {                                                   \
        this->SetMsgHandled(TRUE);                                                                        \
        func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam));                             \
        lResult = 0;                                                                                      \
        WINFRAME_END_ENTRY()                                                                              \
    }

// WM_COMMAND from control `id`: LRESULT func(WORD notifyCode, WORD id, HWND control, BOOL& handled).
#define COMMAND_ID_HANDLER(id, func)                                                                      \
    if (uMsg == WM_COMMAND && LOWORD(wParam) == (id)) {                                                   \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), this->m_bMsgHandled); \
        WINFRAME_END_ENTRY()                                                                              \
    }

#define CHAIN_MSG_MAP(theChainClass)                                                                      \
    if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, 0) ||                    \
        msgDispatch.ObjectGone())                                                                         \
        return TRUE;

#define REFLECT_NOTIFICATIONS()                                                                           \
    {                                                                                                     \
        this->SetMsgHandled(TRUE);                                                                        \
        lResult = this->ReflectNotifications(uMsg, wParam, lParam, this->m_bMsgHandled);                  \
        WINFRAME_END_ENTRY()                                                                              \
    }
