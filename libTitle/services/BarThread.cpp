#include "libTitle/services/BarThread.h"

#include <utility>

namespace {

// The bar window's timer that brings the next wake-up once the thread's input has had its turn: the
// system makes timer messages only when no input, posted message or paint is waiting.
constexpr UINT_PTR kWakeAfterInputTimer = 0x4C54;

} // namespace

BarThread& BarThread::Instance()
{
    static BarThread instance;
    return instance;
}

BarThread::Caller BarThread::OfCaller() const
{
    const DWORD thread = m_thread.load();
    if (thread == 0)
        return Caller::NoBar;
    return thread == ::GetCurrentThreadId() ? Caller::BarThread : Caller::OtherThread;
}

bool BarThread::Claim()
{
    std::lock_guard<std::mutex> guard(m_lock);
    const DWORD self = ::GetCurrentThreadId();
    const DWORD thread = m_thread.load();
    if (thread != 0)
        return thread == self;
    m_thread.store(self);
    return true;
}

void BarThread::Release()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_thread.store(0);
    m_window = nullptr;
    m_windowGone = false;
    m_wakePending = false;
    FreeQueue();
}

void BarThread::SetWindow(HWND bar)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_window = bar;
    if (bar)
        return;
    m_windowGone = true;
    m_wakePending = false;
    FreeQueue();
}

void BarThread::WindowDestroyed(HWND bar)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!bar || bar != m_window)
        return;
    m_window = nullptr;
    m_windowGone = true;
    m_wakePending = false;
    FreeQueue();
}

void BarThread::FreeQueue()
{
    // Gives back every command and all but one of the queue's blocks, and allocates nothing: it also runs
    // when memory has run out.
    m_queue.clear();
    m_queuedBytes = 0;
}

size_t BarThread::Cost(const QueuedCommand& command)
{
    return kCommandCost + command.data.size();
}

BarThread::Queued BarThread::Queue(QueuedCommand&& command, bool wake)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_windowGone)
        return Queued::BarGone;
    QueuedCommand* waiting = nullptr;
    if (command.lastOnly) {
        for (auto it = m_queue.rbegin(); it != m_queue.rend() && !waiting; ++it) {
            if (it->lastOnly && IsCommand(it->record.command, command.record.command))
                waiting = &*it;
        }
    }
    const size_t replaced = waiting ? Cost(*waiting) : 0;
    const size_t cost = Cost(command);
    if (m_queuedBytes - replaced + cost > kMaxQueuedBytes)
        return Queued::NoRoom;
    if (waiting)
        *waiting = std::move(command);
    else
        m_queue.push_back(std::move(command));
    m_queuedBytes = m_queuedBytes - replaced + cost;
    // One wake-up at a time: the bar's thread takes a batch when it comes, and asks for the next one
    // itself. Posted under the lock, so that the window's destruction comes wholly before or after.
    if (wake && m_window && !m_wakePending) {
        m_wakePending = ::PostMessageW(m_window, WakeMessage(), 0, 0) != FALSE;
        // A failed post (the thread's message queue full) leaves the command waiting: the next command
        // tries again.
    }
    return Queued::Yes;
}

std::deque<QueuedCommand> BarThread::TakeBatch()
{
    std::deque<QueuedCommand> taken;
    std::lock_guard<std::mutex> guard(m_lock);
    while (!m_queue.empty() && taken.size() < kBatch) {
        const size_t cost = Cost(m_queue.front());
        // Without memory for the batch, what is not taken waits for the next wake-up.
        try {
            taken.push_back(std::move(m_queue.front()));
        } catch (...) {
            break;
        }
        m_queuedBytes -= cost;
        m_queue.pop_front();
    }
    return taken;
}

void BarThread::BatchDone()
{
    HWND window = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_queue.empty() || !m_window) {
            m_wakePending = false; // the next command posts the next wake-up
            return;
        }
        m_wakePending = true;
        window = m_window;
    }
    if (::SetTimer(window, kWakeAfterInputTimer, USER_TIMER_MINIMUM, &BarThread::WakeAfterInput))
        return;
    if (!::PostMessageW(window, WakeMessage(), 0, 0)) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_wakePending = false;
    }
}

void CALLBACK BarThread::WakeAfterInput(HWND window, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(window, timer);
    if (::PostMessageW(window, WakeMessage(), 0, 0))
        return;
    BarThread& self = Instance();
    std::lock_guard<std::mutex> guard(self.m_lock);
    self.m_wakePending = false;
}

void BarThread::RunQueued()
{
    if (OfCaller() != Caller::BarThread || m_held)
        return;
    // The next wake-up comes whatever failed (for want of memory).
    try {
        for (QueuedCommand& queued : TakeBatch()) {
            if (queued.hasData)
                queued.record.data = queued.data.data();
            try {
                queued.run(queued.record);
            } catch (...) {
            }
        }
    } catch (...) {
    }
    BatchDone();
}

UINT BarThread::WakeMessage()
{
    // Registered, so that no other sender's message number collides with it.
    static const UINT message = ::RegisterWindowMessageW(L"libTitle.RunQueuedCommands");
    return message;
}
