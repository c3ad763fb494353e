// Commands from a thread other than the bar's, through the DLL boundary: carried out on the bar's
// thread when it pumps, the call returning at once; every request to the host stays on the bar's thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <functional>
#include <utility>
#include <vector>

#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/module/ModuleCommand.h"
#include "libTitle/module/TitlebarParams.h"
#include "libTitle/rightwindow/DhTitlebarRightWindow.h"
#include "libTitle/titlebar/DhTitlebarDelegate.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/soak/SoakFixture.h"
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
        ShowParent();
        bar = CreateBar();
        ASSERT_TRUE(bar);
        host.ChangeSize(kBarWidth);
        MessagePump::PumpPending();
        strip = Strip(bar);
        myDevice = ChildWithId(bar, ID_TAB_MY_DEVICE);
        gearloft = ChildWithId(bar, ID_TAB_GEARLOFT);
        ASSERT_TRUE(strip);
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
    EXPECT_EQ(LIBTITLE_OPTION_IMAGES_BY_RESOLUTION | LIBTITLE_OPTION_PLAIN_C | LIBTITLE_OPTION_WINDOW_MENU |
                  LIBTITLE_OPTION_CAPTION_HIT_TEST, options.value) << "answered on the worker's thread";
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
