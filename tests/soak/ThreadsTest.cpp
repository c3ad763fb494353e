// Commands from a thread other than the bar's, through the DLL boundary: carried out on the bar's
// thread when it pumps, the call returning at once; every request to the host stays on the bar's thread.
#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/module/ModuleCommand.h"
#include "libTitle/module/TitlebarParams.h"
#include "libTitle/rightwindow/DhTitlebarRightWindow.h"
#include "libTitle/titlebar/DhTitlebarDelegate.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/SoakFixture.h"
#include "tests/support/CoutCapture.h"

namespace {

using testsupport::MessagePump;

constexpr DWORD kStressMs = 30000;
// How long a blocked UI thread waits for a worker before it gives up and pumps (a hang, not a delay).
constexpr DWORD kWorkerGiveUpMs = 10000;

// Runs `body` on a thread of its own; joined (pumping, so that a worker waiting for this thread can
// finish) when it goes.
class Worker {
public:
    explicit Worker(std::function<void()> body) : m_body(std::move(body))
    {
        m_thread = ::CreateThread(nullptr, 0, &Worker::Run, this, 0, nullptr);
    }
    ~Worker() { Join(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Whether the worker ended within `ms` while this thread pumped nothing.
    bool EndsWithoutPumping(DWORD ms) { return ::WaitForSingleObject(m_thread, ms) == WAIT_OBJECT_0; }
    void Join()
    {
        if (!m_thread)
            return;
        while (::MsgWaitForMultipleObjects(1, &m_thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
            MessagePump::PumpPending();
        ::CloseHandle(m_thread);
        m_thread = nullptr;
    }

private:
    static DWORD WINAPI Run(void* self)
    {
        static_cast<Worker*>(self)->m_body();
        return 0;
    }

    std::function<void()> m_body;
    HANDLE m_thread = nullptr;
};

// One record for each command the table sends to the module, with the data it points to living on
// the sending thread's stack and reused at once after the call.
class CommandSender {
public:
    explicit CommandSender(HWND parent) : m_parent(parent) {}

    void SendAll(RecordingHost& host, int round)
    {
        for (const ModuleCommandInfo& info : kModuleCommands) {
            if (!(info.direction & kToModule))
                continue;
            int32_t width = 600 + (round * 53) % 700;
            std::wstring title = L"Worker title " + std::to_wstring(round);
            TitlebarParams params;
            params.rect = RECT{0, 0, 800, 40};
            params.title = L"A second bar";
            ModuleCommand record = {};
            record.command = info.name;
            if (IsCommand(info.name, LIBTITLE_COMMAND_CHANGE_SIZE)) {
                record.data = &width;
            } else if (IsCommand(info.name, LIBTITLE_COMMAND_CREATE_TITLEBAR)) {
                record.hwnd = m_parent;
                record.data = &params;
            } else if (IsCommand(info.name, LIBTITLE_COMMAND_SET_TITLE)) {
                record.data = const_cast<wchar_t*>(title.c_str());
            } else if (IsCommand(info.name, LIBTITLE_COMMAND_SET_OPTIONS) ||
                       IsCommand(info.name, LIBTITLE_COMMAND_SET_ACTIVE)) {
                record.arg = round & 1;
            }
            host.SendToModule(record);
            // The sender reuses its memory the moment the call returns.
            width = -12345;
            title.assign(title.size(), L'#');
            if (IsCommand(info.name, LIBTITLE_COMMAND_CREATE_TITLEBAR) && record.hwnd != m_parent)
                ++secondBars;
        }
    }

    std::atomic<int> secondBars{0};

private:
    HWND m_parent;
};

class ThreadsTest : public SoakFixture {
protected:
    void SetUp() override
    {
        SoakFixture::SetUp();
        AddStripImages();
        ASSERT_NO_FATAL_FAILURE(MakeShownBar(bar, strip));
        MessagePump::PumpPending();
        myDevice = ChildWithId(bar, ID_TAB_MY_DEVICE);
        gearloft = ChildWithId(bar, ID_TAB_GEARLOFT);
        ASSERT_TRUE(myDevice);
        ASSERT_TRUE(gearloft);
        uiThread = ::GetCurrentThreadId();
    }

    // Whether a tab shows pressed: its middle in the selected background.
    bool ShowsPressed(HWND tab)
    {
        ::RedrawWindow(tab, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const testsupport::WindowCapture shot = Capture(tab);
        // Beside the label, inside the outline.
        const SIZE size = ClientSize(tab);
        return shot.Pixel(4, size.cy / 2) ==
               BASUserDefaults::GetUserDefaults("url")->GetRGB("color:title:category:select:background");
    }

    // A command's answer, from whichever thread calls this.
    int64_t SendTitle(const std::wstring& text)
    {
        ModuleCommand record = {};
        record.command = LIBTITLE_COMMAND_SET_TITLE;
        record.data = const_cast<wchar_t*>(text.c_str());
        host.SendToModule(record);
        return record.value;
    }
    int64_t SendSize(int32_t width)
    {
        ModuleCommand record = {};
        record.command = LIBTITLE_COMMAND_CHANGE_SIZE;
        record.data = &width;
        host.SendToModule(record);
        return record.value;
    }
    int64_t SendActive(bool active)
    {
        ModuleCommand record = {};
        record.command = LIBTITLE_COMMAND_SET_ACTIVE;
        record.arg = active ? 1 : 0;
        host.SendToModule(record);
        return record.value;
    }

    // The title as the bar keeps it: its window text, which follows every title carried out. Read from
    // any thread without a message to the bar's.
    std::wstring BarTitle() const
    {
        std::wstring text(LIBTITLE_MAX_TITLE_LENGTH + 1, L'\0');
        text.resize(::InternalGetWindowText(bar, &text[0], static_cast<int>(text.size())));
        return text;
    }

    // Pumps until the bar shows `title` at `width`: the last word of a storm, carried out.
    bool PumpUntilTheBarShows(const std::wstring& title, int width)
    {
        return MessagePump::PumpUntil([&] { return BarTitle() == title && ClientSize(bar).cx == width; },
                                      kWorkerGiveUpMs);
    }

    void ExpectEveryRequestOnTheUiThread()
    {
        int elsewhere = 0;
        for (const ReceivedRecord& record : host.Received())
            elsewhere += record.thread != uiThread ? 1 : 0;
        EXPECT_EQ(0, elsewhere) << "requests sent to the host from another thread";
    }

    HWND bar = nullptr;
    HWND strip = nullptr;
    HWND myDevice = nullptr;
    HWND gearloft = nullptr;
    DWORD uiThread = 0;
};

// A worker sends every command in a loop while this thread clicks the tabs, resizes and opens the menu:
// nothing races, every request reaches the host from this thread, and exactly one tab is selected at
// the end, the one the host was last told of.
TEST_F(ThreadsTest, WorkerSendingEveryCommandWhileTheUiWorksLeavesOneTabSelected)
{
    CoutCapture cout;
    const HWND setting = ChildWithId(strip, ID_BTN_SETTING);
    ASSERT_TRUE(setting);
    host.ClearReceived();
    CommandSender sender(parent);
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    int uiRounds = 0;
    {
        Worker worker([&] {
            for (int round = 0; !stop; ++round) {
                sender.SendAll(host, round);
                ++rounds;
                ::Sleep(20); // a host's device events, not a flood
            }
        });
        const ULONGLONG start = ::GetTickCount64();
        for (int i = 0; ::GetTickCount64() - start < kStressMs; ++i, ++uiRounds) {
            Click(i % 2 == 0 ? gearloft : myDevice);
            host.ChangeSize(700 + (i * 97) % 600);
            if (i % 25 == 0) {
                MenuDriver driver(strip, MenuDriver::Dismiss());
                Click(setting); // returns when the menu has closed
                EXPECT_FALSE(driver.TimedOut());
            }
            MessagePump::PumpPending();
        }
        stop = true;
    }
    const ULONGLONG drainStart = ::GetTickCount64();
    MessagePump::PumpPending();
    std::printf("%d rounds; %d UI rounds; the rest carried out in %u ms\n", rounds.load(), uiRounds,
                static_cast<unsigned>(::GetTickCount64() - drainStart));
    EXPECT_GT(rounds, 100);
    EXPECT_EQ(0, sender.secondBars);

    const bool myDevicePressed = ShowsPressed(myDevice);
    const bool gearloftPressed = ShowsPressed(gearloft);
    EXPECT_NE(myDevicePressed, gearloftPressed) << "exactly one tab selected";
    const std::vector<ReceivedRecord> changes = host.RecordsOf(LIBTITLE_COMMAND_CHANGE_TYPE);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().Record().value, gearloftPressed ? 1 : 0) << "the host was told the selected tab";
    ExpectEveryRequestOnTheUiThread();
    ExpectBarAnswers(bar, strip);
}

// A worker's resize while this thread waits for it without pumping: the worker's call returns at once,
// and the bar is resized when this thread pumps.
TEST_F(ThreadsTest, WorkerResizeWhileTheUiThreadIsBlockedReturnsAtOnce)
{
    const int before = ClientSize(bar).cx;
    const int stripFromTheEnd = before - RectInParent(strip).right;
    Worker worker([this] { host.ChangeSize(700); });
    EXPECT_TRUE(worker.EndsWithoutPumping(kWorkerGiveUpMs)) << "the worker waited for the blocked UI thread";
    EXPECT_EQ(before, ClientSize(bar).cx) << "carried out on the bar's thread, not the worker's";
    MessagePump::PumpPending();
    EXPECT_EQ(700, ClientSize(bar).cx);
    EXPECT_EQ(700 - stripFromTheEnd, RectInParent(strip).right);
}

// What each command answers when it comes from another thread, and that it is carried out on the bar's
// thread with the data as it was during the call.
TEST_F(ThreadsTest, CommandsFromAnotherThreadAnswerAtOnceAndAreCarriedOutOnTheBarsThread)
{
    CoutCapture cout;
    Click(gearloft);
    ASSERT_TRUE(ShowsPressed(gearloft));
    host.ClearReceived();
    ModuleCommand options = {};
    ModuleCommand title = {};
    ModuleCommand create = {};
    ModuleCommand focus = {};
    ModuleCommand dpiChange = {};
    ModuleCommand active = {};
    const HWND focusBefore = ::GetFocus();
    {
        Worker worker([&] {
            options.command = LIBTITLE_COMMAND_SET_OPTIONS;
            options.arg = 1;
            host.SendToModule(options);
            std::wstring text = L"From a worker";
            title.command = LIBTITLE_COMMAND_SET_TITLE;
            title.data = const_cast<wchar_t*>(text.c_str());
            host.SendToModule(title);
            text.assign(text.size(), L'#');
            TitlebarParams params;
            params.rect = RECT{0, 0, 500, 40};
            create.command = LIBTITLE_COMMAND_CREATE_TITLEBAR;
            create.hwnd = parent;
            create.data = &params;
            host.SendToModule(create);
            create.data = nullptr;
            focus = host.SendToModule(LIBTITLE_COMMAND_FOCUS);
            dpiChange = host.SendToModule(LIBTITLE_COMMAND_DPI_CHANGED);
            active.command = LIBTITLE_COMMAND_SET_ACTIVE;
            active.arg = 1;
            host.SendToModule(active);
            host.SendToModule(LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE);
        });
        EXPECT_TRUE(worker.EndsWithoutPumping(kWorkerGiveUpMs));
    }
    // The plain C bit is no option for a host with an image table.
    EXPECT_EQ(LIBTITLE_OPTION_IMAGES_BY_RESOLUTION | LIBTITLE_OPTION_WINDOW_MENU | LIBTITLE_OPTION_CAPTION_HIT_TEST |
                  LIBTITLE_OPTION_CLIP_CHILDREN,
              options.value)
        << "answered on the worker's thread";
    EXPECT_EQ(1, title.value) << "queued, and said so";
    EXPECT_EQ(static_cast<HWND>(parent), create.hwnd) << "no second bar";
    EXPECT_EQ(LIBTITLE_VALUE_OTHER_THREAD, focus.value) << "the focus is the bar's thread's: refused";
    EXPECT_EQ(LIBTITLE_VALUE_OTHER_THREAD, dpiChange.value) << "its answer frees the host's fonts: refused";
    EXPECT_EQ(1, active.value) << "queued, and said so";
    EXPECT_TRUE(host.Received().empty()) << "nothing carried out before the bar's thread pumps";

    MessagePump::PumpPending();
    EXPECT_TRUE(ShowsPressed(myDevice));
    EXPECT_FALSE(ShowsPressed(gearloft));
    EXPECT_EQ(1, host.Count(LIBTITLE_COMMAND_CHANGE_TYPE));
    EXPECT_EQ(focusBefore, ::GetFocus()) << "a refused command does nothing";
    EXPECT_EQ(0, host.Count(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT)) << "the refused DPI change asked nothing";
    ExpectEveryRequestOnTheUiThread();
    ExpectBarAnswers(bar, strip);
}

} // namespace

namespace {

size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                sizeof(counters)))
        return 0;
    // Wine may leave PrivateUsage at 0; the commit charge stands in for it.
    return counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
}

// What the queue may hold, as the guide documents it: 1 MiB, each command counting 256 bytes and its copy.
constexpr int kCommandsWithoutDataThatFit = (1 << 20) / 256;

} // namespace

// A worker storms titles, sizes and activations in bursts while this thread pumps, each burst carried out
// before the next (so the queue runs dry in between), then sends its last title and size: those are what
// the bar shows once the worker is done. Every wake-up of the bar's thread is followed by the next one.
TEST_F(ThreadsTest, AWorkersLastTitleAndSizeAreCarriedOutAfterAStorm)
{
    constexpr int kBursts = 5;
    constexpr int kRounds = 2000;
    std::atomic<int> refused{0};
    std::atomic<int> burstsCarriedOut{0};
    {
        Worker worker([&] {
            for (int burst = 0; burst < kBursts; ++burst) {
                std::wstring last;
                for (int i = 0; i < kRounds; ++i) {
                    SendSize(600 + i % 400);
                    refused += SendActive(i % 2 == 0) != 1 ? 1 : 0;
                    last = L"Storm " + std::to_wstring(burst) + L" " + std::to_wstring(i);
                    refused += SendTitle(last) != 1 ? 1 : 0;
                }
                // Read without a message to the bar's thread, which is pumping for this worker. The title
                // is the burst's last command; a pause after it lets the queue run dry.
                const ULONGLONG start = ::GetTickCount64();
                while (BarTitle() != last && ::GetTickCount64() - start < kWorkerGiveUpMs)
                    ::Sleep(1);
                if (BarTitle() != last)
                    return;
                ++burstsCarriedOut;
                ::Sleep(50);
            }
            refused += SendTitle(L"FINAL") != 1 ? 1 : 0;
            SendSize(777);
            refused += SendActive(true) != 1 ? 1 : 0;
        });
        // Joining pumps: the storm meets a bar's thread that carries out what it is woken for.
    }
    EXPECT_EQ(0, refused);
    EXPECT_EQ(kBursts, burstsCarriedOut);
    EXPECT_TRUE(PumpUntilTheBarShows(L"FINAL", 777)) << "shows \"" << testing::PrintToString(BarTitle())
                                                     << "\" at " << ClientSize(bar).cx;
    ExpectEveryRequestOnTheUiThread();
    ExpectBarAnswers(bar, strip);
}

// While the bar's thread waits without pumping, a worker sends 70,000 titles and then a size: each one is
// taken (a newer title replaces the waiting one), and the bar shows the last title at the last size.
TEST_F(ThreadsTest, WhileTheBarsThreadWaitsTheNewestTitleReplacesTheWaitingOne)
{
    constexpr int kTitles = 70000;
    std::atomic<int> taken{0};
    std::atomic<int64_t> sizeAnswer{-99};
    const size_t before = PrivateBytes();
    size_t during = 0;
    {
        Worker worker([&] {
            const std::wstring filler(2000, L'x');
            for (int i = 0; i < kTitles - 1; ++i)
                taken += SendTitle(std::to_wstring(i) + filler) == 1 ? 1 : 0;
            taken += SendTitle(L"FINAL") == 1 ? 1 : 0;
            sizeAnswer = SendSize(777);
        });
        EXPECT_TRUE(worker.EndsWithoutPumping(60000)) << "the worker waited for the blocked bar's thread";
        during = PrivateBytes();
    }
    std::printf("private bytes %zu before, %zu with the worker done and nothing carried out\n", before, during);
    EXPECT_EQ(kTitles, taken);
    EXPECT_EQ(0, sizeAnswer) << "a size that was kept is not answered";
    // 70,000 titles of 4 KB kept would be 280 MB.
    EXPECT_LT(during, before + (32u << 20)) << "the queue held on to the titles it replaced";
    EXPECT_TRUE(PumpUntilTheBarShows(L"FINAL", 777)) << testing::PrintToString(BarTitle());
}

// With the bar's thread waiting, commands that each count (selecting "My Device" again and again) fill the
// queue to its documented size; from then on a command that needs room is answered
// LIBTITLE_VALUE_FAILED, also one without an answer, until the bar's thread has carried out what waits.
TEST_F(ThreadsTest, AFullQueueRefusesWithTheFailureAnswerUntilItIsCarriedOut)
{
    int accepted = -1;
    int64_t title = 0, size = 0, again = 0;
    {
        Worker worker([&] {
            for (int i = 0; i < 10 * kCommandsWithoutDataThatFit && accepted < 0; ++i) {
                if (host.SendToModule(LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE).value == LIBTITLE_VALUE_FAILED)
                    accepted = i;
            }
            title = SendTitle(L"No room");
            size = SendSize(640);
            again = host.SendToModule(LIBTITLE_COMMAND_CHECK_FOR_UPDATE).value;
        });
        EXPECT_TRUE(worker.EndsWithoutPumping(kWorkerGiveUpMs));
    }
    EXPECT_GT(accepted, kCommandsWithoutDataThatFit / 2);
    EXPECT_LE(accepted, kCommandsWithoutDataThatFit);
    EXPECT_EQ(LIBTITLE_VALUE_FAILED, title);
    EXPECT_EQ(LIBTITLE_VALUE_FAILED, size) << "a size that found no room says so";
    EXPECT_EQ(LIBTITLE_VALUE_FAILED, again);

    // The bar's thread carries out what waits, batch by batch; then there is room again.
    const int width = ClientSize(bar).cx;
    int64_t later = 0;
    EXPECT_TRUE(MessagePump::PumpUntil(
        [&] {
            Worker worker([&] { later = SendTitle(L"Room again"); });
            worker.Join();
            return later == 1;
        },
        kWorkerGiveUpMs));
    EXPECT_TRUE(PumpUntilTheBarShows(L"Room again", width));
    ExpectEveryRequestOnTheUiThread();
}

// Once the bar's window is destroyed, titles and activations answer 0, from its thread and from others,
// and nothing is kept for it: 20,000 titles of 8 KB leave the process's memory as it was.
TEST_F(ThreadsTest, CommandsForABarWhoseWindowIsGoneAnswerZeroAndKeepNothing)
{
    // Some waiting when the window goes: freed with it.
    {
        Worker worker([&] {
            for (int i = 0; i < 1000; ++i)
                host.SendToModule(LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE);
            SendTitle(L"Waiting");
        });
        EXPECT_TRUE(worker.EndsWithoutPumping(kWorkerGiveUpMs));
    }
    ::DestroyWindow(parent);
    ASSERT_FALSE(::IsWindow(bar));
    EXPECT_EQ(0, SendTitle(L"Gone"));
    EXPECT_EQ(0, SendActive(false));
    EXPECT_EQ(0, SendActive(true));

    constexpr int kTitles = 20000;
    const std::wstring text(LIBTITLE_MAX_TITLE_LENGTH, L'g');
    std::atomic<int> zero{0};
    std::atomic<int> sizesAnswered{0};
    const size_t before = PrivateBytes();
    {
        Worker worker([&] {
            for (int i = 0; i < kTitles; ++i) {
                zero += SendTitle(text) == 0 ? 1 : 0;
                zero += SendActive(i % 2 == 0) == 0 ? 1 : 0;
                sizesAnswered += SendSize(500) != 0 ? 1 : 0;
            }
        });
        EXPECT_TRUE(worker.EndsWithoutPumping(60000));
    }
    const size_t after = PrivateBytes();
    std::printf("private bytes %zu before, %zu after %d titles of %zu bytes\n", before, after, kTitles,
                text.size() * sizeof(wchar_t));
    EXPECT_EQ(2 * kTitles, zero);
    EXPECT_EQ(0, sizesAnswered);
    EXPECT_LT(after, before + (16u << 20)) << "commands kept for a bar that is gone";
    MessagePump::PumpPending();
}

// Eight workers send titles, sizes and activations as fast as they can while the user clicks a tab: the
// click is carried out during the storm (the workers stop only once it has been, or after the time a hang
// takes), since a wake-up carries out one batch and the next comes behind the thread's input.
TEST_F(ThreadsTest, ARealClickIsAnsweredWhileEightWorkersStorm)
{
    CoutCapture cout;
    host.ClearReceived();
    std::atomic<bool> stop{false};
    std::atomic<long> sent{0};
    std::vector<std::unique_ptr<Worker>> workers;
    for (int w = 0; w < 8; ++w) {
        workers.push_back(std::make_unique<Worker>([&, w] {
            for (int i = 0; !stop; ++i) {
                SendTitle(L"Worker " + std::to_wstring(w) + L" title " + std::to_wstring(i));
                SendSize(900 + (i + w) % 100);
                SendActive(i % 2 == 0);
                sent += 3;
            }
        }));
    }
    MessagePump::PumpFor(500); // the storm under way
    RECT rect = {};
    ::GetWindowRect(gearloft, &rect);
    const int x = (rect.left + rect.right) / 2;
    const int y = (rect.top + (rect.top + rect.bottom) / 2) / 2 + 1;
    INPUT inputs[3] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_MOUSE;
    inputs[0].mi.dx = x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    inputs[0].mi.dy = y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    const long sentBefore = sent;
    const ULONGLONG clicked = ::GetTickCount64();
    ASSERT_EQ(3u, ::SendInput(3, inputs, sizeof(INPUT)));
    const bool answered = MessagePump::PumpUntil([&] { return host.Count(LIBTITLE_COMMAND_CHANGE_TYPE) > 0; },
                                                 kWorkerGiveUpMs);
    const ULONGLONG took = ::GetTickCount64() - clicked;
    const long sentMeanwhile = sent - sentBefore;
    stop = true;
    workers.clear();
    std::printf("the click carried out after %llu ms, with %ld commands sent meanwhile\n", took, sentMeanwhile);
    EXPECT_TRUE(answered);
    EXPECT_GT(sentMeanwhile, 0) << "the storm went on while the click waited";
    const std::vector<ReceivedRecord> changes = host.RecordsOf(LIBTITLE_COMMAND_CHANGE_TYPE);
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ(1, changes[0].Record().value);
    ExpectEveryRequestOnTheUiThread();
}
