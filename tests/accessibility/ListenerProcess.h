#pragma once
// A screen reader's ear in a process of its own (accessible_event_listener.exe): started on this
// process (or another one, a host program the test runs), it hears the focus, selection, state, name,
// description, alert and menu events out of context and fetches each event's object across the process
// boundary, as assistive technology does.
//
//   ListenerProcess listener(parent);            // started, hearing this process
//   ASSERT_TRUE(listener.Ready()) << listener.Problem();
//   PressKey(VK_TAB);
//   for (const HeardEvent& e : listener.Heard()) ...
//
// Listening to this process, the thread must pump messages while the listener asks (it does so inside
// every call here) and have COM initialised (ComApartment).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// An event's object as the listener read it; `result` is AccessibleObjectFromEvent's, and the rest is
// empty where it failed.
struct HeardEvent {
    std::string kind; // focus, selection, state, name, description, alert, menustart, menuend, popupstart,
                      // popupend; window for Read
    HWND window = nullptr;
    long object = 0;
    long child = 0;
    HRESULT result = E_FAIL;
    std::wstring name;
    long role = -1;
    long state = 0;
    std::wstring description;
    std::wstring shortcut;
    std::wstring action;
    RECT place = {};
    // The parents from the nearest up: "ROLE/NAME/SHORTCUT" each.
    std::vector<std::wstring> ancestors;
};

class ListenerProcess {
public:
    // Hears `target`'s events; `markWindow`: a window of that process, on which the marks are raised.
    explicit ListenerProcess(HWND markWindow, DWORD target = ::GetCurrentProcessId());
    ~ListenerProcess();
    ListenerProcess(const ListenerProcess&) = delete;
    ListenerProcess& operator=(const ListenerProcess&) = delete;

    bool Ready() const { return m_ready; }
    // Why the listener is not ready, or what went wrong since.
    const std::string& Problem() const { return m_problem; }

    // Raises a mark and pumps until the listener has written it: every event raised before, in order,
    // since the last call.
    std::vector<HeardEvent> Heard();
    // Marks until an event `wanted` takes is heard (or a watchdog ends the wait): every event heard, in
    // order. For another process's events, which may come after the mark raised when the test saw
    // their cause.
    std::vector<HeardEvent> HeardUntil(const std::function<bool(const HeardEvent&)>& wanted);

    // A window's client object as the listener reads it when asked (kind "window"), as a screen reader
    // reads an object no event named; the events heard meanwhile stay for Heard.
    HeardEvent Read(HWND window);

private:
    bool Handshake();
    bool ReadLines();
    void Take(const std::string& line);
    bool PumpUntilLine(const std::string& line, DWORD timeoutMs);

    HWND m_markWindow;
    PROCESS_INFORMATION m_process = {};
    HANDLE m_output = nullptr;
    HANDLE m_requests = nullptr;
    std::string m_pending;
    std::vector<HeardEvent> m_heard;
    std::string m_lastLine;
    bool m_sawLine = false;
    std::string m_awaited;
    long m_mark = 0;
    bool m_ready = false;
    std::string m_problem;
};

} // namespace testsupport
