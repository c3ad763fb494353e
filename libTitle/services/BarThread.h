#pragma once
// The one thread the title bar lives on: the thread that creates it. Its windows, its state and every
// request the module sends to the host belong to that thread. A command that arrives on another thread
// (or on the bar's own thread while the bar is being made) is kept here, with copies of whatever it
// pointed to for the call only, and carried out on the bar's thread: when it next pumps messages (a
// private message to the bar's window wakes it), or at the end of the create.
#include <windows.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

#include "libTitle/module/ModuleCommand.h"

// A command kept to be carried out later: the record with its own copy of the data it points to.
struct QueuedCommand {
    ModuleCommand record = {};
    void (*run)(ModuleCommand& record) = nullptr;
    std::vector<unsigned char> data; // the copy `record.data` points to once it runs; empty: none
    bool hasData = false;
};

class BarThread {
public:
    static BarThread& Instance();

    enum class Caller { NoBar, BarThread, OtherThread };
    // Where the calling thread stands: no bar is made or being made, it is the bar's thread, or another.
    Caller OfCaller() const;

    // The calling thread becomes the bar's when no thread is yet; false when another thread is. Taken
    // under the same lock as IfNoBar, so what runs there happens wholly before or wholly after.
    bool Claim();
    // The create failed and made no bar: the next create may claim again.
    void Release();
    // Runs `action` under the lock if no thread has claimed the bar; false otherwise.
    template <class Action>
    bool IfNoBar(Action action)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_thread.load() != 0)
            return false;
        action();
        return true;
    }

    // The bar's window, to which wake-ups go; until it is set, queued commands wait for the create's end.
    void SetWindow(HWND bar);
    // Keeps `command`; false when too many are waiting already (the command is dropped). Wakes the bar's
    // thread when `wake` and the bar's window exists.
    bool Queue(QueuedCommand&& command, bool wake);
    // Everything kept so far, oldest first, on the bar's thread. What comes meanwhile waits for the next
    // wake-up: a sender faster than the bar's thread cannot keep it from its own messages.
    std::deque<QueuedCommand> TakeAll();
    // Carries out what is kept, oldest first: on the bar's thread only, and not while the bar is being
    // made (the create's end carries them out). The bar's window calls it when woken, the create at its end.
    void RunQueued();

    // Holds the queue for the whole create: commands from inside its requests act on the finished bar.
    class Hold {
    public:
        Hold() { Instance().m_held = true; }
        ~Hold() { Instance().m_held = false; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

    // The private message that wakes the bar's thread to carry out what is queued.
    static UINT WakeMessage();

private:
    BarThread() = default;

    static constexpr size_t kMaxQueued = 65536;

    std::mutex m_lock;
    std::atomic<DWORD> m_thread{0};
    bool m_held = false; // read and written on the bar's thread only
    HWND m_window = nullptr;
    bool m_wakePending = false;
    std::deque<QueuedCommand> m_queue;
};
