// minimal-host: the smallest complete host of libTitle.dll. It loads the module, registers it, answers
// every request, creates and resizes the bar, and shuts down in the right order. Run it with
// --screenshot FILE.bmp to save the window once it has painted and exit (for scripted runs), with
// --scale 1.5 for another DPI scale, --dpi-change 2 to go through a DPI change to another scale first
// (WM_DPICHANGED, as the system sends it) and --language de for the German texts.
#include <windows.h>

#include <gdiplus.h>
#include <ole2.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libTitle/frame/TitleFrame.h"
#include "libTitle/host/I18n.h"
#include "libTitle/module/ModuleCommand.h"
#include "libTitle/module/ModuleHost.h"
#include "libTitle/module/TitlebarParams.h"

namespace {

constexpr UINT_PTR kUpdateTimer = 1;
constexpr UINT_PTR kScreenshotTimer = 2;

float g_scale = 1.0f;                 // 1.0 = 100 %; never a percentage
ModuleHost g_host = {};               // must outlive every call of the module
ModuleImageTable g_images;            // the host's bitmaps, alive while the module may paint
std::vector<std::unique_ptr<Gdiplus::Bitmap>> g_bitmaps;
std::unique_ptr<Gdiplus::Font> g_titleFont;
HFONT g_stripFont = nullptr;
// Fonts a module that did not carry out a DPI change still draws with: freed at shutdown only.
std::vector<std::unique_ptr<Gdiplus::Font>> g_keptFonts;
std::vector<HFONT> g_keptStripFonts;
HWND g_main = nullptr;
HWND g_bar = nullptr;
HWND g_focusBack = nullptr; // the control that had the keyboard when the window went inactive
// Posted to the window when it becomes active: the keyboard goes back to that control once the
// activation has settled (the system gives the window itself the focus meanwhile).
constexpr UINT WM_APP_FOCUS_BACK = WM_APP + 1;
std::wstring g_screenshot;
std::wstring g_newTitle;  // --title: set once the bar is there, as a document application does
bool g_altSpace = false;  // --alt-space: press Alt+Space before the screenshot and report the window menu
std::string g_language; // the texts' language ("de"); English when empty
float g_dpiChange = 0.0f; // --dpi-change: the scale to change to before the screenshot, as WM_DPICHANGED says
int g_exitCode = 0;
const std::map<std::string, std::string> kUrls = {
    {LIBTITLE_URL_HELP, "https://example.com/help"},         {LIBTITLE_URL_PRODUCT, "https://example.com/"},
    {LIBTITLE_URL_QUESTION, "https://example.com/faq"},      {LIBTITLE_URL_SUPPORT, "https://example.com/support"},
    {LIBTITLE_URL_FACEBOOK, "https://facebook.com/"},        {LIBTITLE_URL_TWITTER, "https://twitter.com/"},
    {LIBTITLE_URL_GOOGLE, "https://youtube.com/"}};

// The module's rule for a design size: trunc(value x scale) in single precision (see CMakeLists.txt).
int Scaled(int value) { return static_cast<int>(static_cast<float>(value) * g_scale); }

void SendToModule(const char* command, void* data = nullptr, HWND hwnd = nullptr, ModuleCommand* out = nullptr)
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = command;
    record.data = data;
    record.hwnd = hwnd;
    if (g_host.handler) // read afresh: RegisterModule installs it
        g_host.handler(&record);
    if (out)
        *out = record;
}

// A command with an integer argument; returns the module's answer in `value` (0 from a module without it).
int64_t SendToModuleArg(const char* command, int64_t arg)
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = command;
    record.arg = arg;
    if (g_host.handler)
        g_host.handler(&record);
    return record.value;
}

