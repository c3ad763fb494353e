// Every call the module and the host libraries make to USER, GDI and GDI+ fails in turn, through their
// import tables, once per imported function during each of a repaint, a resize, a title change, a DPI
// change and the settings menu; then the fault clears. Nothing crashes or hangs, no GDI object, window or
// heap memory is left behind, and the next repaint shows the bar pixel for pixel as before: a step that
// failed is done again by it. What the user saw meanwhile is printed, with the count of failed call sites.
// The heap's turn is an allocation failure of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "libTitle/module/ModuleCommand.h"
#include "libTitle/rightwindow/DhTitlebarRightWindow.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/SoakFixture.h"
#include "tests/support/CoutCapture.h"
#include "tests/support/FailingAllocation.h"
#include "tests/support/GdiObjectCounter.h"
#include "tests/support/ProcessHoldings.h"
#include "tests/sweep/FailingImports.h"
#include "tests/sweep/SweptCalls.h"

namespace {

using testsupport::GdiObjectCounter;
using testsupport::MessagePump;
using testsupport::ProcessHoldings;
using testsupport::WindowCapture;

// The DLLs whose calls fail: the module and the host libraries.
std::vector<HMODULE> Importers()
{
    return {::GetModuleHandleW(L"libTitle.dll"), ::GetModuleHandleW(L"Module.View.dll"),
            ::GetModuleHandleW(L"libBasic.dll"), ::GetModuleHandleW(L"libI18n.dll")};
}

// Heap bytes that may come and go between two counts without anything being kept (allocator and
// runtime bookkeeping). A site that kept a title's copy or a surface's bitmap would exceed it.
constexpr long long kHeapSlack = 1024;

struct Scenario {
    const char* name;
};
const Scenario kScenarios[] = {{"repaint"}, {"resize"}, {"title"}, {"dpi"}, {"menu"}};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class FailureSweepTest : public SoakFixture, public ::testing::WithParamInterface<Scenario> {
protected:
    void SetUp() override
    {
        SoakFixture::SetUp();
        AddStripImages();
        ASSERT_NO_FATAL_FAILURE(MakeShownBar(bar, strip));
    }

    void Run(const std::string& scenario)
    {
        if (scenario == "repaint") {
            Repaint();
        } else if (scenario == "resize") {
            host.ChangeSize(kBarWidth - 120);
            host.ChangeSize(kBarWidth);
            Repaint();
        } else if (scenario == "title") {
            SetTitle(L"Another title, for a moment");
            SetTitle(L"Gearloft Studio");
            Repaint();
        } else if (scenario == "dpi") {
            RECT place = {0, 0, kBarWidth, kBarHeight};
            ModuleCommand record = {};
            record.command = LIBTITLE_COMMAND_DPI_CHANGED;
            record.data = &place;
            host.SendToModule(record);
            Repaint();
        } else if (scenario == "menu") {
            MenuDriver driver(strip, MenuDriver::Dismiss());
            ::SendMessageW(strip, WM_COMMAND, MAKEWPARAM(ID_BTN_SETTING, BN_CLICKED), 0);
            Repaint();
        }
    }

    void SetTitle(const wchar_t* title)
    {
        ModuleCommand record = {};
        record.command = LIBTITLE_COMMAND_SET_TITLE;
        record.data = const_cast<wchar_t*>(title);
        host.SendToModule(record);
    }

    void Repaint()
    {
        ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        MessagePump::PumpPending();
    }

    // What the user sees right now.
    WindowCapture Look()
    {
        MessagePump::PumpPending();
        return WindowCapture(bar);
    }

    static LRESULT CALLBACK EndMenuWhenIdle(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->message == WM_ENTERIDLE && message->wParam == MSGF_MENU) {
            if (s_failing)
                s_failing->Disarm();
            ::EndMenu();
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static void CALLBACK EndMenuLate(HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); }

    static inline FailingAllocation* s_failing = nullptr;
    HWND bar = nullptr;
    HWND strip = nullptr;
};

} // namespace

