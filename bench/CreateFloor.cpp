/*
 * Builds a plain window tree shaped like a title bar and clocks it, as the yardstick for a real
 * bar's creation. The constructor does the work in a fixed order: parent window and fonts first,
 * outside the clock, then the font requests, class registrations, windows, tooltip and first paint
 * inside it. BarProc and ChildProc do the painting; BarProc finds its font through g_state, which
 * the constructor fills and attaches to the bar window. GDI+ must be running before a floor is
 * built.
 */
#include "bench/CreateFloor.h"

#include <commctrl.h>
#include <gdiplus.h>

#include "bench/Samples.h"
#include "tests/support/RecordingHost.h"
#include "winframe/DpiScale.h"
#include "winframe/GdiHandle.h"

namespace {

const wchar_t kParentClass[] = L"TitleBenchFloorHost";
const wchar_t kBarClass[] = L"TitleBenchFloorBar";
const wchar_t kChildClass[] = L"TitleBenchFloorChild";

// The bar's shape at 100 %: two tabs at the left, a strip of seven buttons at the right.
constexpr int kTabWidth = 90;
constexpr int kTabHeight = 30;
constexpr int kButtonSize = 24;
constexpr int kButtons = 7;
constexpr int kTooltipTools = 3;
constexpr int kStripGap = 15;
// Of the seven, the one of maximise and restore that the window's state does not call for is hidden.
constexpr int kHiddenButton = 5;
// The host's fonts at the scale's size, as the bar's host answers them.
constexpr int kStripFontHeight = 15;
constexpr float kBarFontPixels = 16.0f;

// Attached to the bar window as its user data. The font is borrowed: it points at a static font of
// the constructor.
struct BarState {
    Gdiplus::Font* font;
};

LRESULT CALLBACK BarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returning 1 claims the background is already erased, so the fill in WM_PAINT is not preceded
    // by another one.
    if (message == WM_ERASEBKGND)
        return 1;
    if (message != WM_PAINT)
        return ::DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(window, &ps);
    RECT client = {};
    ::GetClientRect(window, &client);
    ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(DKGRAY_BRUSH)));
    const auto* state = reinterpret_cast<const BarState*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // The user data is zero until the constructor sets it, and a paint before that would fill
    // without text. The Graphics lives in this inner block so that it is gone before EndPaint
    // gives the DC back.
    if (state && state->font) {
        Gdiplus::Graphics graphics(dc);
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 255, 255, 255));
        graphics.DrawString(L"libTitle benchmark", -1, state->font,
                            Gdiplus::PointF(static_cast<float>(client.right) / 2.0f, 4.0f), &brush);
    }
    ::EndPaint(window, &ps);
    return 0;
}

LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message != WM_PAINT)
        return ::DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(window, &ps);
    RECT client = {};
    ::GetClientRect(window, &client);
    // One block copy of a surface made for it.
    WTL::UniqueMemoryDc source(::CreateCompatibleDC(dc));
    WTL::CBitmap bitmap(::CreateCompatibleBitmap(dc, client.right, client.bottom));
    // GDI does not delete a bitmap that is still selected into a DC, so the old one is kept and
    // put back before the two wrappers go out of scope.
    const HGDIOBJ old = ::SelectObject(source.get(), bitmap.get());
    ::BitBlt(dc, 0, 0, client.right, client.bottom, source.get(), 0, 0, SRCCOPY);
    ::SelectObject(source.get(), old);
    ::EndPaint(window, &ps);
    return 0;
}

void Register(const wchar_t* name, WNDPROC proc)
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    ::RegisterClassExW(&windowClass);
}

// For a child window the menu parameter of CreateWindowExW carries the control id, hence the cast
// from int to HMENU.
HWND Child(const wchar_t* className, HWND parent, int x, int y, int width, int height, int id, bool visible = true)
{
    return ::CreateWindowExW(0, className, L"", WS_CHILD | (visible ? WS_VISIBLE : 0), x, y, width, height, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr),
                             nullptr);
}

// One of the (current recording) host's answers, asked for as the module asks.
void* Ask(const char* command, const char* key)
{
    ModuleCommand record = {};
    record.command = command;
    record.key = key;
    RecordingHost::SendEntry(&record);
    return record.data;
}

// Static storage, because the bar window keeps a raw pointer to it.
BarState g_state = {};

} // namespace

