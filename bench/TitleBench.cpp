// libTitle benchmark. Without arguments it runs one child process per bar size (the module makes one
// title bar per process), collects their measurements, prints a table and writes JSON.
//
//   TitleBench.exe [--json FILE] [--chart FILE] [--creation-runs N] [--soak-scale F]
//                  [--save-ratios FILE] [--beside FILE]   the ratios' spreads saved to FILE, or those of
//                                                         another way of running shown beside this run's
//   TitleBench.exe --catalogue                                         the catalogue load line alone
//   TitleBench.exe --scene W H SCALE --result FILE [--soak-scale F] [--clip-children]
//                                                         (child: one bar, all measurements; with the
//                                                         option, the repaints and resize steps only)
//   TitleBench.exe --create W H SCALE [--images per-scale] --result FILE   (child: creation only)
//   TitleBench.exe --create-floor W H SCALE --result FILE              (child: the creation's floor)
//   TitleBench.exe --dpi-change W H SCALE --result FILE   (child: DPI changes to this size from another)
//   TitleBench.exe --title-sweep W H SCALE CHARACTERS --result FILE    (child: resize steps with a long title)
//   TitleBench.exe --breakdown W H SCALE [--images per-scale] [--shot FILE]   where a repaint's time goes, window by window, with
//                                                         yardsticks; --shot saves a PNG of the bar as created
#include <windows.h>

#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchChart.h"
#include "bench/BenchScene.h"
#include "bench/CatalogueLoad.h"
#include "bench/ChildProcess.h"
#include "bench/CreateFloor.h"
#include "bench/ReferenceWindows.h"
#include "bench/ResizeFloor.h"
#include "bench/ResourceSnapshot.h"
#include "bench/Samples.h"
#include "tests/support/MessagePump.h"
#include "tests/support/WindowCapture.h"
#include "winframe/CMemoryDC.h"

namespace {

struct BarSize {
    int width;
    int height;
    float scale;
};
const BarSize kBarSizes[] = {{1280, 40, 1.0f}, {1920, 60, 1.5f}, {3840, 80, 2.0f}};

constexpr int kRepaintRuns = 300;
constexpr int kResizeSteps = 200;
constexpr int kResizeSweeps = 5;
constexpr int kMenuRuns = 20;
constexpr int kDispatchBatches = 50;
constexpr int kDispatchCallsPerBatch = 10000;
// Creations of each kind per run, each its own process, taken in turns: bar, bar, floor, bar, ...
constexpr int kDefaultCreationRuns = 7;
// Resource soak at full size; --soak-scale shrinks it for a quick look.
constexpr int kSoakRepaints = 10000;
constexpr int kSoakResizeSteps = 2000;
constexpr int kSoakMenus = 500;
constexpr int kSoakTabSwitches = 1000;
constexpr int kSoakRecordsKept = 50;
constexpr int kSoakTitleChanges = 1000;
constexpr int kSoakDpiRoundTrips = 100;
// DPI changes to the size measured per process, each after a change away from it.
constexpr int kDpiChangeRuns = 5;
// Runs of each size, each its own process, for the spread of the figures.
constexpr int kSceneRuns = 3;
// How far (in per cent of the median) one benchmark's runs of a ratio may stray and it still holds still.
constexpr double kRatioSpreadPercent = 10.0;
// The long title of the title sweep: a megabyte of characters and more.
constexpr int kLongTitleCharacters = 1 << 20;

// Result lines a child writes: "name median p95 count" or "name value".
class ResultWriter {
public:
    void Add(const std::string& name, const Samples& samples)
    {
        m_text << name << ' ' << samples.Median() << ' ' << samples.P95() << ' ' << samples.Size() << '\n';
    }
    // Every digit: a process's byte count has eight and more.
    void Add(const std::string& name, double value)
    {
        m_text << name << ' ' << std::setprecision(17) << value << '\n';
    }
    bool Save(const std::string& path) const
    {
        std::ofstream out(path.c_str());
        out << m_text.str();
        return static_cast<bool>(out);
    }

private:
    std::ostringstream m_text;
};

struct Measure {
    double median = 0;
    double p95 = 0;
    double count = 0;
};
using Results = std::map<std::string, Measure>;

Results ParseResults(const std::string& text)
{
    Results results;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        Measure measure;
        fields >> name >> measure.median;
        if (!(fields >> measure.p95 >> measure.count))
            measure.p95 = measure.count = 0;
        if (!name.empty())
            results[name] = measure;
    }
    return results;
}

// Where a DPI change to `size` comes from: another of the sizes.
const BarSize& OtherSize(const BarSize& size)
{
    return size.scale == kBarSizes[0].scale ? kBarSizes[2] : kBarSizes[0];
}

// Width of step `i` of a drag that shrinks the bar to 60 % and grows it back.
int SweepWidth(int width, int step, int steps)
{
    const int half = steps / 2;
    const int offset = step < half ? step : steps - step;
    return width - (width * 2 / 5) * offset / half;
}

template <typename Operation>
Samples Time(int runs, Operation operation)
{
    Samples samples;
    for (int i = 0; i < runs; ++i) {
        const double start = NowMicroseconds();
        operation(i);
        samples.Add(NowMicroseconds() - start);
    }
    return samples;
}

// Runs every operation `runs` times, in turns of `batch` runs each, one operation's turn after the
// other's: whatever else the machine does meanwhile falls on both sides of a ratio alike.
struct Timed {
    const char* name;
    std::function<void(int)> operation; // given its own run index
};

std::map<std::string, Samples> Interleaved(int runs, int batch, const std::vector<Timed>& operations)
{
    std::map<std::string, Samples> samples;
    for (int first = 0; first < runs; first += batch) {
        const int last = std::min(runs, first + batch);
        for (const Timed& timed : operations) {
            Samples& own = samples[timed.name];
            for (int i = first; i < last; ++i) {
                const double start = NowMicroseconds();
                timed.operation(i);
                own.Add(NowMicroseconds() - start);
            }
        }
    }
    return samples;
}

constexpr int kRepaintBatch = 10;
constexpr int kResizeBatch = 25;