// Every record the module sends arrives here, on the message-loop thread, and is answered before return.
void __cdecl HostSend(ModuleCommand* r)
{
    if (r->kind == 1) // a registration: an announcement of a name, never a request to act on
        return;
    if (IsCommand(r->command, LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT)) {
        r->data = new float(g_scale); // the module deletes it
    } else if (IsCommand(r->command, LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT)) {
        r->data = g_titleFont.get(); // "font:gdiplus:16:bold": 16 px at 100 %
    } else if (IsCommand(r->command, LIBPLATFORM_COMMAND_GET_FONT)) {
        r->data = g_stripFont;       // "font:15:normal"
    } else if (IsCommand(r->command, LIBPLATFORM_COMMAND_FIND_URL)) {
        const auto it = r->key ? kUrls.find(r->key) : kUrls.end();
        r->data = it == kUrls.end() ? nullptr : const_cast<char*>(it->second.c_str());
    } else if (IsCommand(r->command, LIBTITLE_COMMAND_MODULE_LOADED)) {
        r->value = r->arg == 1 ? 1 : 0; // category 1 ("Gearloft") is loaded here
    } else if (IsCommand(r->command, LIBTITLE_COMMAND_CHANGE_TYPE)) {
        std::printf("category %d\n", static_cast<int>(r->value));
    } else if (IsCommand(r->command, LIBTITLE_COMMAND_PRESS_MAX_OR_RESET)) {
        ::PostMessageW(g_main, WM_SYSCOMMAND, ::IsZoomed(g_main) ? SC_RESTORE : SC_MAXIMIZE, 0);
    } else if (IsCommand(r->command, LIBTITLE_COMMAND_CHECK_FOR_UPDATE)) {
        ::SetTimer(g_main, kUpdateTimer, 1000, nullptr); // a check of our own; offered again when it ends
    } else if (IsCommand(r->command, LIBTITLE_COMMAND_OPEN_ABOUT) || IsCommand(r->command, LIBTITLE_COMMAND_OPEN_FEEDBACK) ||
               IsCommand(r->command, LIBPLATFORM_COMMAND_OPEN_SETTING)) {
        std::printf("%s\n", r->command);
    }
    std::fflush(stdout);
}

// Design-size button images: a plain square, lighter when pressed (the keys go normal, pressed, ...).
void MakeImages()
{
    const char* const keys[] = LIBTITLE_IMAGE_KEYS;
    for (size_t i = 0; i < sizeof(keys) / sizeof(keys[0]); ++i) {
        const bool pressed = i % 2 == 1;
        auto bitmap = std::make_unique<Gdiplus::Bitmap>(LIBTITLE_DESIGN_IMAGE_SIZE, LIBTITLE_DESIGN_IMAGE_SIZE,
                                                        PixelFormat32bppARGB);
        Gdiplus::Graphics graphics(bitmap.get());
        graphics.Clear(pressed ? Gdiplus::Color(255, 0xF0, 0xC0, 0x60) : Gdiplus::Color(255, 0xE0, 0xA0, 0x30));
        g_images[keys[i]] = bitmap.get();
        g_bitmaps.push_back(std::move(bitmap));
    }
}

bool SaveScreenshot(HWND window, const std::wstring& path)
{
    RECT client;
    ::GetClientRect(window, &client);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB};
    void* bits = nullptr;
    HDC windowDc = ::GetDC(window);
    HDC memoryDc = ::CreateCompatibleDC(windowDc);
    HBITMAP dib = ::CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memoryDc, dib);
    ::BitBlt(memoryDc, 0, 0, client.right, client.bottom, windowDc, 0, 0, SRCCOPY);
    ::SelectObject(memoryDc, old);
    const DWORD size = static_cast<DWORD>(client.right * client.bottom * 4);
    BITMAPFILEHEADER file = {0x4D42, static_cast<DWORD>(sizeof(file) + sizeof(info.bmiHeader) + size), 0, 0,
                             static_cast<DWORD>(sizeof(file) + sizeof(info.bmiHeader))};
    FILE* out = _wfopen(path.c_str(), L"wb");
    const bool ok = out && std::fwrite(&file, sizeof(file), 1, out) == 1 &&
                    std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out) == 1 &&
                    std::fwrite(bits, size, 1, out) == 1;
    if (out)
        std::fclose(out);
    ::DeleteObject(dib);
    ::DeleteDC(memoryDc);
    ::ReleaseDC(window, windowDc);
    return ok;
}

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

