#pragma once
// The one thread the title bar lives on: the thread that creates it. Its windows, its state and every
// request the module sends to the host belong to that thread. A command that arrives on another thread
// (or on the bar's own thread while the bar is being made) is kept here, with copies of whatever it
// pointed to for the call only, and carried out on the bar's thread: when it next pumps messages (a
// private message to the bar's window wakes it), or at the end of the create.
//
// The queue never piles up: a command of which only the last one matters replaces the one of its name
// still waiting, the queue holds at most kMaxQueuedBytes, and one wake-up carries out at most a batch;
// the rest follows once the thread's input and paints have had their turn. Once the bar's window is gone
// the queue is emptied and nothing more is kept.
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
    // Only the last one sent matters: it replaces the waiting one of the same command.
    bool lastOnly = false;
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
    // Null (no window was made) is a bar that is gone.
    void SetWindow(HWND bar);
    // `bar` is being destroyed: if it is the bar's window, what waits is freed and later commands are
    // refused.
    void WindowDestroyed(HWND bar);

    enum class Queued { Yes, NoRoom, BarGone };
    // Keeps `command` (in place of a waiting one of its name, for a last-only command). NoRoom when the
    // queue holds too much already, BarGone once the bar's window is gone: then nothing is kept. Wakes the
    // bar's thread when `wake` and the bar's window exists.
    Queued Queue(QueuedCommand&& command, bool wake);
    // Carries out a batch of what is kept, oldest first: on the bar's thread only, and not while the bar
    // is being made (the create's end carries them out). The bar's window calls it when woken, the create
    // at its end. A command that fails keeps none of the others from being carried out.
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

    // What the queue may hold: each waiting command counts kCommandCost and the bytes it copied.
    static constexpr size_t kMaxQueuedBytes = 1u << 20;
    static constexpr size_t kCommandCost = 256;
    // Commands carried out for one wake-up.
    static constexpr size_t kBatch = 64;

private:
    BarThread() = default;
    // The oldest waiting commands, at most a batch, on the bar's thread. What is left, or comes meanwhile,
    // waits for BatchDone's next wake-up: a sender faster than the bar's thread cannot keep it from its own
    // input and paints.
    std::deque<QueuedCommand> TakeBatch();
    // After a batch: the next wake-up, behind the thread's input, when more waits.
    void BatchDone();
    static size_t Cost(const QueuedCommand& command);
    static void CALLBACK WakeAfterInput(HWND window, UINT message, UINT_PTR timer, DWORD time);
    // Empties the queue and gives its memory back; under the lock.
    void FreeQueue();

    std::mutex m_lock;
    std::atomic<DWORD> m_thread{0};
    bool m_held = false; // read and written on the bar's thread only
    HWND m_window = nullptr;
    bool m_windowGone = false;
    // A wake-up is on its way (posted, or its timer set): it takes what is queued.
    bool m_wakePending = false;
    size_t m_queuedBytes = 0;
    std::deque<QueuedCommand> m_queue;
};
