/*
 * Breaks a bar's repaint down by window and prints the costs beside those of simple yardstick
 * windows. After a warm-up it times each visible window alone, then probe windows that paint in
 * different ways, then counts the messages of a repaint and a resize step, and last times the
 * whole bar, resizing and the menu. The probe's window procedure and the message hook read
 * globals, which have to be set before a probe paints or a message is counted.
 */
#include "bench/BreakdownScene.h"

#include <windows.h>

#include <gdiplus.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/MenuScene.h"
#include "bench/SceneTiming.h"
#include "tests/support/MessagePump.h"
#include "tests/support/WindowCapture.h"
#include "winframe/CMemoryDC.h"

namespace {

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
    // A window that is neither the bar nor its direct child gets the last label, however deep it
    // lies.
    const char* kind = window == bar ? "bar" : ::GetParent(window) == bar ? "child" : "  strip's child";
    char text[96];
    std::snprintf(text, sizeof(text), "%s id=%d %ldx%ld", kind, ::GetDlgCtrlID(window), rect.right, rect.bottom);
    return text;
}

// A plain child window as a yardstick: what one paint cycle of any window costs here.
enum class ProbePaint { Nothing, FreshBuffer, KeptBuffer, BarLike };
// Chooses the work done in WM_PAINT. One window class serves all the probes, so this is set before
// a probe is created, as its first paint already reads it.
ProbePaint g_probePaint = ProbePaint::Nothing;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Reporting the erase as done keeps background filling out of the figures.
    if (message == WM_ERASEBKGND)
        return 1;
    if (message != WM_PAINT)
        return ::DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT ps;
    // BeginPaint also validates the window; without it the window would stay invalid and WM_PAINT
    // would come again.
    HDC dc = ::BeginPaint(window, &ps);
    RECT client = {};
    ::GetClientRect(window, &client);
    // Both live until the process ends and take the size of the first KeptBuffer probe. This works
    // because the probe table has one such entry, at 24x24; a larger one would need a bitmap of
    // its own size.
    static WTL::UniqueMemoryDc kept;
    static WTL::CBitmap keptBitmap;
    switch (g_probePaint) {
    case ProbePaint::Nothing:
        break;
    case ProbePaint::FreshBuffer: {
        // Making and ending the buffer is itself the work measured, so nothing is drawn into it.
        WTL::CMemoryDC buffer(dc, client);
        break;
    }
    case ProbePaint::KeptBuffer:
        // The first paint creates the bitmap. It comes before the timed runs, which therefore
        // contain the copy alone.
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
        // Declared after the surface and so destroyed before it: GDI+ has let go of the DC by the
        // time the buffer ends, and both are gone before EndPaint.
        Gdiplus::Graphics graphics(static_cast<HDC>(surface));
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        // Static, so the font is made in the first paint, ahead of the timed ones.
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

// Points to the running count's map while PrintMessagesSent has its hook installed, and is null
// otherwise.
std::map<std::pair<int, UINT>, int>* g_messageCounts = nullptr;

LRESULT CALLBACK CountMessages(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // This hook type sees sent messages, not posted ones. Counts are kept per control ID and
    // message, so windows that share an ID share a count.
    if (code == HC_ACTION && g_messageCounts)
        ++(*g_messageCounts)[{::GetDlgCtrlID(message->hwnd), message->message}];
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

template <typename Operation>
void PrintMessagesSent(const char* what, Operation operation)
{
    // The map is local, so the hook is removed and the global cleared before the function returns;
    // a later hook call would otherwise write to a dead map.
    std::map<std::pair<int, UINT>, int> counts;
    g_messageCounts = &counts;
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, CountMessages, nullptr, ::GetCurrentThreadId());
    operation();
    ::UnhookWindowsHookEx(hook);
    g_messageCounts = nullptr;
    std::printf("messages sent by one %s (control ID: message x count):\n ", what);
    // The map's order groups the output by control ID, then message. "5000:0x000f x1" would be one
    // WM_PAINT for control 5000.
    for (const auto& entry : counts)
        std::printf(" %d:0x%04x x%d", entry.first.first, entry.first.second, entry.second);
    std::printf("\n");
}

} // namespace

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
    // The bar is put in by hand because EnumChildWindows reports descendants only.
    std::vector<HWND> windows = {scene.Bar()};
    ::EnumChildWindows(scene.Bar(), CollectVisible, reinterpret_cast<LPARAM>(&windows));
    // Untimed repaints first, so that work done once in early paints does not weigh on the first
    // window timed.
    for (int i = 0; i < 20; ++i)
        scene.Repaint();

    // RDW_NOCHILDREN limits each run to the window's own paint. With it the figures of a parent
    // and its children do not overlap and can be added up in `sum`.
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
        // Placed 10 pixels below the bar, inside the host's 100 pixel client area, so that the bar
        // does not cover it. With an 80 pixel bar the probe spans 90 to 170 of the host's 180
        // rows; a bar higher than 90 would push it past the edge.
        HWND window = ::CreateWindowExW(0, probeClass.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 0, size.height + 10,
                                        probe.width, probe.height, ::GetParent(scene.Bar()), nullptr,
                                        probeClass.hInstance, nullptr);
        ::UpdateWindow(window);
        std::printf("%-44s %10.1f us\n", probe.name, repaintAlone(window));
        ::DestroyWindow(window);
    }

    PrintMessagesSent("repaint", [&] { scene.Repaint(); });
    // An uncounted step first, so that the counted one goes from one reduced width to the next:
    // for 1280, from 1270 to 1260. The full width is restored before the timings below.
    scene.ChangeSize(size.width - 10);
    PrintMessagesSent("resize step", [&] { scene.ChangeSize(size.width - 20); });
    scene.ChangeSize(size.width);

    const Samples all = Time(kRepaintRuns, [&](int) { scene.Repaint(); });
    // The median for the whole bar stands beside the sum of the single medians, so the gap between
    // them shows what repainting the windows together adds or saves.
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