// A resize sweep with a title of `characters` characters: per step, after a few steps' warm-up.
int RunTitleSweep(const BarSize& size, int characters, const std::string& resultFile)
{
    std::wstring title;
    const wchar_t pattern[] = L"libTitle benchmark, a long title ";
    const size_t patternLength = sizeof(pattern) / sizeof(pattern[0]) - 1;
    for (int i = 0; i < characters; ++i)
        title += pattern[static_cast<size_t>(i) % patternLength];
    BenchScene scene(size.width, size.height, size.scale, title);
    if (!scene.Ready())
        return 2;
    testsupport::MessagePump::PumpPending();
    for (int step = 1; step <= 5; ++step)
        scene.ChangeSize(SweepWidth(size.width, step, kResizeSteps));
    ResultWriter out;
    out.Add("resizeStep.title",
            Time(kResizeSteps, [&](int i) { scene.ChangeSize(SweepWidth(size.width, 1 + i, kResizeSteps)); }));
    out.Add("repaint.title", Time(kRepaintRuns / 3, [&](int) { scene.Repaint(); }));
    return out.Save(resultFile) ? 0 : 3;
}

// `clipChildren`: the bar made with LIBTITLE_OPTION_CLIP_CHILDREN; then only what that way changes is
// measured (repaints and resize steps), not the menu, the dispatch or the soak.
int RunScene(const BarSize& size, const std::string& resultFile, double soakScale, bool clipChildren)
{
    // The system caption at this scale's metrics, as a window on a monitor of this scale has it.
    const CaptionMetricsAtScale captionMetrics(size.scale);
    BenchScene scene(size.width, size.height, size.scale, L"libTitle benchmark", BenchScene::ImageSet::DesignSize,
                     clipChildren ? LIBTITLE_OPTION_CLIP_CHILDREN : 0);
    if (!scene.Ready()) {
        std::fprintf(stderr, "TitleBench: the title bar was not created (is libTitle.dll complete?)\n");
        return 2;
    }
    ReferenceWindows reference(size.width, size.height, scene.Bottom(), scene.Bottom() + 20, scene.Windows());
    ResizeFloor resizeFloor(scene.Host(), scene.Bar(), reference.Bottom() + 20);
    testsupport::MessagePump::PumpPending();
    ResultWriter out;
    out.Add("create", scene.CreationMicroseconds());
    out.Add("windows", scene.Windows());
    out.Add("resizeFloor.windows", resizeFloor.Windows());
    out.Add("system.captionScaled", captionMetrics.Applied() ? 1 : 0);
    out.Add("system.captionHeight", ::GetSystemMetrics(SM_CYCAPTION));
    out.Add("system.height", reference.CaptionedHeight());

    // Warm-up: lazily created GDI and GDI+ state is not part of a repaint.
    for (int i = 0; i < 20; ++i) {
        scene.Repaint();
        scene.RepaintBarOnly();
        reference.RepaintCaptioned();
        reference.RepaintFloor();
        reference.RepaintChildFloor();
    }
    // With the option only what it changes: the whole bar's repaint against its floor.
    std::vector<Timed> repaintsTimed = {{"repaint.bar", [&](int) { scene.Repaint(); }},
                                        {"repaint.childFloor", [&](int) { reference.RepaintChildFloor(); }}};
    if (!clipChildren) {
        repaintsTimed.push_back({"repaint.barOnly", [&](int) { scene.RepaintBarOnly(); }});
        repaintsTimed.push_back({"repaint.system", [&](int) { reference.RepaintCaptioned(); }});
        repaintsTimed.push_back({"repaint.floor", [&](int) { reference.RepaintFloor(); }});
    }
    for (const auto& measured : Interleaved(kRepaintRuns, kRepaintBatch, repaintsTimed))
        out.Add(measured.first, measured.second);

    // Per step of a drag that shrinks the bar and grows it back, sweep after sweep: the host's window and
    // the bar, the system's captioned window, and the bar's window tree making only the calls of a step.
    const int steps = kResizeSweeps * kResizeSteps;
    const auto width = [&](int i) { return SweepWidth(size.width, 1 + i % kResizeSteps, kResizeSteps); };
    for (const auto& measured :
         Interleaved(steps, kResizeBatch,
                     {{"resizeStep.bar", [&](int i) { scene.ResizeStep(width(i)); }},
                      {"resizeStep.system", [&](int i) { reference.ResizeCaptioned(width(i)); }},
                      {"resizeStep.floor", [&](int i) { resizeFloor.Step(width(i)); }}}))
        out.Add(measured.first, measured.second);
    scene.ResizeStep(size.width);
    resizeFloor.Step(size.width);
    reference.ResizeCaptioned(size.width);
    scene.ForgetReceived();
    if (clipChildren)
        return out.Save(resultFile) ? 0 : 3;

    // A new title, against a full repaint: two titles of a document application in turns.
    const wchar_t* const titles[] = {L"Report.txt - libTitle benchmark", L"Report.txt (edited) - libTitle benchmark"};
    bool titleOk = true;
    for (const auto& measured :
         Interleaved(kRepaintRuns, kRepaintBatch,
                     {{"setTitle", [&](int i) { titleOk = scene.SetTitle(titles[i % 2]) && titleOk; }},
                      {"repaint.forTitle", [&](int) { scene.Repaint(); }}}))
        out.Add(measured.first, measured.second);
    out.Add("setTitle.carriedOut", titleOk ? 1 : 0);
    scene.SetTitle(L"libTitle benchmark");

    bool menuOk = true;
    out.Add("menu", Time(kMenuRuns, [&](int) { menuOk = scene.OpenAndDismissMenu() && menuOk; }));
    out.Add("menu.entered", menuOk ? 1 : 0);

    Samples dispatch;
    for (int batch = 0; batch < kDispatchBatches; ++batch) {
        const double start = NowMicroseconds();
        scene.DispatchUnknown(kDispatchCallsPerBatch);
        dispatch.Add((NowMicroseconds() - start) / kDispatchCallsPerBatch);
    }
    out.Add("dispatch", dispatch);
    scene.ForgetReceived();
    testsupport::MessagePump::PumpPending();
    if (soakScale <= 0.0)
        return out.Save(resultFile) ? 0 : 3;

    const int repaints = static_cast<int>(kSoakRepaints * soakScale);
    const int soakSteps = static_cast<int>(kSoakResizeSteps * soakScale);
    const int menus = static_cast<int>(kSoakMenus * soakScale);
    const int switches = static_cast<int>(kSoakTabSwitches * soakScale);
    const int titleChanges = static_cast<int>(kSoakTitleChanges * soakScale);
    const int dpiRoundTrips = static_cast<int>(kSoakDpiRoundTrips * soakScale);
    bool dpiOk = true;
    const auto soak = [&](int repaintRuns, int resizeSteps, int menuRuns, int tabSwitches, int titleRuns,
                          int dpiRuns) {
        for (int i = 0; i < repaintRuns; ++i)
            scene.Repaint();
        for (int i = 0; i < resizeSteps; ++i)
            scene.ResizeStep(SweepWidth(size.width, 1 + i % kResizeSteps, kResizeSteps));
        scene.ResizeStep(size.width);
        for (int i = 0; i < menuRuns; ++i)
            scene.OpenAndDismissMenu();
        for (int i = 0; i < tabSwitches; ++i) {
            scene.SwitchTab(i % 2);
            // The recording host keeps every record; keep its own memory out of the figure.
            if (i % kSoakRecordsKept == 0)
                scene.ForgetReceived();
        }
        for (int i = 0; i < titleRuns; ++i)
            scene.SetTitle(titles[i % 2]);
        scene.SetTitle(L"libTitle benchmark");
        const BarSize& other = OtherSize(size);
        for (int i = 0; i < dpiRuns; ++i) {
            double unused = 0;
            dpiOk = scene.ChangeDpi(other.scale, other.width, other.height, unused) && dpiOk;
            dpiOk = scene.ChangeDpi(size.scale, size.width, size.height, unused) && dpiOk;
            scene.ForgetReceived(); // the records of the requests a change makes
        }
        scene.ForgetReceived();
        testsupport::MessagePump::PumpPending();
    };
    // A first round as large as the measured ones: caches that fill once (the platform's and GDI+'s fonts,
    // the menu, the heap's own growth) are not growth. Then two measured rounds, and the growth is the
    // smaller of the two: a leak grows in every round, while the heap, at 200 %, now and then commits two
    // more pages in one round and none in the rounds after.
    soak(repaints, soakSteps, menus, switches, titleChanges, dpiRoundTrips);
    const ResourceSnapshot start = ResourceSnapshot::Take();
    soak(repaints, soakSteps, menus, switches, titleChanges, dpiRoundTrips);
    const ResourceSnapshot middle = ResourceSnapshot::Take();
    soak(repaints, soakSteps, menus, switches, titleChanges, dpiRoundTrips);
    const ResourceSnapshot end = ResourceSnapshot::Take();
    const auto rounds = [&](const char* name, double first, double second, double third) {
        out.Add(std::string("soak.") + name + ".before", first);
        out.Add(std::string("soak.") + name + ".round1", second - first);
        out.Add(std::string("soak.") + name + ".round2", third - second);
    };
    rounds("gdi", start.gdiObjects, middle.gdiObjects, end.gdiObjects);
    rounds("user", start.userObjects, middle.userObjects, end.userObjects);
    rounds("private", static_cast<double>(start.privateBytes), static_cast<double>(middle.privateBytes),
           static_cast<double>(end.privateBytes));
    out.Add("soak.repaints", repaints);
    out.Add("soak.resizes", soakSteps);
    out.Add("soak.menus", menus);
    out.Add("soak.tabs", switches);
    out.Add("soak.titles", titleChanges);
    out.Add("soak.dpiRoundTrips", dpiRoundTrips);
    out.Add("soak.dpiCarriedOut", dpiOk ? 1 : 0);
    return out.Save(resultFile) ? 0 : 3;
}