// The fonts for the scale of the moment, already scaled: the module does not scale fonts.
void MakeFonts()
{
    g_titleFont = std::make_unique<Gdiplus::Font>(L"Tahoma", LibTitleTitleFontSize(g_scale), Gdiplus::FontStyleBold,
                                                  Gdiplus::UnitPixel);
    g_stripFont = ::CreateFontW(-LibTitleStripFontHeight(g_scale), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                L"Tahoma");
}

// The window reached a monitor of another scale (`dpi`; `suggested` is where the system puts the window).
void OnDpiChanged(HWND window, UINT dpi, const RECT& suggested)
{
    g_scale = static_cast<float>(dpi) / 96.0f;
    // New fonts first; the old ones stay alive until the module has let them go.
    std::unique_ptr<Gdiplus::Font> oldTitleFont = std::move(g_titleFont);
    const HFONT oldStripFont = g_stripFont;
    MakeFonts();
    ::SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    LibTitleFrame_SetScale(window, g_scale);
    if (!g_bar)
        return;
    RECT client;
    ::GetClientRect(window, &client);
    RECT place = {0, 0, client.right, LibTitleFrame_BarHeight(g_scale)};
    ModuleCommand answer = {};
    SendToModule(LIBTITLE_COMMAND_DPI_CHANGED, &place, nullptr, &answer);
    if (answer.value == 1) {
        // The module holds none of the old fonts now (this host's images are design-size, kept at every scale).
        oldTitleFont.reset();
        ::DeleteObject(oldStripFont);
        LibTitleFrame_AttachBar(g_bar); // the bar made new windows (its tabs) for the new fonts
        std::printf("dpi changed to %d %%\n", static_cast<int>(dpi * 100 / 96));
    } else {
        // Not carried out (an older module): it still draws with the old fonts, which stay.
        g_keptFonts.push_back(std::move(oldTitleFont));
        g_keptStripFonts.push_back(oldStripFont);
    }
    std::fflush(stdout);
    int32_t width = client.right;
    SendToModule(LIBTITLE_COMMAND_CHANGE_SIZE, &width);
}

// Keeps the control that has the keyboard (one of the bar's too) for when the window is active again;
// the window itself having it keeps none, and a focus that has gone already leaves what was kept.
void RememberFocus(HWND window)
{
    const HWND focus = ::GetFocus();
    if (focus == window)
        g_focusBack = nullptr;
    else if (focus && ::IsChild(window, focus))
        g_focusBack = focus;
}

