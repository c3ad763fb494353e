// What a screen reader hears from one process, heard from a process of its own: the focus, selection,
// state, name, description, alert and menu events of the target process, hooked out of context, each
// with its object fetched as a screen reader fetches it (AccessibleObjectFromEvent, whose answer crosses
// the process boundary as a marshalled reference) and written as one line.
//
//   accessible_event_listener.exe PID
//
// Lines on stdout, UTF-8, fields separated by tabs (a tab, a line break and a backslash inside a field
// written \t, \n and \\):
//   ready                                   every hook is in place
//   event KIND HWND OBJECT CHILD RESULT NAME ROLE STATE DESCRIPTION SHORTCUT ACTION LEFT TOP WIDTH HEIGHT
//         ANCESTORS                         KIND: focus, selection, state, name, description, alert,
//                                           menustart, menuend, popupstart, popupend
//                                           RESULT: AccessibleObjectFromEvent's; ANCESTORS: the parents
//                                           from the nearest up, each ROLE/NAME/SHORTCUT, joined by " > "
//   mark N                                  the sender's own event (kMarkEvent): all it raised before is
//                                           written above
// A line HWND (hexadecimal) on stdin asks for that window's client object, as a screen reader reads an
// object it is not told of: it is written like an event, of KIND "window", in turn with the events.
// It ends on WM_QUIT to its thread or when the target process ends.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "tests/accessibility/AccessibleProbe.h"
#include "tests/accessibility/listener/ListenerProtocol.h"

namespace {

// The kind of a window read on request.
constexpr DWORD kWindowRead = 0;
// Posted to the request window by the thread that reads stdin, with the window to read in lParam.
constexpr UINT kReadRequest = WM_APP + 1;

struct Event {
    DWORD kind;
    HWND window;
    LONG object;
    LONG child;
};

std::deque<Event> g_heard;
DWORD g_target = 0;

void CALLBACK Heard(HWINEVENTHOOK, DWORD kind, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    DWORD process = 0;
    if (!window || !::GetWindowThreadProcessId(window, &process) || process != g_target)
        return;
    // Only queued: fetching an object runs a cross-process call whose wait dispatches further events,
    // which must not be written inside the one being written.
    g_heard.push_back(Event{kind, window, object, child});
}

LRESULT CALLBACK RequestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kReadRequest)
        return ::DefWindowProcW(window, message, wParam, lParam);
    g_heard.push_back(Event{kWindowRead, reinterpret_cast<HWND>(lParam), OBJID_CLIENT, CHILDID_SELF});
    return 0;
}

// Reads the requests, one window a line, and hands each to the main thread's request window.
DWORD WINAPI ReadRequests(void* requestWindow)
{
    std::string pending;
    char buffer[256];
    DWORD read = 0;
    while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof(buffer), &read, nullptr) && read) {
        pending.append(buffer, read);
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const ULONG_PTR window = std::strtoull(pending.substr(0, end).c_str(), nullptr, 16);
            pending.erase(0, end + 1);
            ::PostMessageW(static_cast<HWND>(requestWindow), kReadRequest, 0, static_cast<LPARAM>(window));
        }
    }
    return 0;
}

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

std::string Field(const std::wstring& text)
{
    std::string out;
    for (const char c : Utf8(text)) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string Number(long long value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%lld", value);
    return text;
}

std::string Hex(unsigned long long value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%llx", value);
    return text;
}

void Write(const std::string& line)
{
    const std::string out = line + "\n";
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
}

std::wstring Taken(HRESULT result, BSTR text)
{
    std::wstring out = SUCCEEDED(result) && text ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
    ::SysFreeString(text);
    return out;
}

long IntegerOf(HRESULT result, VARIANT& value)
{
    const long out = SUCCEEDED(result) && value.vt == VT_I4 ? value.lVal : -1;
    ::VariantClear(&value);
    return out;
}

std::wstring NameOf(IAccessible* object, VARIANT child)
{
    BSTR text = nullptr;
    const HRESULT result = object->get_accName(child, &text);
    return Taken(result, text);
}

std::wstring ShortcutOf(IAccessible* object, VARIANT child)
{
    BSTR text = nullptr;
    const HRESULT result = object->get_accKeyboardShortcut(child, &text);
    return Taken(result, text);
}

long RoleOf(IAccessible* object, VARIANT child)
{
    VARIANT role;
    ::VariantInit(&role);
    const HRESULT result = object->get_accRole(child, &role);
    return IntegerOf(result, role);
}

VARIANT Self() { return testsupport::ChildId(CHILDID_SELF); }

// The parents of the object, nearest first, as far as a screen reader reads a focus's context.
std::string Ancestors(IAccessible* object, VARIANT child)
{
    constexpr int kLevels = 4;
    std::string out;
    IAccessible* at = object;
    at->AddRef();
    // A simple element's parent is its own object.
    if (child.vt == VT_I4 && child.lVal != CHILDID_SELF) {
        out = Number(RoleOf(at, Self())) + "/" + Field(NameOf(at, Self())) + "/" + Field(ShortcutOf(at, Self()));
    }
    for (int level = 0; level < kLevels; ++level) {
        IDispatch* dispatch = nullptr;
        if (FAILED(at->get_accParent(&dispatch)) || !dispatch)
            break;
        IAccessible* parent = nullptr;
        dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&parent));
        dispatch->Release();
        if (!parent)
            break;
        at->Release();
        at = parent;
        if (!out.empty())
            out += " > ";
        out += Number(RoleOf(at, Self())) + "/" + Field(NameOf(at, Self())) + "/" + Field(ShortcutOf(at, Self()));
    }
    at->Release();
    return out;
}