int RunCreate(const BarSize& size, BenchScene::ImageSet images, const std::string& resultFile)
{
    BenchScene scene(size.width, size.height, size.scale, L"libTitle benchmark", images);
    if (!scene.Ready())
        return 2;
    ResultWriter out;
    out.Add("create", scene.CreationMicroseconds());
    out.Add("create.command", scene.CreationPhases()[0]);
    out.Add("create.resize", scene.CreationPhases()[1]);
    out.Add("create.paint", scene.CreationPhases()[2]);
    return out.Save(resultFile) ? 0 : 3;
}

// A bar made at another scale, moved to `size`'s scale and back again and again; the changes to `size`
// timed, as a creation at `size` is.
int RunDpiChange(const BarSize& size, const std::string& resultFile)
{
    const BarSize& from = OtherSize(size);
    BenchScene scene(from.width, from.height, from.scale, L"libTitle benchmark", BenchScene::ImageSet::PerScale);
    if (!scene.Ready())
        return 2;
    testsupport::MessagePump::PumpPending();
    Samples changes;
    bool carriedOut = true;
    for (int i = 0; i < kDpiChangeRuns; ++i) {
        double took = 0;
        carriedOut = scene.ChangeDpi(size.scale, size.width, size.height, took) && carriedOut;
        changes.Add(took);
        double back = 0;
        carriedOut = scene.ChangeDpi(from.scale, from.width, from.height, back) && carriedOut;
        testsupport::MessagePump::PumpPending();
    }
    if (!carriedOut)
        return 4;
    ResultWriter out;
    out.Add("create", changes.Median()); // read as the creations are
    return out.Save(resultFile) ? 0 : 3;
}

int RunCreateFloor(const BarSize& size, const std::string& resultFile)
{
    CreateFloor floor(size.width, size.height, size.scale);
    ResultWriter out;
    out.Add("create", floor.CreationMicroseconds());
    return out.Save(resultFile) ? 0 : 3;
}

BOOL CALLBACK CollectVisible(HWND window, LPARAM list)
{
    if (::IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::string Describe(HWND window, HWND bar)
{
    RECT rect = {};
    ::GetClientRect(window, &rect);
    const char* kind = window == bar ? "bar" : ::GetParent(window) == bar ? "child" : "  strip's child";
    char text[96];
    std::snprintf(text, sizeof(text), "%s id=%d %ldx%ld", kind, ::GetDlgCtrlID(window), rect.right, rect.bottom);
    return text;
}

// A plain child window as a yardstick: what one paint cycle of any window costs here.
enum class ProbePaint { Nothing, FreshBuffer, KeptBuffer, BarLike };
ProbePaint g_probePaint = ProbePaint::Nothing;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message != WM_PAINT)
        return ::DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(window, &ps);
    RECT client = {};
    ::GetClientRect(window, &client);
    static WTL::UniqueMemoryDc kept;
    static WTL::CBitmap keptBitmap;
    switch (g_probePaint) {
    case ProbePaint::Nothing:
        break;
    case ProbePaint::FreshBuffer: {
        WTL::CMemoryDC buffer(dc, client);
        break;
    }
    case ProbePaint::KeptBuffer:
        if (!kept) {
            kept.reset(::CreateCompatibleDC(dc));
            keptBitmap.reset(::CreateCompatibleBitmap(dc, client.right, client.bottom));
            ::SelectObject(kept, keptBitmap);
        }
        ::BitBlt(dc, 0, 0, client.right, client.bottom, kept, 0, 0, SRCCOPY);
        break;
    case ProbePaint::BarLike: {
        // The title bar's kind of paint: off-screen fills and one GDI+ string.
        WTL::CMemoryDC surface(dc, client);
        ::FillRect(surface, &client, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
        Gdiplus::Graphics graphics(static_cast<HDC>(surface));
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        static Gdiplus::Font font(L"Tahoma", 16.0f, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
        Gdiplus::StringFormat format;
        format.SetAlignment(Gdiplus::StringAlignmentCenter);
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 255, 255, 255));
        graphics.DrawString(L"libTitle benchmark", -1, &font,
                            Gdiplus::RectF(0.0f, 6.0f, static_cast<float>(client.right), 19.0f), &format, &brush);
        break;
    }
    }
    ::EndPaint(window, &ps);
    return 0;
}

