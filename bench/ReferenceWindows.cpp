/*
 * Provides ordinary windows whose repaint and resize times a title bar can be compared with: one
 * with the system's caption, one filled by a single block copy, and one that spreads such copies
 * over child windows. The constructor creates and stacks them, and the methods below redraw them
 * synchronously so that a caller can time the call. The floor windows share one FloorState and one
 * memory bitmap. CaptionMetricsAtScale separately changes the system-wide caption sizes for as
 * long as it lives.
 */
#include "bench/ReferenceWindows.h"

#include <algorithm>

#include "winframe/DpiScale.h"

namespace {

const wchar_t kFloorClass[] = L"TitleBenchFloor";
const wchar_t kCaptionedClass[] = L"TitleBenchCaptioned";

// One instance serves the floor, the child floor and its children. The DC is borrowed from
// ReferenceWindows, which has to outlive their painting.
struct FloorState {
    HDC source;
    int width;
    int height;
};

} // namespace

LRESULT CALLBACK ReferenceWindows::FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(window, &ps);
        const auto* state = reinterpret_cast<const FloorState*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        // Copies the full width even in a narrow child; the window's DC clips the copy to its
        // client area.
        if (state)
            ::BitBlt(dc, 0, 0, state->width, state->height, state->source, 0, 0, SRCCOPY);
        ::EndPaint(window, &ps);
        return 0;
    }
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

// Scales the current non-client metrics and sets them for the whole session, so the system caption
// is drawn at the bar's scale. If the metrics cannot be read, nothing is changed.
CaptionMetricsAtScale::CaptionMetricsAtScale(float scale)
{
    m_before.cbSize = sizeof(m_before);
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(m_before), &m_before, 0))
        return;
    // Set before the change is tried, so the destructor puts the old metrics back even when a
    // later step returns early.
    m_saved = true;
    NONCLIENTMETRICSW metrics = m_before;
    const WTL::DpiScale dpi(scale);
    metrics.iBorderWidth = dpi.Scaled(metrics.iBorderWidth);
    metrics.iCaptionWidth = dpi.Scaled(metrics.iCaptionWidth);
    metrics.iCaptionHeight = dpi.Scaled(metrics.iCaptionHeight);
    metrics.lfCaptionFont.lfHeight = dpi.Scaled(metrics.lfCaptionFont.lfHeight);
    metrics.iPaddedBorderWidth = dpi.Scaled(metrics.iPaddedBorderWidth);
    // Not written to the profile: the change lasts as long as this benchmark's session at most.
    if (!::SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return;
    NONCLIENTMETRICSW applied = {};
    applied.cbSize = sizeof(applied);
    // Reads the metrics back and compares the caption height, so a call that reports success
    // without taking effect does not count as applied.
    m_applied = ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(applied), &applied, 0) &&
                applied.iCaptionHeight == metrics.iCaptionHeight;
}

CaptionMetricsAtScale::~CaptionMetricsAtScale()
{
    if (m_saved)
        ::SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(m_before), &m_before, 0);
}