const char* KindName(DWORD kind)
{
    switch (kind) {
    case EVENT_OBJECT_FOCUS:
        return "focus";
    case EVENT_OBJECT_SELECTION:
        return "selection";
    case EVENT_OBJECT_STATECHANGE:
        return "state";
    case EVENT_OBJECT_NAMECHANGE:
        return "name";
    case EVENT_OBJECT_DESCRIPTIONCHANGE:
        return "description";
    case EVENT_SYSTEM_ALERT:
        return "alert";
    case EVENT_SYSTEM_MENUSTART:
        return "menustart";
    case EVENT_SYSTEM_MENUEND:
        return "menuend";
    case EVENT_SYSTEM_MENUPOPUPSTART:
        return "popupstart";
    case EVENT_SYSTEM_MENUPOPUPEND:
        return "popupend";
    case kWindowRead:
        return "window";
    default:
        return "other";
    }
}

void WriteEvent(const Event& event)
{
    if (event.kind == listenerprotocol::kMarkEvent) {
        Write("mark\t" + Number(event.child));
        return;
    }
    std::string line = std::string("event\t") + KindName(event.kind) + "\t" +
                       Hex(reinterpret_cast<ULONG_PTR>(event.window)) + "\t" + Number(event.object) + "\t" +
                       Number(event.child);
    IAccessible* object = nullptr;
    VARIANT child;
    ::VariantInit(&child);
    HRESULT found = E_FAIL;
    if (event.kind == kWindowRead) {
        found = ::AccessibleObjectFromWindow(event.window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&object));
        child = Self();
    } else {
        found = ::AccessibleObjectFromEvent(event.window, static_cast<DWORD>(event.object),
                                            static_cast<DWORD>(event.child), &object, &child);
    }
    line += "\t" + Hex(static_cast<unsigned long>(found));
    if (FAILED(found) || !object) {
        Write(line);
        return;
    }
    BSTR text = nullptr;
    HRESULT result = object->get_accDescription(child, &text);
    const std::wstring description = Taken(result, text);
    text = nullptr;
    result = object->get_accDefaultAction(child, &text);
    const std::wstring action = Taken(result, text);
    VARIANT state;
    ::VariantInit(&state);
    result = object->get_accState(child, &state);
    const long states = IntegerOf(result, state);
    long left = 0, top = 0, width = 0, height = 0;
    if (FAILED(object->accLocation(&left, &top, &width, &height, child)))
        left = top = width = height = 0;
    line += "\t" + Field(NameOf(object, child)) + "\t" + Number(RoleOf(object, child)) + "\t" +
            Hex(static_cast<unsigned long>(states)) + "\t" + Field(description) + "\t" +
            Field(ShortcutOf(object, child)) + "\t" + Field(action) + "\t" + Number(left) + "\t" + Number(top) +
            "\t" + Number(width) + "\t" + Number(height) + "\t" + Ancestors(object, child);
    ::VariantClear(&child);
    object->Release();
    Write(line);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    g_target = static_cast<DWORD>(std::strtoul(argv[1], nullptr, 10));
    const HANDLE targetProcess = ::OpenProcess(SYNCHRONIZE, FALSE, g_target);
    if (!targetProcess)
        return 3;
    if (FAILED(::OleInitialize(nullptr)))
        return 4;
    const DWORD ranges[][2] = {
        {EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT},
        {EVENT_SYSTEM_MENUSTART, EVENT_SYSTEM_MENUPOPUPEND},
        {EVENT_OBJECT_FOCUS, EVENT_OBJECT_SELECTION},
        {EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE},
        {EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE},
        {listenerprotocol::kMarkEvent, listenerprotocol::kMarkEvent},
    };
    // Hooked for every process and sorted out in Heard: this platform delivers nothing to an out-of-context
    // hook that names the process.
    for (const auto& range : ranges)
        if (!::SetWinEventHook(range[0], range[1], nullptr, &Heard, 0, 0,
                               WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS))
            return 5;
    WNDCLASSW requests = {};
    requests.lpfnWndProc = &RequestProc;
    requests.hInstance = ::GetModuleHandleW(nullptr);
    requests.lpszClassName = L"AccessibleEventListenerRequests";
    if (!::RegisterClassW(&requests))
        return 6;
    // A window rather than the thread's queue: a cross-process call's wait dispatches what it finds,
    // and a thread message dispatched there would be lost.
    const HWND requestWindow = ::CreateWindowExW(0, requests.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                                 nullptr, requests.hInstance, nullptr);
    if (!requestWindow)
        return 7;
    const HANDLE reader = ::CreateThread(nullptr, 0, &ReadRequests, requestWindow, 0, nullptr);
    if (!reader)
        return 8;
    ::CloseHandle(reader);
    Write("ready");
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::OleUninitialize();
                return 0;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        while (!g_heard.empty()) {
            const Event event = g_heard.front();
            g_heard.pop_front();
            WriteEvent(event);
        }
        if (::MsgWaitForMultipleObjectsEx(1, &targetProcess, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
            WAIT_OBJECT_0)
            break;
    }
    ::OleUninitialize();
    return 0;
}