std::map<std::pair<int, UINT>, int>* g_messageCounts = nullptr;
bool g_plainMenuEntered = false;

LRESULT CALLBACK EndPlainMenu(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_ENTERIDLE && message->wParam == MSGF_MENU && !g_plainMenuEntered) {
        g_plainMenuEntered = true;
        ::EndMenu();
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The yardstick of the menu measure: a system-drawn popup menu of as many string items and
// separators, opened and dismissed the same way.
double PlainMenuMicroseconds(HWND owner)
{
    return Time(kMenuRuns, [&](int) {
               HMENU menu = ::CreatePopupMenu();
               // The settings menu's shape: eleven items in four groups.
               for (int i = 0; i < 14; ++i) {
                   if (i == 2 || i == 6 || i == 10)
                       ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
                   else
                       ::AppendMenuW(menu, MF_STRING, 100 + i, L"Frequently Asked Questions");
               }
               g_plainMenuEntered = false;
               HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, EndPlainMenu, nullptr, ::GetCurrentThreadId());
               ::TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, owner, nullptr);
               ::UnhookWindowsHookEx(hook);
               ::DestroyMenu(menu);
           }).Median();
}

LRESULT CALLBACK CountMessages(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && g_messageCounts)
        ++(*g_messageCounts)[{::GetDlgCtrlID(message->hwnd), message->message}];
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

template <typename Operation>
void PrintMessagesSent(const char* what, Operation operation)
{
    std::map<std::pair<int, UINT>, int> counts;
    g_messageCounts = &counts;
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, CountMessages, nullptr, ::GetCurrentThreadId());
    operation();
    ::UnhookWindowsHookEx(hook);
    g_messageCounts = nullptr;
    std::printf("messages sent by one %s (control ID: message x count):\n ", what);
    for (const auto& entry : counts)
        std::printf(" %d:0x%04x x%d", entry.first.first, entry.first.second, entry.second);
    std::printf("\n");
}

// Where a full repaint spends its time: each visible window of the bar repainted alone (its own
// WM_PAINT only), yardstick windows, the messages of a repaint and of a resize step, and the whole.
int RunBreakdown(const BarSize& size, BenchScene::ImageSet images, const std::string& shotFile)
{
    BenchScene scene(size.width, size.height, size.scale, L"libTitle benchmark", images);
    if (!scene.Ready())
        return 2;
    testsupport::MessagePump::PumpPending();
    const double* phases = scene.CreationPhases();
    std::printf("%-44s %10.1f us (command %.1f, first resize %.1f, first paint %.1f)\n", "creation",
                scene.CreationMicroseconds(), phases[0], phases[1], phases[2]);
    if (!shotFile.empty()) {
        testsupport::WindowCapture shot(scene.Bar());
        shot.SavePng(std::wstring(shotFile.begin(), shotFile.end()));
    }
    std::vector<HWND> windows = {scene.Bar()};
    ::EnumChildWindows(scene.Bar(), CollectVisible, reinterpret_cast<LPARAM>(&windows));
    for (int i = 0; i < 20; ++i)
        scene.Repaint();

    const auto repaintAlone = [](HWND window) {
        return Time(kRepaintRuns, [&](int) {
                   ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
               }).Median();
    };
    double sum = 0;
    for (HWND window : windows) {
        const double median = repaintAlone(window);
        sum += median;
        std::printf("%-44s %10.1f us\n", Describe(window, scene.Bar()).c_str(), median);
    }

    WNDCLASSW probeClass = {};
    probeClass.lpfnWndProc = ProbeProc;
    probeClass.hInstance = ::GetModuleHandleW(nullptr);
    probeClass.lpszClassName = L"TitleBenchProbe";
    ::RegisterClassW(&probeClass);
    const struct {
        ProbePaint paint;
        int width;
        int height;
        const char* name;
    } probes[] = {
        {ProbePaint::Nothing, 24, 24, "yardstick 24x24: BeginPaint/EndPaint only"},
        {ProbePaint::FreshBuffer, 24, 24, "yardstick 24x24: fresh off-screen buffer"},
        {ProbePaint::KeptBuffer, 24, 24, "yardstick 24x24: copy of a kept bitmap"},
        {ProbePaint::Nothing, size.width, size.height, "yardstick bar size: BeginPaint/EndPaint"},
        {ProbePaint::FreshBuffer, size.width, size.height, "yardstick bar size: fresh off-screen buffer"},
        {ProbePaint::BarLike, size.width, size.height, "yardstick bar size: buffer, fill, GDI+ text"},
    };
    for (const auto& probe : probes) {
        g_probePaint = probe.paint;
        HWND window = ::CreateWindowExW(0, probeClass.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 0, size.height + 10,
                                        probe.width, probe.height, ::GetParent(scene.Bar()), nullptr,
                                        probeClass.hInstance, nullptr);
        ::UpdateWindow(window);
        std::printf("%-44s %10.1f us\n", probe.name, repaintAlone(window));
        ::DestroyWindow(window);
    }

    PrintMessagesSent("repaint", [&] { scene.Repaint(); });
    scene.ChangeSize(size.width - 10);
    PrintMessagesSent("resize step", [&] { scene.ChangeSize(size.width - 20); });
    scene.ChangeSize(size.width);

    const Samples all = Time(kRepaintRuns, [&](int) { scene.Repaint(); });
    std::printf("%-44s %10.1f us (the windows alone: %.1f)\n", "whole bar, all children", all.Median(), sum);
    const Samples resize = Time(kResizeSteps, [&](int step) {
        scene.ChangeSize(SweepWidth(size.width, step + 1, kResizeSteps));
    });
    std::printf("%-44s %10.1f us\n", "resize step", resize.Median());
    std::printf("%-44s %10.1f us\n", "settings menu, open and dismiss",
                Time(kMenuRuns, [&](int) { scene.OpenAndDismissMenu(); }).Median());
    std::printf("%-44s %10.1f us\n", "yardstick: system-drawn menu", PlainMenuMicroseconds(scene.Bar()));
    return 0;
}