ReferenceWindows::ReferenceWindows(int width, int barHeight, int captionedHeight, int top, int windows)
{
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW floorClass = {};
    floorClass.cbSize = sizeof(floorClass);
    floorClass.lpfnWndProc = FloorProc;
    floorClass.hInstance = instance;
    floorClass.lpszClassName = kFloorClass;
    ::RegisterClassExW(&floorClass);
    WNDCLASSEXW captionedClass = {};
    captionedClass.cbSize = sizeof(captionedClass);
    captionedClass.lpfnWndProc = ::DefWindowProcW;
    captionedClass.hInstance = instance;
    captionedClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    captionedClass.lpszClassName = kCaptionedClass;
    ::RegisterClassExW(&captionedClass);

    // A client area one pixel high gives the least height for frame and caption. If those need 39,
    // the frame is 40 high, and a captionedHeight of 160 wins below.
    RECT frame = {0, 0, width, 1};
    ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // As tall as the bar's host: the system's caption and frame over a client area that it erases.
    m_captionedHeight = std::max<int>(frame.bottom - frame.top, captionedHeight);
    const int gap = 20;
    m_captioned = ::CreateWindowExW(0, kCaptionedClass, L"libTitle benchmark - system caption",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, top, width, m_captionedHeight, nullptr,
                                    nullptr, instance, nullptr);

    HDC screen = ::GetDC(nullptr);
    m_floorDc.reset(::CreateCompatibleDC(screen));
    // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and a bitmap
    // compatible with it would be monochrome too.
    m_floorBitmap.reset(::CreateCompatibleBitmap(screen, width, barHeight));
    ::ReleaseDC(nullptr, screen);
    // The previous bitmap is kept so that the destructor can select it back.
    m_floorOldBitmap = ::SelectObject(m_floorDc, m_floorBitmap);
    RECT all = {0, 0, width, barHeight};
    WTL::CBrush fill(::CreateSolidBrush(RGB(0x2B, 0x2F, 0x36)));
    ::FillRect(m_floorDc, &all, fill);

    // With top 0, a captioned window of 160 and a bar of 60, the floor starts at 180, the child
    // floor at 260, and m_bottom is 320.
    const int floorTop = top + m_captionedHeight + gap;
    m_floor = ::CreateWindowExW(0, kFloorClass, L"", WS_POPUP | WS_VISIBLE, 0, floorTop, width, barHeight, nullptr,
                                nullptr, instance, nullptr);
    auto* state = new FloorState{m_floorDc.get(), width, barHeight};
    ::SetWindowLongPtrW(m_floor, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));

    // The child floor: the same block copy in the window and in each child, the children side by side.
    m_childFloor = ::CreateWindowExW(0, kFloorClass, L"", WS_POPUP | WS_VISIBLE, 0, floorTop + barHeight + gap, width,
                                     barHeight, nullptr, nullptr, instance, nullptr);
    ::SetWindowLongPtrW(m_childFloor, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    m_bottom = floorTop + barHeight + gap + barHeight;
    // `windows` counts the child floor itself. With 10 windows and a width of 1000 there are 9
    // children of 100 each, from x = 100 on, and the first 100 pixels stay the parent's own. The
    // max keeps 0 windows from giving -1 children.
    const int children = std::max(0, windows - 1);
    const int childWidth = children > 0 ? width / (children + 1) : 0;
    for (int i = 0; i < children; ++i) {
        HWND child = ::CreateWindowExW(0, kFloorClass, L"", WS_CHILD | WS_VISIBLE, (i + 1) * childWidth, 0,
                                       childWidth, barHeight, m_childFloor, nullptr, instance, nullptr);
        ::SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    }
}

// The shared state is deleted once, through the floor window and while its handle is still valid;
// the other windows hold the same pointer and must not delete it. Selecting the old bitmap back at
// the end frees m_floorBitmap for deletion by its wrapper.
ReferenceWindows::~ReferenceWindows()
{
    delete reinterpret_cast<FloorState*>(::GetWindowLongPtrW(m_floor, GWLP_USERDATA));
    ::DestroyWindow(m_childFloor);
    ::DestroyWindow(m_floor);
    ::DestroyWindow(m_captioned);
    ::SelectObject(m_floorDc, m_floorOldBitmap);
}

// RDW_FRAME adds the caption and borders to the repaint and takes effect only together with
// RDW_INVALIDATE.
void ReferenceWindows::RepaintCaptioned() const
{
    ::RedrawWindow(m_captioned, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void ReferenceWindows::RepaintFloor() const
{
    ::RedrawWindow(m_floor, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// RDW_ALLCHILDREN brings the children into the same call, so its time covers one block copy per
// window.
void ReferenceWindows::RepaintChildFloor() const
{
    ::RedrawWindow(m_childFloor, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The height stays as created, and SWP_NOMOVE makes the two zeros meaningless. The redraw does not
// invalidate, so it paints just what the resize itself left to be painted.
void ReferenceWindows::ResizeCaptioned(int width) const
{
    ::SetWindowPos(m_captioned, nullptr, 0, 0, width, m_captionedHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::RedrawWindow(m_captioned, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}