CreateFloor::CreateFloor(int width, int barHeight, float scale)
{
    Register(kParentClass, ::DefWindowProcW);
    // The window is shown and 100 pixels taller than the bar, and it exists before the clock
    // starts, so its cost is not counted.
    m_parent = ::CreateWindowExW(0, kParentClass, L"libTitle benchmark floor", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                 0, 0, width, barHeight + 100, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    // The host's fonts exist before the bar is asked for, on this side as on the bar's: the clock starts
    // with the first request, which only looks them up.
    static RecordingHost host;
    host.SetDpiScale(scale);
    const WTL::DpiScale dpi(scale);
    // Both fonts are static so that the captureless lambdas below can name them. They are
    // initialised by the first floor of the process, so a second one at another scale would be
    // handed the first one's fonts. At scale 1.5 this font is 16 * 1.5 = 24 pixels.
    static Gdiplus::Font barFont(L"Tahoma", kBarFontPixels * scale, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
    // A negative height asks GDI for that character height; a positive one would mean the cell
    // height, internal leading included.
    static WTL::CFont stripFont(::CreateFontW(-dpi.Scaled(kStripFontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                              DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                              DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma"));
    host.SetAnswer(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, [](ModuleCommand& record) { record.data = &barFont; });
    host.SetAnswer(LIBPLATFORM_COMMAND_GET_FONT, [](ModuleCommand& record) { record.data = stripFont.get(); });

    const double start = NowMicroseconds();
    // The answers set above ignore the key, so the unscaled 16 in it does not matter: the font
    // handed out already has the scale's size.
    g_state.font = static_cast<Gdiplus::Font*>(Ask(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, "font:gdiplus:16:bold"));
    const HFONT font = static_cast<HFONT>(Ask(LIBPLATFORM_COMMAND_GET_FONT, "font:15:normal"));
    // The module registers its window classes and the common controls inside its create: so here.
    Register(kBarClass, BarProc);
    Register(kChildClass, ChildProc);
    // This has to come before the tooltip is created, since it registers the tooltip's window
    // class.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);

    const HWND bar = Child(kBarClass, m_parent, 0, 0, width, barHeight, 1);
    ::SetWindowLongPtrW(bar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&g_state));
    // One label measured, as a tab sizes itself to its text.
    {
        HDC dc = ::GetDC(bar);
        Gdiplus::Graphics graphics(dc);
        Gdiplus::RectF box;
        graphics.MeasureString(L"My Device", -1, g_state.font, Gdiplus::PointF(0.0f, 0.0f), &box);
        ::ReleaseDC(bar, dc);
    }
    const int tabWidth = dpi.Scaled(kTabWidth);
    // The tabs stand on the bar's bottom edge: at scale 1 a bar 60 high puts their top at 60 - 30
    // = 30.
    const int tabTop = barHeight - dpi.Scaled(kTabHeight);
    Child(kChildClass, bar, 0, tabTop, tabWidth, dpi.Scaled(kTabHeight), 5000);
    Child(kChildClass, bar, tabWidth, tabTop, tabWidth, dpi.Scaled(kTabHeight), 5001);
    const int button = dpi.Scaled(kButtonSize);
    const int gap = dpi.Scaled(kStripGap);
    // At scale 1 this is 7 * (24 + 15) = 273, so in a bar 1000 wide the strip starts at 727.
    const int stripWidth = kButtons * (button + gap);
    const HWND strip = Child(kChildClass, bar, width - stripWidth, 0, stripWidth, barHeight, 5100);
    HWND buttons[kButtons] = {};
    for (int i = 0; i < kButtons; ++i) {
        // Buttons 0 to 4 take slots 0 to 4, the hidden button 5 takes slot 4 again and button 6
        // takes slot 5. The strip's seventh slot therefore stays empty.
        const int slot = i < kHiddenButton ? i : i - 1; // the hidden one shares its twin's place
        buttons[i] = Child(kChildClass, strip, slot * (button + gap), (barHeight - button) / 2, button, button,
                           5050 + i, i != kHiddenButton);
    }
    // A popup with m_parent as its owner, not its parent, so it is destroyed along with m_parent
    // though it is no child of it.
    const HWND tooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                           WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                           CW_USEDEFAULT, CW_USEDEFAULT, m_parent, nullptr,
                                           ::GetModuleHandleW(nullptr), nullptr);
    for (int i = 0; i < kTooltipTools; ++i) {
        TOOLINFOW tool = {};
        // The structure's size without its last, later added field, which older common controls
        // accept too; they reject the full size.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = buttons[i];
        tool.uId = reinterpret_cast<UINT_PTR>(buttons[i]);
        tool.lpszText = const_cast<wchar_t*>(L"Product");
        ::SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    ::SendMessageW(tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::RedrawWindow(bar, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // RDW_UPDATENOW has the pending WM_PAINT messages handled before RedrawWindow returns, so the
    // first paint lies inside the measured time.
    m_creationMicroseconds = NowMicroseconds() - start;
    // Counts the visible windows from the bar down: bar, two tabs and strip make 4, plus 7 buttons
    // less the hidden one, 10 in all. The parent and the tooltip are left out.
    m_windows = 4 + kButtons - 1;
}

// One call is enough: the bar and its descendants go with their parent, and the tooltip with its
// owner.
CreateFloor::~CreateFloor()
{
    ::DestroyWindow(m_parent);
}