std::wstring TempResultFile()
{
    wchar_t folder[MAX_PATH];
    wchar_t file[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    ::GetTempFileNameW(folder, L"tb", 0, file);
    return file;
}

std::wstring SizeArguments(const BarSize& size)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%d %d %.2f", size.width, size.height, static_cast<double>(size.scale));
    return text;
}

std::string Label(const BarSize& size)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%dx%d@%d%%", size.width, size.height, static_cast<int>(size.scale * 100));
    return text;
}

double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

void PrintCatalogueLoad(const CatalogueLoadFigures& catalogue)
{
    std::printf("catalogue load: shipped %.0f bytes %.1f us; hostile %.0f bytes: shared %.1f us, overlapping "
                "%.1f us; per byte hostile/shipped %.3f\n",
                catalogue.shippedBytes, catalogue.shippedMicroseconds, catalogue.hostileBytes,
                catalogue.sharedMicroseconds, catalogue.overlappingMicroseconds, catalogue.perByteRatio);
}

// The smallest, middle and largest of the runs' values.
struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

Spread SpreadOf(std::vector<double> values)
{
    Spread spread;
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    spread.min = values.front();
    spread.max = values.back();
    spread.median = values[values.size() / 2];
    return spread;
}

std::string SpreadJson(const Spread& spread)
{
    std::ostringstream text;
    text << "{\"min\": " << spread.min << ", \"median\": " << spread.median << ", \"max\": " << spread.max << "}";
    return text.str();
}

// The ratios' spreads of another way of running (a file of --save-ratios): "size ratio min median max".
std::map<std::string, Spread> LoadRatios(const std::string& path)
{
    std::map<std::string, Spread> ratios;
    std::ifstream in(path.c_str());
    std::string size, key;
    Spread spread;
    while (in >> size >> key >> spread.min >> spread.median >> spread.max)
        ratios[size + " " + key] = spread;
    return ratios;
}

