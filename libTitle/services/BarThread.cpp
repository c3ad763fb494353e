#include "libTitle/services/BarThread.h"

#include <utility>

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
    m_wakePending = false;
    m_queue.clear();
}

void BarThread::SetWindow(HWND bar)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_window = bar;
}

bool BarThread::Queue(QueuedCommand&& command, bool wake)
{
    HWND post = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_queue.size() >= kMaxQueued)
            return false;
        m_queue.push_back(std::move(command));
        // One wake-up at a time: the bar's thread takes everything queued when it comes.
        if (wake && m_window && !m_wakePending) {
            m_wakePending = true;
            post = m_window;
        }
    }
    if (post && !::PostMessageW(post, WakeMessage(), 0, 0)) {
        // The window is gone (or its queue full): a later command tries again.
        std::lock_guard<std::mutex> guard(m_lock);
        m_wakePending = false;
    }
    return true;
}

std::deque<QueuedCommand> BarThread::TakeAll()
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::deque<QueuedCommand> taken;
    taken.swap(m_queue);
    m_wakePending = false;
    return taken;
}

void BarThread::RunQueued()
{
    if (OfCaller() != Caller::BarThread || m_held)
        return;
    for (QueuedCommand& queued : TakeAll()) {
        if (queued.hasData)
            queued.record.data = queued.data.data();
        queued.run(queued.record);
    }
}

UINT BarThread::WakeMessage()
{
    // Registered, so that no other sender's message number collides with it.
    static const UINT message = ::RegisterWindowMessageW(L"libTitle.RunQueuedCommands");
    return message;
}