TEST_P(FailureSweepTest, EveryFailingCallIsSurvivedAndTheNextRepaintIsRight)
{
    const std::string scenario = GetParam().name;
    CoutCapture cout;
    // Once without a fault: what the scenario makes lazily stays, and the look it ends with is the baseline.
    Run(scenario);
    Run(scenario);
    const WindowCapture baseline = Look();
    ASSERT_TRUE(baseline.Valid());

    FailingImports imports(Importers(), {"user32.dll", "gdi32.dll", "gdiplus.dll"});
    ASSERT_GT(imports.Size(), 100u);
    for (const std::string& unknown : imports.Unknown())
        ADD_FAILURE() << "no argument size known for " << unknown;

    // What one run of the scenario without a fault adds to the heap: the host's answers (a DPI change's
    // fonts), which the host keeps.
    ProcessHoldings before = ProcessHoldings::Now();
    Run(scenario);
    Repaint();
    Look();
    const long long hostsGrowth = std::max(0LL, ProcessHoldings::Now().heapBytes - before.heapBytes);

    int swept = 0;
    int shownUntilRepaint = 0;
    for (size_t i = 0; i < imports.Size(); ++i) {
        const FailingImports::Import& import = imports.At(i);
        if (!sweep::IsSwept(import.function) || !sweep::IsChosen(import.function))
            continue;
        SCOPED_TRACE(import.importer + " -> " + import.dll + "!" + import.function);
        const size_t fonts = host.FontsAnswered().size();
        before = ProcessHoldings::Now();
        imports.Arm(i);
        Run(scenario);
        imports.Disarm();
        const long failures = imports.Failures(i);
        if (failures == 0)
            continue;
        ++swept;
        const int shown = WindowCapture::DifferentPixels(baseline, Look());
        Repaint();
        const int afterRepaint = WindowCapture::DifferentPixels(baseline, Look());
        std::string seen = "nothing shows";
        if (afterRepaint != 0) {
            seen = std::to_string(afterRepaint) + " pixels still differ after the next repaint";
        } else if (shown != 0) {
            seen = std::to_string(shown) + " pixels differ until the next repaint";
            ++shownUntilRepaint;
        }
        std::printf("%-8s %-16s %-34s %5ld failed: %s\n", scenario.c_str(), import.importer.c_str(),
                    import.function.c_str(), failures, seen.c_str());
        EXPECT_EQ(0, afterRepaint) << "pixels still wrong at the next repaint after the fault cleared";
        // Nothing is left behind once the bar is right again. The host's answers to the font requests
        // are the host's, kept by it.
        const ProcessHoldings after = ProcessHoldings::Now();
        EXPECT_EQ(0, after.gdiObjects - before.gdiObjects - static_cast<int>(host.FontsAnswered().size() - fonts))
            << "GDI objects left behind";
        EXPECT_EQ(before.windows, after.windows) << "windows left behind or lost";
        EXPECT_LE(after.heapBytes, before.heapBytes + hostsGrowth + kHeapSlack) << "heap bytes left behind";
    }
    std::printf("%s: %d call sites failed in turn; %d showed until the next repaint, the others showed nothing\n",
                scenario.c_str(), swept, shownUntilRepaint);
    EXPECT_GT(swept, 0);
    ExpectBarAnswers(bar, strip);
}

// The heap's turn: every allocation of the bar's thread fails during the scenario.
TEST_P(FailureSweepTest, AnAllocationFailureIsSurvivedAndTheNextRepaintIsRight)
{
    const std::string scenario = GetParam().name;
    CoutCapture cout;
    Run(scenario);
    Run(scenario);
    const WindowCapture baseline = Look();
    GdiObjectCounter gdi;
    const size_t fonts = host.FontsAnswered().size();
    FailingAllocation failing;
    ASSERT_TRUE(failing.IsInstalled());
    if (scenario == "menu") {
        // The menu driver's own snapshot allocates: allocations fail from the click until the menu is
        // open and idle, then it is ended.
        s_failing = &failing;
        const HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &EndMenuWhenIdle, nullptr, ::GetCurrentThreadId());
        const UINT_PTR watchdog = ::SetTimer(nullptr, 0, 5000, &EndMenuLate);
        failing.Arm();
        ::SendMessageW(strip, WM_COMMAND, MAKEWPARAM(ID_BTN_SETTING, BN_CLICKED), 0);
        failing.Disarm();
        ::KillTimer(nullptr, watchdog);
        ::UnhookWindowsHookEx(hook);
        s_failing = nullptr;
    } else {
        failing.Arm();
        Run(scenario);
        failing.Disarm();
    }
    std::printf("%s: %ld allocations failed\n", scenario.c_str(), failing.Failures());
    EXPECT_GT(failing.Failures(), 0);
    Repaint();
    EXPECT_EQ(0, WindowCapture::DifferentPixels(baseline, Look())) << "pixels still wrong at the next repaint";
    EXPECT_EQ(static_cast<int>(host.FontsAnswered().size() - fonts), gdi.Delta());
    ExpectBarAnswers(bar, strip);
}

// The calls the sweep above leaves alone, made to fail in turn all the same: releasing, the default
// window procedure, a window's own longs. A release that fails keeps its object (counted, not failed);
// nothing may crash, free twice or hang, and the bar goes on answering. What each does is printed.
TEST_P(FailureSweepTest, EveryFailingReleaseIsSurvived)
{
    const std::string scenario = GetParam().name;
    CoutCapture cout;
    Run(scenario);
    Run(scenario);
    const WindowCapture baseline = Look();
    ASSERT_TRUE(baseline.Valid());
    FailingImports imports(Importers(), {"user32.dll", "gdi32.dll", "gdiplus.dll"});
    int swept = 0;
    for (size_t i = 0; i < imports.Size(); ++i) {
        const FailingImports::Import& import = imports.At(i);
        if (sweep::IsSwept(import.function) || !sweep::IsChosen(import.function))
            continue;
        SCOPED_TRACE(import.importer + " -> " + import.dll + "!" + import.function);
        const size_t fonts = host.FontsAnswered().size();
        const ProcessHoldings before = ProcessHoldings::Now();
        imports.Arm(i);
        Run(scenario);
        imports.Disarm();
        const long failures = imports.Failures(i);
        if (failures == 0)
            continue;
        ++swept;
        Repaint();
        const int pixels = WindowCapture::DifferentPixels(baseline, Look());
        const ProcessHoldings after = ProcessHoldings::Now();
        const int kept = after.gdiObjects - before.gdiObjects - static_cast<int>(host.FontsAnswered().size() - fonts);
        std::printf("%-8s %-16s %-34s %5ld failed: %s; %d GDI objects and %d windows kept\n", scenario.c_str(),
                    import.importer.c_str(), import.function.c_str(), failures,
                    pixels == 0 ? "right at the next repaint" : (std::to_string(pixels) + " pixels differ after the next repaint").c_str(),
                    kept, after.windows - before.windows);
    }
    std::printf("%s: %d release call sites failed in turn\n", scenario.c_str(), swept);
    EXPECT_GT(swept, 0);
    ExpectBarAnswers(bar, strip);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FailureSweepTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });
