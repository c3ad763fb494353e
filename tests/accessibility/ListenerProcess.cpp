/*
 * Starts the listener executable as a child process and turns the tab-separated lines it writes
 * into HeardEvent records. ReadLines drains the output pipe, cuts the text at newlines and hands
 * each line to Take, which either flags the awaited line or queues an event in m_heard. Waiting is
 * done by pumping messages, since the listener may be calling into this thread meanwhile. Heard
 * raises a numbered mark and waits for its line, so the events raised before it are queued by
 * then. Heard and Read return empty results until the constructor has set m_ready.
 */
#include "tests/accessibility/ListenerProcess.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/accessibility/listener/ListenerProtocol.h"
#include "tests/support/MessagePump.h"

namespace testsupport {

namespace {

// A watchdog only, so that a listener that died or hangs fails the test instead of stopping it.
constexpr DWORD kAnswerTimeoutMs = 10000;
constexpr DWORD kHandshakeStepMs = 100;

std::wstring ListenerPath()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring out(path, length);
    const size_t slash = out.find_last_of(L"\\/");
    // Keeps the separator, so the listener is looked for beside this executable; with no separator
    // the bare file name is left.
    return out.substr(0, slash == std::wstring::npos ? 0 : slash + 1) + L"accessible_event_listener.exe";
}

std::vector<std::string> Fields(const std::string& line)
{
    // Starts with one empty field, so f[0] exists even for an empty line. Tabs split and escapes
    // are undone in the same pass: an escaped tab stays inside its field, and a lone backslash at
    // the end is kept as it is.
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    // The length is passed explicitly, so the size counts no terminator and fits the string
    // exactly. A length of zero would be an error to this call, hence the early return.
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], size);
    return out;
}

long Long(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }
// Unsigned, because long has 32 bits here: 80004005 would be clamped to 7fffffff by strtol.
unsigned long Hex(const std::string& text) { return std::strtoul(text.c_str(), nullptr, 16); }

} // namespace

ListenerProcess::ListenerProcess(HWND markWindow, DWORD target) : m_markWindow(markWindow)
{
    // Both pipes are created inheritable for the child's ends; this process's own ends then have
    // the flag removed, so that the child holds no copies of them.
    SECURITY_ATTRIBUTES inherited = {sizeof(inherited), nullptr, TRUE};
    HANDLE write = nullptr;
    HANDLE read = nullptr;
    if (!::CreatePipe(&m_output, &write, &inherited, 0) || !::CreatePipe(&read, &m_requests, &inherited, 0)) {
        m_problem = "no pipe";
        return;
    }
    ::SetHandleInformation(m_output, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(m_requests, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = read;
    startup.hStdOutput = write;
    startup.hStdError = write;
    std::wstring command = L"\"" + ListenerPath() + L"\" " + std::to_wstring(target);
    // The command is a writable buffer because CreateProcessW may modify it. The child's pipe ends
    // are closed here right afterwards: while this process held the write end, PeekNamedPipe would
    // not fail when the listener exits.
    const BOOL started = ::CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                          &startup, &m_process);
    ::CloseHandle(write);
    ::CloseHandle(read);
    if (!started) {
        m_problem = "the listener did not start: error " + std::to_string(::GetLastError());
        m_process = PROCESS_INFORMATION{};
        return;
    }
    // Waits for "ready" first, since a mark raised before the hooks exist is heard by nobody.
    m_ready = PumpUntilLine("ready", kAnswerTimeoutMs) && Handshake();
    if (!m_ready && m_problem.empty()) {
        // A listener still running reports 259 (STILL_ACTIVE), which here means a timeout, not an
        // exit.
        DWORD code = 0;
        ::GetExitCodeProcess(m_process.hProcess, &code);
        m_problem = "the listener never got ready (exit code " + std::to_string(code) + ")";
    }
}

ListenerProcess::~ListenerProcess()
{
    if (m_process.hProcess) {
        ::PostThreadMessageW(m_process.dwThreadId, WM_QUIT, 0, 0);
        // It may be inside a call to this thread: keep answering until it is gone.
        MessagePump::PumpUntil([this] { return ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0; },
                               kAnswerTimeoutMs);
        // The wait above may have ended by its timeout, so the process is checked again before it
        // is killed.
        if (::WaitForSingleObject(m_process.hProcess, 0) != WAIT_OBJECT_0)
            ::TerminateProcess(m_process.hProcess, 1);
        ::CloseHandle(m_process.hThread);
        ::CloseHandle(m_process.hProcess);
    }
    if (m_output)
        ::CloseHandle(m_output);
    if (m_requests)
        ::CloseHandle(m_requests);
}

// The hooks are in place when the listener says so, but this thread learns of them only later (the
// platform keeps a copy of which hooks exist per thread and renews it at times of its own): until then
// its events go nowhere. Marks are raised until one comes back.
bool ListenerProcess::Handshake()
{
    const DWORD start = ::GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32
    // ms.
    while (::GetTickCount() - start < kAnswerTimeoutMs) {
        // Each try has a new number, so a late line for an earlier mark does not match; Take drops
        // it as no event.
        ++m_mark;
        ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0);
        MessagePump::PumpPending();
        ::NotifyWinEvent(listenerprotocol::kMarkEvent, m_markWindow, OBJID_CLIENT, m_mark);
        if (PumpUntilLine("mark\t" + std::to_string(m_mark), kHandshakeStepMs)) {
            // Events from the startup phase are dropped, so the first Heard starts clean.
            m_heard.clear();
            return true;
        }
    }
    m_problem = "the listener hears nothing of this process";
    return false;
}

std::vector<HeardEvent> ListenerProcess::Heard()
{
    if (!m_ready)
        return {};
    ++m_mark;
    ::NotifyWinEvent(listenerprotocol::kMarkEvent, m_markWindow, OBJID_CLIENT, m_mark);
    // After a timeout the events that did arrive are still returned, with the problem recorded.
    if (!PumpUntilLine("mark\t" + std::to_string(m_mark), kAnswerTimeoutMs))
        m_problem = "mark " + std::to_string(m_mark) + " never came back";
    std::vector<HeardEvent> heard;
    heard.swap(m_heard);
    return heard;
}

HeardEvent ListenerProcess::Read(HWND window)
{
    HeardEvent read;
    if (!m_ready)
        return read;
    char line[32];
    std::snprintf(line, sizeof(line), "%llx\n", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(window)));
    DWORD written = 0;
    if (!::WriteFile(m_requests, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr)) {
        m_problem = "the listener takes no requests";
        return read;
    }
    // Take queues answers in m_heard among the ordinary events, so the answer is recognised by its
    // kind and window.
    const auto answered = [this, window] {
        for (const HeardEvent& e : m_heard)
            if (e.kind == "window" && e.window == window)
                return true;
        return false;
    };
    // The pump also stops when the listener is gone, so answered() is checked again to tell the
    // two apart.
    if (!MessagePump::PumpUntil([&] { return !ReadLines() || answered(); }, kAnswerTimeoutMs) || !answered()) {
        m_problem = "no answer for a window";
        return read;
    }
    for (auto it = m_heard.begin(); it != m_heard.end(); ++it)
        if (it->kind == "window" && it->window == window) {
            read = *it;
            // Only the answer is taken out, or the next Heard would return it as an event.
            m_heard.erase(it);
            break;
        }
    return read;
}

std::vector<HeardEvent> ListenerProcess::HeardUntil(const std::function<bool(const HeardEvent&)>& wanted)
{
    std::vector<HeardEvent> heard;
    const DWORD start = ::GetTickCount();
    while (m_ready && ::GetTickCount() - start < kAnswerTimeoutMs) {
        const std::vector<HeardEvent> more = Heard();
        heard.insert(heard.end(), more.begin(), more.end());
        // The whole batch is already in `heard`, so events that came after the wanted one are
        // returned too.
        for (const HeardEvent& e : more)
            if (wanted(e))
                return heard;
        MessagePump::PumpFor(kHandshakeStepMs);
    }
    m_problem = "the event waited for never came";
    return heard;
}

bool ListenerProcess::PumpUntilLine(const std::string& line, DWORD timeoutMs)
{
    // Set before pumping, because Take compares each line with it while ReadLines runs.
    m_awaited = line;
    m_sawLine = false;
    MessagePump::PumpUntil([this] { return !ReadLines() || m_sawLine; }, timeoutMs);
    return m_sawLine;
}

// Takes what the listener wrote so far; false once it is gone.
bool ListenerProcess::ReadLines()
{
    for (;;) {
        DWORD available = 0;
        // Peeking first keeps ReadFile from blocking, which would stop this thread from answering
        // the listener's calls.
        if (!::PeekNamedPipe(m_output, nullptr, 0, nullptr, &available, nullptr)) {
            m_problem = "the listener is gone";
            return false;
        }
        if (available == 0)
            return true;
        std::string chunk(available, '\0');
        DWORD read = 0;
        if (!::ReadFile(m_output, &chunk[0], available, &read, nullptr))
            return false;
        // A chunk may end in the middle of a line; the rest waits in m_pending until its newline
        // arrives.
        m_pending.append(chunk, 0, read);
        for (size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
            const std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            Take(line);
        }
    }
}

void ListenerProcess::Take(const std::string& line)
{
    if (line == m_awaited) {
        m_sawLine = true;
        return;
    }
    const std::vector<std::string> f = Fields(line);
    if (f[0] != "event" || f.size() < 6)
        return;
    HeardEvent e;
    e.kind = f[1];
    e.window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::strtoull(f[2].c_str(), nullptr, 16)));
    e.object = Long(f[3]);
    e.child = Long(f[4]);
    e.result = static_cast<HRESULT>(Hex(f[5]));
    // Six fields carry the event and its result; the object's details are read only when all 17
    // (f[0] to f[16]) are there, otherwise the defaults stay.
    if (f.size() >= 17) {
        e.name = Wide(f[6]);
        e.role = Long(f[7]);
        e.state = static_cast<long>(Hex(f[8]));
        e.description = Wide(f[9]);
        e.shortcut = Wide(f[10]);
        e.action = Wide(f[11]);
        // The line carries left, top, width and height: 10, 20, 100, 30 becomes the RECT 10, 20,
        // 110, 50.
        e.place = RECT{Long(f[12]), Long(f[13]), Long(f[12]) + Long(f[14]), Long(f[13]) + Long(f[15])};
        const std::wstring ancestors = Wide(f[16]);
        // For "A > B" the separator is found at 1, "A" is stored and start moves to 4; then "B" is
        // stored and start becomes 5, the size, which ends the loop.
        for (size_t start = 0; start < ancestors.size();) {
            const size_t end = ancestors.find(L" > ", start);
            e.ancestors.push_back(ancestors.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
            start = end == std::wstring::npos ? ancestors.size() : end + 3;
        }
    }
    m_heard.push_back(e);
}

} // namespace testsupport