int RunAll(const std::string& jsonFile, const std::string& chartFile, int creationRuns, double soakScale,
           const std::string& saveRatiosFile, const std::string& besideFile)
{
    const std::map<std::string, Spread> beside = besideFile.empty() ? std::map<std::string, Spread>()
                                                                    : LoadRatios(besideFile);
    if (!besideFile.empty() && beside.empty())
        std::fprintf(stderr, "TitleBench: no ratios in %s\n", besideFile.c_str());
    std::ofstream savedRatios;
    if (!saveRatiosFile.empty())
        savedRatios.open(saveRatiosFile.c_str());
    BenchChart chart;
    std::ostringstream json;
    json << "{\n  \"unit\": \"microseconds\",\n  \"runsPerSize\": " << kSceneRuns << ",\n  \"sizes\": [\n";
    std::printf("%-18s %-20s %12s %12s %12s  (median of each run's median: min / median / max over %d runs)\n",
                "size", "measure", "min(us)", "median(us)", "max(us)", kSceneRuns);
    bool ok = true;
    bool first = true;
    for (const BarSize& size : kBarSizes) {
        const size_t sizeIndex = static_cast<size_t>(&size - kBarSizes);
        chart.AddSize(Label(size));
        // Several runs, each its own process: the soak only in the first.
        std::vector<Results> runs;
        for (int run = 0; run < kSceneRuns; ++run) {
            std::string text;
            wchar_t soak[32];
            std::swprintf(soak, 32, L" --soak-scale %.3f", run == 0 ? soakScale : 0.0);
            if (!RunChild(L"--scene " + SizeArguments(size) + soak, TempResultFile(), text)) {
                std::fprintf(stderr, "TitleBench: run %d at %s failed\n", run + 1, Label(size).c_str());
                ok = false;
                continue;
            }
            Results results = ParseResults(text);
            // The creations of this run, one per process, the three kinds in turns. A ratio is the median
            // of the ratios of neighbours (a bar and the floor made next to it), which a burst of load
            // elsewhere on the machine meets alike.
            Samples perScale, designSize, floor, dpiChange, perScaleToFloor, designSizeToFloor, dpiChangeToCreate;
            // Where the per-scale creation goes: the create command, the host's first resize, the first paint.
            Samples phases[3];
            const char* const phaseNames[3] = {"create.command", "create.resize", "create.paint"};
            const std::wstring kinds[] = {
                L"--create " + SizeArguments(size) + L" --images per-scale",
                L"--create " + SizeArguments(size),
                L"--create-floor " + SizeArguments(size),
                L"--dpi-change " + SizeArguments(size),
            };
            for (int i = 0; i < creationRuns; ++i) {
                double took[4] = {};
                for (int k = 0; k < 4; ++k) {
                    std::string one;
                    if (RunChild(kinds[k], TempResultFile(), one)) {
                        Results created = ParseResults(one);
                        took[k] = created["create"].median;
                        for (int p = 0; k == 0 && p < 3; ++p)
                            phases[p].Add(created[phaseNames[p]].median);
                    } else {
                        ok = false;
                    }
                }
                Samples* const own[4] = {&perScale, &designSize, &floor, &dpiChange};
                for (int k = 0; k < 4; ++k) {
                    if (took[k] > 0)
                        own[k]->Add(took[k]);
                }
                if (took[0] > 0 && took[2] > 0)
                    perScaleToFloor.Add(took[0] / took[2]);
                if (took[1] > 0 && took[2] > 0)
                    designSizeToFloor.Add(took[1] / took[2]);
                if (took[3] > 0 && took[0] > 0)
                    dpiChangeToCreate.Add(took[3] / took[0]);
            }
            const auto measure = [](const Samples& samples) {
                return Measure{samples.Median(), samples.P95(), static_cast<double>(samples.Size())};
            };
            results["create.perScale"] = measure(perScale);
            results["create.designSize"] = measure(designSize);
            results["create.floor"] = measure(floor);
            results["create.perScale.command"] = measure(phases[0]);
            results["create.perScale.resize"] = measure(phases[1]);
            results["create.perScale.paint"] = measure(phases[2]);
            results["createToFloor"] = measure(perScaleToFloor);
            results["createDesignSizeToFloor"] = measure(designSizeToFloor);
            results["dpiChange"] = measure(dpiChange);
            results["dpiChangeToCreate"] = measure(dpiChangeToCreate);
            runs.push_back(results);
        }
        if (runs.empty())
            continue;
        Results& results = runs.front();
        // The same bar made with LIBTITLE_OPTION_CLIP_CHILDREN: its repaints and resize steps.
        std::vector<Results> clipRuns;
        for (int run = 0; run < kSceneRuns; ++run) {
            std::string text;
            if (RunChild(L"--scene " + SizeArguments(size) + L" --soak-scale 0 --clip-children", TempResultFile(),
                         text))
                clipRuns.push_back(ParseResults(text));
            else
                ok = false;
        }

        const auto across = [&](const std::string& name) {
            std::vector<double> values;
            for (Results& r : runs)
                values.push_back(r[name].median);
            return SpreadOf(values);
        };
        // b null: `a` is a ratio already.
        const auto ratioAcross = [&](const char* a, const char* b) {
            std::vector<double> values;
            for (Results& r : runs)
                values.push_back(b ? Ratio(r[a].median, r[b].median) : r[a].median);
            return SpreadOf(values);
        };

        const char* names[] = {"repaint.bar",       "repaint.barOnly", "repaint.system",
                               "repaint.floor",     "repaint.childFloor", "resizeStep.bar",
                               "resizeStep.system", "resizeStep.floor", "menu",            "dispatch",
                               "create.perScale",   "create.perScale.command", "create.perScale.resize",
                               "create.perScale.paint", "create.designSize", "create.floor",
                               "setTitle",          "repaint.forTitle",  "dpiChange"};
        json << (first ? "" : ",\n") << "    {\"size\": \"" << Label(size) << "\", \"width\": " << size.width
             << ", \"height\": " << size.height << ", \"scale\": " << size.scale
             << ", \"windows\": " << results["windows"].median;
        first = false;
        for (const char* name : names) {
            const Spread spread = across(name);
            std::printf("%-18s %-20s %12.2f %12.2f %12.2f\n", Label(size).c_str(), name, spread.min, spread.median,
                        spread.max);
            json << ",\n      \"" << name << "\": " << SpreadJson(spread);
        }
        std::printf("%-18s (creations: %d processes of each kind per run; the ratio createToFloor uses the "
                    "per-scale image set, as the reference host ships)\n",
                    Label(size).c_str(), creationRuns);
        json << ",\n      \"creationsPerRun\": " << creationRuns;

        struct RatioLine {
            const char* key;
            const char* a;
            const char* b;
            double target; // 0: no target
        };
        const RatioLine ratios[] = {
            {"createToFloor", "createToFloor", nullptr, 1.2},
            {"createDesignSizeToFloor", "createDesignSizeToFloor", nullptr, 0},
            {"dpiChangeToCreate", "dpiChangeToCreate", nullptr, 1.0},
            {"setTitleToRepaint", "setTitle", "repaint.forTitle", 1.5},
            {"repaintBarOnlyToSystem", "repaint.barOnly", "repaint.system", 0.5},
            {"repaintBarToChildFloor", "repaint.bar", "repaint.childFloor", 1.2},
            {"resizeStepBarToSystem", "resizeStep.bar", "resizeStep.system", 1.5},
            {"resizeStepToFloor", "resizeStep.bar", "resizeStep.floor", 1.05},
            {"repaintBarToSystem", "repaint.bar", "repaint.system", 0},
            {"repaintBarToFloor", "repaint.bar", "repaint.floor", 0},
            {"repaintChildFloorToSystem", "repaint.childFloor", "repaint.system", 0},
        };
        std::ostringstream medians;
        std::ostringstream spreads;
        std::ostringstream besideJson;
        std::ostringstream targets; // for comparing runs, of the two architectures say, against the same targets
        bool allHold = true;
        bool firstRatio = true;
        bool firstTarget = true;
        for (const RatioLine& line : ratios) {
            const Spread spread = ratioAcross(line.a, line.b);
            // How far the runs stray from their median, in per cent of it: a ratio holds within 10 %.
            const double stray =
                spread.median > 0 ? 100.0 * std::max(spread.max - spread.median, spread.median - spread.min) /
                                        spread.median
                                  : 0;
            allHold = allHold && stray <= kRatioSpreadPercent;
            char target[48] = "";
            if (line.target > 0)
                std::snprintf(target, sizeof(target), "  target <= %.2f: %s", line.target,
                              spread.median <= line.target ? "met" : "NOT met");
            char other[64] = "";
            const auto found = beside.find(Label(size) + " " + line.key);
            if (found != beside.end()) {
                std::snprintf(other, sizeof(other), "  all CPUs %.2f (%.2f-%.2f)", found->second.median,
                              found->second.min, found->second.max);
                besideJson << (besideJson.tellp() > 0 ? ", " : "") << "\"" << line.key
                           << "\": " << SpreadJson(found->second);
            }
            std::printf("%-18s ratio %-26s %6.2f %6.2f %6.2f  +-%4.1f%%%s%s\n", Label(size).c_str(), line.key,
                        spread.min, spread.median, spread.max, stray, target, other);
            chart.Add(line.key, line.target, sizeIndex, BenchChart::Value{spread.min, spread.median, spread.max});
            if (found != beside.end())
                chart.Add(std::string(line.key) + " (all CPUs)", 0, sizeIndex,
                          BenchChart::Value{found->second.min, found->second.median, found->second.max});
            if (savedRatios.is_open())
                savedRatios << Label(size) << ' ' << line.key << ' ' << spread.min << ' ' << spread.median << ' '
                            << spread.max << '\n';
            medians << (firstRatio ? "" : ", ") << "\"" << line.key << "\": " << spread.median;
            if (line.target > 0) {
                targets << (firstTarget ? "" : ", ") << "\"" << line.key << "\": " << line.target;
                firstTarget = false;
            }
            spreads << (firstRatio ? "" : ", ") << "\"" << line.key << "\": " << SpreadJson(spread);
            firstRatio = false;
        }
        json << ",\n      \"ratios\": {" << medians.str() << "}";
        json << ",\n      \"ratioSpread\": {" << spreads.str() << "}";

        // LIBTITLE_OPTION_CLIP_CHILDREN: the resize step against the system caption's, which it should not
        // exceed, and against its own floor (the same tree, clipping its children too).
        const RatioLine clipRatios[] = {
            {"clipChildren.resizeStepBarToSystem", "resizeStep.bar", "resizeStep.system", 1.0},
            {"clipChildren.resizeStepToFloor", "resizeStep.bar", "resizeStep.floor", 1.05},
            {"clipChildren.repaintBarToChildFloor", "repaint.bar", "repaint.childFloor", 1.2},
        };
        std::ostringstream clipJson;
        for (const RatioLine& line : clipRatios) {
            std::vector<double> values;
            for (Results& r : clipRuns)
                values.push_back(Ratio(r[line.a].median, r[line.b].median));
            const Spread spread = SpreadOf(values);
            const double stray =
                spread.median > 0 ? 100.0 * std::max(spread.max - spread.median, spread.median - spread.min) /
                                        spread.median
                                  : 0;
            char other[64] = "";
            const auto found = beside.find(Label(size) + " " + line.key);
            if (found != beside.end()) {
                std::snprintf(other, sizeof(other), "  all CPUs %.2f (%.2f-%.2f)", found->second.median,
                              found->second.min, found->second.max);
                besideJson << (besideJson.tellp() > 0 ? ", " : "") << "\"" << line.key << "\": " << SpreadJson(found->second);
            }
            std::printf("%-18s ratio %-37s %6.2f %6.2f %6.2f  +-%4.1f%%  target <= %.2f: %s%s\n",
                        Label(size).c_str(), line.key, spread.min, spread.median, spread.max, stray, line.target,
                        spread.median <= line.target ? "met" : "NOT met", other);
            chart.Add(line.key, line.target, sizeIndex, BenchChart::Value{spread.min, spread.median, spread.max});
            if (found != beside.end())
                chart.Add(std::string(line.key) + " (all CPUs)", 0, sizeIndex,
                          BenchChart::Value{found->second.min, found->second.median, found->second.max});
            if (savedRatios.is_open())
                savedRatios << Label(size) << ' ' << line.key << ' ' << spread.min << ' ' << spread.median << ' '
                            << spread.max << '\n';
            targets << ", \"" << line.key << "\": " << line.target;
            clipJson << (clipJson.tellp() > 0 ? ", " : "") << "\"" << std::string(line.key).substr(std::strlen("clipChildren.")) << "\": "
                     << SpreadJson(spread);
        }
        json << ",\n      \"clipChildren\": {" << clipJson.str() << "}";
        if (besideJson.tellp() > 0)
            json << ",\n      \"ratiosAllCpus\": {" << besideJson.str() << "}";

        if (!clipRuns.empty())
            json << ",\n      \"clipChildrenResizeStep\": {\"bar\": " << clipRuns.front()["resizeStep.bar"].median
                 << ", \"system\": " << clipRuns.front()["resizeStep.system"].median
                 << ", \"floor\": " << clipRuns.front()["resizeStep.floor"].median << "}";
        json << ",\n      \"systemCaptionAtScale\": "
             << (results["system.captionScaled"].median > 0 ? "true" : "false")
             << ", \"systemWindowHeight\": " << results["system.height"].median
             << ", \"systemCaptionHeight\": " << results["system.captionHeight"].median
             << ", \"resizeFloorWindows\": " << results["resizeFloor.windows"].median;
        json << ",\n      \"ratioTargets\": {" << targets.str() << "}";
        json << ",\n      \"ratioSpreadLimitPercent\": " << kRatioSpreadPercent
             << ", \"ratiosHold\": " << (allHold ? "true" : "false");
        std::printf("%-18s every ratio's runs within +-%.0f%% of its median: %s\n", Label(size).c_str(),
                    kRatioSpreadPercent, allHold ? "yes" : "NO");

        if (&size == &kBarSizes[0]) {
            // A long title against a short one, resize step by step.
            Results shortTitle, longTitle;
            std::string text;
            if (RunChild(L"--title-sweep " + SizeArguments(size) + L" 20", TempResultFile(), text))
                shortTitle = ParseResults(text);
            if (RunChild(L"--title-sweep " + SizeArguments(size) + L" " + std::to_wstring(kLongTitleCharacters),
                         TempResultFile(), text))
                longTitle = ParseResults(text);
            const double stepRatio = Ratio(longTitle["resizeStep.title"].median, shortTitle["resizeStep.title"].median);
            std::printf("%-18s title resize step: 20 characters %.2f us, %d characters %.2f us, ratio %.2f "
                        "(target <= 2: %s); repaint %.2f vs %.2f us\n",
                        Label(size).c_str(), shortTitle["resizeStep.title"].median, kLongTitleCharacters,
                        longTitle["resizeStep.title"].median, stepRatio, stepRatio <= 2.0 ? "met" : "NOT met",
                        shortTitle["repaint.title"].median, longTitle["repaint.title"].median);
            json << ",\n      \"longTitle\": {\"characters\": " << kLongTitleCharacters
                 << ", \"resizeStepShort\": " << shortTitle["resizeStep.title"].median
                 << ", \"resizeStepLong\": " << longTitle["resizeStep.title"].median
                 << ", \"resizeStepLongToShort\": " << stepRatio
                 << ", \"repaintShort\": " << shortTitle["repaint.title"].median
                 << ", \"repaintLong\": " << longTitle["repaint.title"].median << "}";
        }

        // Growth over a round: the smaller of the two measured rounds'.
        const auto growth = [&](const char* name) {
            const std::string key = std::string("soak.") + name;
            return std::min(results[key + ".round1"].median, results[key + ".round2"].median);
        };
        const double gdi = growth("gdi");
        const double windows = growth("user");
        const double privateBytes = growth("private");
        std::printf("%-18s soak, per round of %g repaints, %g resizes, %g menus, %g tab switches, %g title changes "
                    "and %g DPI round trips (the smaller of two rounds after one to warm up): GDI objects %+g, "
                    "windows of this thread %+g, private bytes %+g (of %g; the two rounds %+g and %+g)\n",
                    Label(size).c_str(), results["soak.repaints"].median, results["soak.resizes"].median,
                    results["soak.menus"].median, results["soak.tabs"].median, results["soak.titles"].median,
                    results["soak.dpiRoundTrips"].median, gdi, windows, privateBytes,
                    results["soak.private.before"].median, results["soak.private.round1"].median,
                    results["soak.private.round2"].median);
        if (results["soak.dpiRoundTrips"].median > 0 && results["soak.dpiCarriedOut"].median <= 0) {
            std::fprintf(stderr, "TitleBench: LIBTITLE_COMMAND_DPI_CHANGED was not carried out at %s\n",
                         Label(size).c_str());
            ok = false;
        }
        if (results["setTitle.carriedOut"].median <= 0) {
            std::fprintf(stderr, "TitleBench: LIBTITLE_COMMAND_SET_TITLE was not carried out at %s\n",
                         Label(size).c_str());
            ok = false;
        }
        json << ",\n      \"soak\": {\"repaints\": " << results["soak.repaints"].median
             << ", \"resizes\": " << results["soak.resizes"].median << ", \"menus\": " << results["soak.menus"].median
             << ", \"tabSwitches\": " << results["soak.tabs"].median
             << ", \"titleChanges\": " << results["soak.titles"].median
             << ", \"dpiRoundTrips\": " << results["soak.dpiRoundTrips"].median << ", \"gdiGrowth\": " << gdi
             << ", \"threadWindowGrowth\": " << windows
             << ", \"privateBytesBefore\": " << results["soak.private.before"].median
             << ", \"privateBytesGrowth\": " << privateBytes
             << ", \"privateBytesGrowthRounds\": [" << results["soak.private.round1"].median << ", "
             << results["soak.private.round2"].median << "]"
             << ", \"menuEntered\": " << (results["menu.entered"].median > 0 ? "true" : "false") << "}}";
    }
    json << "\n  ]";

    const CatalogueLoadFigures catalogue = MeasureCatalogueLoad();
    if (catalogue.measured) {
        PrintCatalogueLoad(catalogue);
        json << ",\n  \"catalogueLoad\": {\"shippedBytes\": " << catalogue.shippedBytes
             << ", \"shippedMicroseconds\": " << catalogue.shippedMicroseconds
             << ", \"hostileBytes\": " << catalogue.hostileBytes
             << ", \"sharedMicroseconds\": " << catalogue.sharedMicroseconds
             << ", \"overlappingMicroseconds\": " << catalogue.overlappingMicroseconds
             << ", \"perByteHostileToShipped\": " << catalogue.perByteRatio << "}";
    } else {
        std::fprintf(stderr, "TitleBench: the catalogue load could not be measured\n");
        ok = false;
    }
    json << "\n}\n";
    std::ofstream out(jsonFile.c_str());
    out << json.str();
    std::printf("JSON written to %s\n", jsonFile.c_str());
    if (chart.Save(std::wstring(chartFile.begin(), chartFile.end()))) {
        std::printf("chart written to %s\n", chartFile.c_str());
    } else {
        std::fprintf(stderr, "TitleBench: the chart %s could not be written\n", chartFile.c_str());
        ok = false;
    }
    return ok ? 0 : 1;
}