// Gives the keyboard back to the control that had it, if the window is active and that control can
// still take it.
void GiveFocusBack(HWND window)
{
    if (::GetActiveWindow() != window || ::IsIconic(window))
        return; // not back yet: the next activation asks again
    const HWND back = g_focusBack;
    g_focusBack = nullptr;
    if (back && ::IsChild(window, back) && ::IsWindowVisible(back) && ::IsWindowEnabled(back))
        ::SetFocus(back);
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (g_bar) {
            int32_t width = LOWORD(lParam);
            SendToModule(LIBTITLE_COMMAND_CHANGE_SIZE, &width);
        }
        return 0;
    case WM_TIMER:
        ::KillTimer(window, wParam);
        if (wParam == kUpdateTimer) // our check is over and found nothing newer: a screen reader hears so
            SendToModuleArg(LIBTITLE_COMMAND_UPDATE_CHECKED, LIBTITLE_UPDATE_UP_TO_DATE);
        if (wParam == kUpdateTimer)
            SendToModule(LIBTITLE_COMMAND_CHECK_FOR_UPDATE); // our check is over: offer it again
        if (wParam == kScreenshotTimer) {
            if (g_dpiChange > 0.0f) {
                // As the system says it when the window reaches a monitor of that scale.
                RECT rect;
                ::GetWindowRect(window, &rect);
                const float factor = g_dpiChange / g_scale;
                rect.right = rect.left + static_cast<LONG>(static_cast<float>(rect.right - rect.left) * factor);
                rect.bottom = rect.top + static_cast<LONG>(static_cast<float>(rect.bottom - rect.top) * factor);
                const WORD dpi = static_cast<WORD>(g_dpiChange * 96.0f);
                ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&rect));
                ::UpdateWindow(window);
            }
            if (g_altSpace) // Alt+Space as the window receives it; returns when the menu has closed
                ::SendMessageW(window, WM_SYSCHAR, VK_SPACE, MAKELPARAM(1, KF_ALTDOWN));
            g_exitCode = SaveScreenshot(window, g_screenshot) ? 0 : 4;
            ::DestroyWindow(window);
        }
        return 0;
    case WM_ACTIVATE:
        // The bar dims with the window, as a system caption does.
        if (g_bar)
            SendToModuleArg(LIBTITLE_COMMAND_SET_ACTIVE, LOWORD(wParam) != WA_INACTIVE ? 1 : 0);
        // A dialog, another window or a minimise takes the keyboard away: the control that had it gets it
        // back when the window is active again.
        if (LOWORD(wParam) == WA_INACTIVE)
            RememberFocus(window);
        else if (g_focusBack)
            ::PostMessageW(window, WM_APP_FOCUS_BACK, 0, 0);
        break;
    case WM_SETFOCUS: // activated while minimised, the window gets the focus only once restored
        if (g_focusBack)
            ::PostMessageW(window, WM_APP_FOCUS_BACK, 0, 0);
        return 0;
    case WM_SYSCOMMAND: // minimising may take the focus away before the window is told it is inactive
        if ((wParam & 0xFFF0) == SC_MINIMIZE)
            RememberFocus(window);
        break;
    case WM_APP_FOCUS_BACK:
        GiveFocusBack(window);
        return 0;
    case WM_SETTEXT: {
        // The window's text is the document's title: the bar shows it too (the module copies it).
        const LRESULT result = ::DefWindowProcW(window, message, wParam, lParam);
        ModuleCommand answer = {};
        if (g_bar)
            SendToModule(LIBTITLE_COMMAND_SET_TITLE, reinterpret_cast<void*>(lParam), nullptr, &answer);
        if (g_bar && answer.value == 1)
            std::printf("title taken\n");
        std::fflush(stdout);
        return result;
    }
    case WM_DPICHANGED:
        OnDpiChanged(window, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_ENTERIDLE:
        // Alt+Space opened the window's own menu (the bar replaced the caption, not WS_SYSMENU).
        if (g_altSpace && wParam == MSGF_MENU) {
            g_altSpace = false;
            std::printf("window menu open\n");
            std::fflush(stdout);
            ::EndMenu();
        }
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::wcscmp(argv[i], L"--screenshot") == 0)
            g_screenshot = argv[++i];
        else if (std::wcscmp(argv[i], L"--scale") == 0)
            g_scale = std::wcstof(argv[++i], nullptr);
        else if (std::wcscmp(argv[i], L"--dpi-change") == 0)
            g_dpiChange = std::wcstof(argv[++i], nullptr);
        else if (std::wcscmp(argv[i], L"--title") == 0)
            g_newTitle = argv[++i];
        else if (std::wcscmp(argv[i], L"--language") == 0)
            for (const wchar_t* c = argv[++i]; *c; ++c)
                g_language += static_cast<char>(*c); // language names are plain ASCII
    }
    for (int i = 1; i < argc; ++i)
        g_altSpace = g_altSpace || std::wcscmp(argv[i], L"--alt-space") == 0;
    ::LocalFree(argv);

    // COM on this thread, the bar's, before the create: the bar hands its accessible objects out through it.
    const HRESULT com = ::OleInitialize(nullptr);
    // The host starts GDI+ (the module never does) and keeps it running until the module's windows are gone.
    ULONG_PTR gdiplus = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplus, &input, nullptr);
    MakeImages();
    MakeFonts();

    if (!g_language.empty())
        I18nSetLanguage(nullptr, g_language.c_str()); // the texts are read once, at the create

    // libTitle.dll beside the executable, with Module.View.dll, libBasic.dll, libI18n.dll and the runtime.
    HMODULE module = ::LoadLibraryW(L"libTitle.dll");
    auto registerModule = module ? reinterpret_cast<RegisterModuleFunction>(
                                       reinterpret_cast<void*>(::GetProcAddress(module, "RegisterModule")))
                                 : nullptr;
    if (!registerModule) {
        std::fprintf(stderr, "minimal-host: cannot load libTitle.dll (error %lu)\n", ::GetLastError());
        return 2;
    }
    g_host = {&HostSend, nullptr, 1, &g_images};
    registerModule(&g_host); // nine registration records arrive; g_host.handler is set

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = &MainProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"MinimalHost";
    ::RegisterClassW(&windowClass);
    // No system caption (the bar is the caption), resize borders, Alt+Space and snapping kept: libTitle::Frame.
    g_main = ::CreateWindowExW(0, L"MinimalHost", L"Minimal host", LIBTITLE_FRAME_STYLE, 40, 40, Scaled(800),
                               Scaled(480), nullptr, nullptr, instance, nullptr);
    LibTitleFrame_Attach(g_main, g_scale); // the whole window is client area from here on
    // Before the create: the frame has no caption, so a right-click on the bar opens the window menu.
    SendToModuleArg(LIBTITLE_COMMAND_SET_OPTIONS, LIBTITLE_FRAME_OPTIONS);
    RECT client;
    ::GetClientRect(g_main, &client);
    TitlebarParams params;
    params.rect = {0, 0, client.right, LibTitleFrame_BarHeight(g_scale)};
    params.title = L"Minimal host";
    ModuleCommand created;
    SendToModule(LIBTITLE_COMMAND_CREATE_TITLEBAR, &params, g_main, &created);
    g_bar = created.hwnd != g_main ? created.hwnd : nullptr; // the parent's handle back: no bar
    if (g_bar)
        LibTitleFrame_AttachBar(g_bar); // the resize borders reach over the bar
    int32_t width = client.right;
    SendToModule(LIBTITLE_COMMAND_CHANGE_SIZE, &width); // WM_SIZE came before the bar existed
    ::ShowWindow(g_main, g_screenshot.empty() ? show : SW_SHOWNORMAL);
    ::UpdateWindow(g_main);
    SendToModule(LIBTITLE_COMMAND_CHECK_FOR_UPDATE); // the menu's update check may be offered
    if (!g_newTitle.empty())
        ::SetWindowTextW(g_main, g_newTitle.c_str()); // WM_SETTEXT hands it to the bar
    if (!g_screenshot.empty())
        ::SetTimer(g_main, kScreenshotTimer, 500, nullptr);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        // F6 moves the keyboard between the window and the title bar (into the bar, and back out).
        if (message.message == WM_KEYDOWN && message.wParam == VK_F6 &&
            (message.hwnd == g_main || ::IsChild(g_main, message.hwnd))) {
            SendToModule(LIBTITLE_COMMAND_FOCUS);
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    // Shutdown: the bar's windows died with the main window; now what the module borrowed, then GDI+.
    // No FreeLibrary: the module's title bar object lives until the process ends.
    g_titleFont.reset();
    ::DeleteObject(g_stripFont);
    g_keptFonts.clear();
    for (HFONT font : g_keptStripFonts)
        ::DeleteObject(font);
    g_images.clear();
    g_bitmaps.clear();
    Gdiplus::GdiplusShutdown(gdiplus);
    if (SUCCEEDED(com))
        ::OleUninitialize();
    return g_exitCode;
}