std::string Narrow(const wchar_t* text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], size, nullptr, nullptr);
    return result;
}

} // namespace

int main()
{
    int argc = 0;
    wchar_t** wargv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(Narrow(wargv[i]));
    ::LocalFree(wargv);

    std::string mode, resultFile, shotFile, jsonFile = "bench.json", chartFile = "bench.png";
    BenchScene::ImageSet images = BenchScene::ImageSet::DesignSize;
    BarSize size = kBarSizes[0];
    int creationRuns = kDefaultCreationRuns;
    double soakScale = 1.0;
    int titleCharacters = 20;
    bool clipChildren = false;
    std::string saveRatiosFile, besideFile;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--title-sweep" && i + 4 < args.size()) {
            mode = args[i];
            size = BarSize{std::atoi(args[i + 1].c_str()), std::atoi(args[i + 2].c_str()),
                           static_cast<float>(std::atof(args[i + 3].c_str()))};
            titleCharacters = std::atoi(args[i + 4].c_str());
            i += 4;
        } else if ((args[i] == "--scene" || args[i] == "--create" || args[i] == "--create-floor" ||
                    args[i] == "--dpi-change" ||
                    args[i] == "--breakdown") &&
                   i + 3 < args.size()) {
            mode = args[i];
            size = BarSize{std::atoi(args[i + 1].c_str()), std::atoi(args[i + 2].c_str()),
                           static_cast<float>(std::atof(args[i + 3].c_str()))};
            i += 3;
        } else if (args[i] == "--catalogue") {
            mode = args[i];
        } else if (args[i] == "--result" && i + 1 < args.size()) {
            resultFile = args[++i];
        } else if (args[i] == "--shot" && i + 1 < args.size()) {
            shotFile = args[++i];
        } else if (args[i] == "--images" && i + 1 < args.size()) {
            images = args[++i] == "per-scale" ? BenchScene::ImageSet::PerScale : BenchScene::ImageSet::DesignSize;
        } else if (args[i] == "--chart" && i + 1 < args.size()) {
            chartFile = args[++i];
        } else if (args[i] == "--json" && i + 1 < args.size()) {
            jsonFile = args[++i];
        } else if (args[i] == "--creation-runs" && i + 1 < args.size()) {
            creationRuns = std::atoi(args[++i].c_str());
        } else if (args[i] == "--clip-children") {
            clipChildren = true;
        } else if (args[i] == "--save-ratios" && i + 1 < args.size()) {
            saveRatiosFile = args[++i];
        } else if (args[i] == "--beside" && i + 1 < args.size()) {
            besideFile = args[++i];
        } else if (args[i] == "--soak-scale" && i + 1 < args.size()) {
            soakScale = std::atof(args[++i].c_str());
        } else {
            std::fprintf(stderr, "TitleBench: unknown argument %s\n", args[i].c_str());
            return 64;
        }
    }

    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    int status;
    if (mode == "--catalogue") {
        const CatalogueLoadFigures catalogue = MeasureCatalogueLoad();
        PrintCatalogueLoad(catalogue);
        std::fflush(stdout);
        return catalogue.measured ? 0 : 1;
    }
    if (mode == "--scene")
        status = RunScene(size, resultFile, soakScale, clipChildren);
    else if (mode == "--title-sweep")
        status = RunTitleSweep(size, titleCharacters, resultFile);
    else if (mode == "--create")
        status = RunCreate(size, images, resultFile);
    else if (mode == "--create-floor")
        status = RunCreateFloor(size, resultFile);
    else if (mode == "--dpi-change")
        status = RunDpiChange(size, resultFile);
    else if (mode == "--breakdown")
        status = RunBreakdown(size, images, shotFile);
    else
        status = RunAll(jsonFile, chartFile, creationRuns, soakScale, saveRatiosFile, besideFile);
    // The module's bar is never torn down; leave GDI+ running for its last paints rather than shut down under it.
    std::fflush(stdout);
    return status;
}
