/* c-host: a host of libTitle.dll written in C, through the plain C way (LIBTITLE_OPTION_PLAIN_C). Only
 * plain C types cross: the record, a RECT and a wide string, the GDI+ flat API's handles, a percent. It
 * loads the module, asks its version, chooses the plain C way, sets the colours, the log, the web-address
 * handler and the language through the host libraries' C functions, answers every request, creates and
 * resizes the bar, and shuts down in the right order.
 *
 *   c-host [--percent 150] [--language de] [--title TEXT] [--settings FILE.ini] [--screenshot FILE.bmp]
 *          [--exercise]
 *
 * --screenshot saves the window once it has painted and exits; --exercise also sends every command the
 * module takes and prints what came back, one line each (for scripted runs). Built with CHOST_CHECKER
 * (cmake -DCHOST_CHECKER=ON), every record goes through the protocol checker, which prints the trace. */
#include <windows.h>

#include <gdiplus.h>
#include <ole2.h>
#include <shellapi.h>

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "libTitle/frame/TitleFrame.h"
#include "libTitle/host/Basic.h"
#include "libTitle/host/I18n.h"
#include "libTitle/libTitle.h"
#ifdef CHOST_CHECKER
#include "libTitle/checker/LibTitleChecker.h"
#endif

#define UPDATE_TIMER 1
#define SCREENSHOT_TIMER 2

static int g_percent = 100;             /* the scale in percent: the plain C way's DPI answer */
static LibTitleHost g_host;             /* must outlive every call of the module */
static GpFont* g_titleFont = NULL;      /* "font:gdiplus:16:bold", the host's */
static HFONT g_stripFont = NULL;        /* "font:15:normal", the host's */
static HWND g_main = NULL;
static HWND g_bar = NULL;
static HWND g_focusBack = NULL;         /* the control that had the keyboard when the window went inactive */
/* Posted to the window when it becomes active: the keyboard goes back to that control once the activation has
 * settled (the system gives the window itself the focus meanwhile). */
#define WM_APP_FOCUS_BACK (WM_APP + 1)
static const wchar_t* g_title = L"C host";
static const wchar_t* g_screenshot = NULL;
static int g_exercise = 0;
static int g_exitCode = 0;

/* The image keys and the host's bitmaps for them: plain squares, lighter when pressed. */
static const char* const kImageKeys[] = LIBTITLE_IMAGE_KEYS;
#define IMAGE_COUNT ((int)(sizeof(kImageKeys) / sizeof(kImageKeys[0])))
static GpBitmap* g_images[IMAGE_COUNT];

static const struct {
    const char* key;
    const char* address;
} kUrls[] = {
    {LIBTITLE_URL_HELP, "https://example.com/help"},         {LIBTITLE_URL_PRODUCT, "https://example.com/"},
    {LIBTITLE_URL_QUESTION, "https://example.com/faq"},      {LIBTITLE_URL_SUPPORT, "https://example.com/support"},
    {LIBTITLE_URL_FACEBOOK, "https://facebook.com/"},        {LIBTITLE_URL_TWITTER, "https://twitter.com/"},
    {LIBTITLE_URL_GOOGLE, "https://youtube.com/"},
};

static int IsCommand(const char* command, const char* name) { return command && strcmp(command, name) == 0; }

/* The module's size rule, exact under any floating-point mode. */
static int Scaled(int design) { return LibTitleScaledPercent(design, g_percent); }

static void Report(const char* format, ...)
{
    va_list arguments;
    if (!g_exercise)
        return;
    va_start(arguments, format);
    vprintf(format, arguments);
    va_end(arguments);
    printf("\n");
    fflush(stdout);
}

static ModuleCommand SendToModule(const char* command, int64_t arg, void* data, HWND hwnd)
{
    ModuleCommand record;
    memset(&record, 0, sizeof(record));
    record.command = command;
    record.arg = arg;
    record.data = data;
    record.hwnd = hwnd;
#ifdef CHOST_CHECKER
    LibTitleChecker_Send(&record, NULL); /* traced and checked on the way to the handler */
#else
    if (g_host.handler) /* read afresh: RegisterModule installs it */
        g_host.handler(&record);
#endif
    return record;
}

/* libBasic's log: refused web addresses, unreadable settings files. */
static void __cdecl OnLog(const char* line)
{
    Report("log %s", line);
}

#ifdef CHOST_CHECKER
/* The checker's trace and warnings, one line each, through this program's own standard output. */
static void __cdecl OnCheckerLine(const char* line, void* context)
{
    (void)context;
    printf("%s\n", line);
    fflush(stdout);
}
#endif

/* The web-address handler: libBasic hands over each address it accepted instead of opening the shell's
 * browser. A host with a browser of its own opens it there; this one only tells. */
static void __cdecl OnOpenUrl(const char* url)
{
    Report("open %s", url);
}

/* Every record the module sends arrives here, on the message-loop thread, and is answered before return. */
static void __cdecl HostSend(ModuleCommand* r)
{
    int i;
    if (r->kind == 1) /* a registration: an announcement of a name, never a request to act on */
        return;
    if (IsCommand(r->command, LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT)) {
        r->value = g_percent; /* a percent, and nothing allocated */
    } else if (IsCommand(r->command, LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT)) {
        r->data = g_titleFont;
    } else if (IsCommand(r->command, LIBPLATFORM_COMMAND_GET_FONT)) {
        r->data = g_stripFont;
    } else if (IsCommand(r->command, LIBPLATFORM_COMMAND_GET_IMAGE)) {
        r->data = NULL;
        for (i = 0; i < IMAGE_COUNT; ++i)
            if (r->key && strcmp(r->key, kImageKeys[i]) == 0)
                r->data = g_images[i];
    } else if (IsCommand(r->command, LIBPLATFORM_COMMAND_FIND_URL)) {
        r->data = NULL;
        for (i = 0; i < (int)(sizeof(kUrls) / sizeof(kUrls[0])); ++i)
            if (r->key && strcmp(r->key, kUrls[i].key) == 0)
                r->data = (void*)kUrls[i].address;
    } else if (IsCommand(r->command, LIBTITLE_COMMAND_MODULE_LOADED)) {
        r->value = r->arg == 1 ? 1 : 0; /* category 1 ("Gearloft") is loaded here */
    } else if (IsCommand(r->command, LIBTITLE_COMMAND_CHANGE_TYPE)) {
        Report("category %d", (int)r->value);
    } else if (IsCommand(r->command, LIBTITLE_COMMAND_PRESS_MAX_OR_RESET)) {
        PostMessageW(g_main, WM_SYSCOMMAND, IsZoomed(g_main) ? SC_RESTORE : SC_MAXIMIZE, 0);
    } else if (IsCommand(r->command, LIBTITLE_COMMAND_CHECK_FOR_UPDATE)) {
        SetTimer(g_main, UPDATE_TIMER, 1000, NULL); /* a check of our own; offered again when it ends */
    } else if (IsCommand(r->command, LIBTITLE_COMMAND_OPEN_ABOUT) || IsCommand(r->command, LIBTITLE_COMMAND_OPEN_FEEDBACK) ||
               IsCommand(r->command, LIBPLATFORM_COMMAND_OPEN_SETTING)) {
        Report("%s", r->command);
    }
}

static GpBitmap* MakeImage(ARGB colour)
{
    GpBitmap* bitmap = NULL;
    GpGraphics* graphics = NULL;
    const int size = LIBTITLE_DESIGN_IMAGE_SIZE;
    GdipCreateBitmapFromScan0(size, size, 0, PixelFormat32bppARGB, NULL, &bitmap);
    GdipGetImageGraphicsContext((GpImage*)bitmap, &graphics);
    GdipGraphicsClear(graphics, colour);
    GdipDeleteGraphics(graphics);
    return bitmap;
}

static GpFont* MakeFont(const wchar_t* family, REAL pixels)
{
    GpFontFamily* fontFamily = NULL;
    GpFont* font = NULL;
    GdipCreateFontFamilyFromName(family, NULL, &fontFamily);
    GdipCreateFont(fontFamily, pixels, FontStyleBold, UnitPixel, &font);
    GdipDeleteFontFamily(fontFamily);
    return font;
}

/* The fonts and bitmaps for the scale of now: the module's while it uses them, the host's to free after. */
static void MakeAnswers(void)
{
    int i;
    for (i = 0; i < IMAGE_COUNT; ++i)
        g_images[i] = MakeImage(i % 2 ? 0xFFF0C060 : 0xFFE0A030);
    g_titleFont = MakeFont(L"Tahoma", LibTitleTitleFontSizePercent(g_percent));
    g_stripFont = CreateFontW(-LibTitleStripFontHeightPercent(g_percent), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                              0, 0, L"Tahoma");
}

static void FreeAnswers(GpFont* titleFont, HFONT stripFont, GpBitmap* const* images)
{
    int i;
    GdipDeleteFont(titleFont);
    DeleteObject(stripFont);
    for (i = 0; i < IMAGE_COUNT; ++i)
        GdipDisposeImage((GpImage*)images[i]);
}

/* WM_DPICHANGED: the window to the suggested place, answers for the new scale, the command; the old fonts and
 * bitmaps are freed once the module has let go of them (value 1), else kept. */
static void OnDpiChanged(int dpi, const RECT* suggested)
{
    GpFont* oldTitleFont = g_titleFont;
    HFONT oldStripFont = g_stripFont;
    GpBitmap* oldImages[IMAGE_COUNT];
    RECT client, place;
    ModuleCommand answer;
    int32_t width;
    memcpy(oldImages, g_images, sizeof(oldImages));
    g_percent = dpi * 100 / 96;
    MakeAnswers();
    SetWindowPos(g_main, NULL, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    LibTitleFrame_SetScale(g_main, (float)g_percent / 100.0f);
    GetClientRect(g_main, &client);
    place.left = 0;
    place.top = 0;
    place.right = client.right;
    place.bottom = Scaled(LIBTITLE_DESIGN_BAR_HEIGHT);
    answer = SendToModule(LIBTITLE_COMMAND_DPI_CHANGED, 0, &place, NULL);
    Report("dpi changed %d", (int)answer.value);
    if (answer.value == 1)
        FreeAnswers(oldTitleFont, oldStripFont, oldImages);
    width = client.right;
    SendToModule(LIBTITLE_COMMAND_CHANGE_SIZE, 0, &width, NULL);
}

static HWND ChildWithId(HWND window, int id)
{
    HWND child;
    for (child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindowLongW(child, GWL_ID) == id)
            return child;
    return NULL;
}

/* Sends every command the module takes once the bar exists, and reports what each one did. */
static void Exercise(void)
{
    RECT client;
    ModuleCommand answer;
    HWND tab;
    int32_t width;
    GetClientRect(g_main, &client);
    width = client.right - 100;
    SendToModule(LIBTITLE_COMMAND_CHANGE_SIZE, 0, &width, NULL);
    GetClientRect(g_bar, &client);
    Report("size %s", client.right == width ? "followed" : "not followed");
    width += 100;
    SendToModule(LIBTITLE_COMMAND_CHANGE_SIZE, 0, &width, NULL);

    answer = SendToModule(LIBTITLE_COMMAND_SET_TITLE, 0, (void*)L"Renamed", NULL);
    Report("title %d", (int)answer.value);
    answer = SendToModule(LIBTITLE_COMMAND_SET_TITLE, 0, (void*)g_title, NULL);
    answer = SendToModule(LIBTITLE_COMMAND_SET_ACTIVE, 0, NULL, NULL);
    Report("inactive %d", (int)answer.value);
    answer = SendToModule(LIBTITLE_COMMAND_SET_ACTIVE, 1, NULL, NULL);
    Report("active %d", (int)answer.value);
    /* F6's command: the keyboard focus into the bar, then back to where it was. */
    SetFocus(g_main);
    answer = SendToModule(LIBTITLE_COMMAND_FOCUS, 0, NULL, NULL);
    Report("focus in %d %s", (int)answer.value, GetParent(GetFocus()) == g_bar ? "tab" : "elsewhere");
    answer = SendToModule(LIBTITLE_COMMAND_FOCUS, 0, NULL, NULL);
    Report("focus out %d %s", (int)answer.value, GetFocus() == g_main ? "main" : "elsewhere");

    /* A move to a monitor of twice the scale, as Windows tells it. */
    {
        RECT window;
        const int dpi = g_percent * 96 / 100 * 2;
        GetWindowRect(g_main, &window);
        window.right = window.left + (window.right - window.left) * 2;
        window.bottom = window.top + (window.bottom - window.top) * 2;
        SendMessageW(g_main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), (LPARAM)&window);
        GetClientRect(g_bar, &client);
        Report("bar height %s", client.bottom == Scaled(LIBTITLE_DESIGN_BAR_HEIGHT) ? "scaled" : "not scaled");
    }

    /* A click on the second tab, then the command that selects the first again: both come back as
     * LIBTITLE_COMMAND_CHANGE_TYPE. */
    tab = ChildWithId(g_bar, LIBTITLE_ID_TAB_GEARLOFT);
    if (tab) {
        SendMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageW(tab, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }
    SendToModule(LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE, 0, NULL, NULL);
    SendToModule(LIBTITLE_COMMAND_CHECK_FOR_UPDATE, 0, NULL, NULL);

    /* The home button: the module asks for "url:product" and opens it through libBasic, which hands it to
     * the web-address handler; an address against libBasic's rules goes to the log instead. */
    {
        HWND strip = ChildWithId(g_bar, 0);
        HWND home = strip ? ChildWithId(strip, LIBTITLE_ID_BUTTON_HOME) : NULL;
        if (home)
            SendMessageW(strip, WM_COMMAND, MAKEWPARAM(LIBTITLE_ID_BUTTON_HOME, BN_CLICKED), (LPARAM)home);
        BASUtilityApp_OpenUrl("file:///C:/Windows/notepad.exe");
    }
    answer = SendToModule(LIBTITLE_COMMAND_SET_OPTIONS, LIBTITLE_OPTION_PLAIN_C, NULL, NULL);
    Report("options after the create 0x%x", (unsigned)answer.value);
}

static int SaveScreenshot(HWND window, const wchar_t* path)
{
    RECT client;
    BITMAPINFO info;
    BITMAPFILEHEADER file;
    void* bits = NULL;
    HDC windowDc, memoryDc;
    HBITMAP dib;
    HGDIOBJ old;
    DWORD size;
    FILE* out;
    int ok;
    GetClientRect(window, &client);
    memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    windowDc = GetDC(window);
    memoryDc = CreateCompatibleDC(windowDc);
    dib = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    old = SelectObject(memoryDc, dib);
    BitBlt(memoryDc, 0, 0, client.right, client.bottom, windowDc, 0, 0, SRCCOPY);
    SelectObject(memoryDc, old);
    size = (DWORD)(client.right * client.bottom * 4);
    memset(&file, 0, sizeof(file));
    file.bfType = 0x4D42;
    file.bfOffBits = (DWORD)(sizeof(file) + sizeof(info.bmiHeader));
    file.bfSize = file.bfOffBits + size;
    out = _wfopen(path, L"wb");
    ok = out && fwrite(&file, sizeof(file), 1, out) == 1 && fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out) == 1 &&
         fwrite(bits, size, 1, out) == 1;
    if (out)
        fclose(out);
    DeleteObject(dib);
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    return ok;
}

/* Keeps the control that has the keyboard (one of the bar's too) for when the window is active again; the
 * window itself having it keeps none, and a focus that has gone already leaves what was kept. */
static void RememberFocus(HWND window)
{
    HWND focus = GetFocus();
    if (focus == window)
        g_focusBack = NULL;
    else if (focus && IsChild(window, focus))
        g_focusBack = focus;
}

/* Gives the keyboard back to the control that had it, if the window is active and that control can still
 * take it. */
static void GiveFocusBack(HWND window)
{
    HWND back;
    if (GetActiveWindow() != window || IsIconic(window))
        return; /* not back yet: the next activation asks again */
    back = g_focusBack;
    g_focusBack = NULL;
    if (back && IsChild(window, back) && IsWindowVisible(back) && IsWindowEnabled(back))
        SetFocus(back);
}

static LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        /* A dialog, another window or a minimise takes the keyboard away: the control that had it gets it back
         * when the window is active again. */
        if (LOWORD(wParam) == WA_INACTIVE)
            RememberFocus(window);
        else if (g_focusBack)
            PostMessageW(window, WM_APP_FOCUS_BACK, 0, 0);
        break;
    case WM_SETFOCUS: /* activated while minimised, the window gets the focus only once restored */
        if (g_focusBack)
            PostMessageW(window, WM_APP_FOCUS_BACK, 0, 0);
        return 0;
    case WM_SYSCOMMAND: /* minimising may take the focus away before the window is told it is inactive */
        if ((wParam & 0xFFF0) == SC_MINIMIZE)
            RememberFocus(window);
        break;
    case WM_APP_FOCUS_BACK:
        GiveFocusBack(window);
        return 0;
    case WM_SIZE:
        if (g_bar) {
            int32_t width = LOWORD(lParam);
            SendToModule(LIBTITLE_COMMAND_CHANGE_SIZE, 0, &width, NULL);
        }
        return 0;
    case WM_DPICHANGED:
        if (g_bar)
            OnDpiChanged(LOWORD(wParam), (const RECT*)lParam);
        return 0;
    case WM_TIMER:
        KillTimer(window, wParam);
        if (wParam == UPDATE_TIMER) /* our check is over and found nothing newer: a screen reader hears so */
            SendToModule(LIBTITLE_COMMAND_UPDATE_CHECKED, LIBTITLE_UPDATE_UP_TO_DATE, NULL, NULL);
        if (wParam == UPDATE_TIMER)
            SendToModule(LIBTITLE_COMMAND_CHECK_FOR_UPDATE, 0, NULL, NULL); /* our check is over: offer it again */
        if (wParam == SCREENSHOT_TIMER) {
            g_exitCode = SaveScreenshot(window, g_screenshot) ? 0 : 4;
            if (g_exercise)
                Exercise();
            DestroyWindow(window);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    int argc = 0, i;
    char language[33] = "";
    const wchar_t* settings = NULL;
    char report[512];
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    ULONG_PTR gdiplus = 0;
    GdiplusStartupInput input;
    HMODULE module;
    LibTitleRegisterFunction registerModule = NULL;
    WNDCLASSW windowClass;
    RECT client;
    LibTitleCreateParams params;
    ModuleCommand answer;
    int32_t width;
    MSG message;
    HRESULT com;
    (void)previous;
    (void)commandLine;

    for (i = 1; i + 1 < argc; ++i) {
        if (wcscmp(argv[i], L"--screenshot") == 0)
            g_screenshot = argv[++i];
        else if (wcscmp(argv[i], L"--percent") == 0)
            g_percent = _wtoi(argv[++i]);
        else if (wcscmp(argv[i], L"--title") == 0)
            g_title = argv[++i];
        else if (wcscmp(argv[i], L"--settings") == 0)
            settings = argv[++i];
        else if (wcscmp(argv[i], L"--language") == 0)
            WideCharToMultiByte(CP_UTF8, 0, argv[++i], -1, language, sizeof(language) - 1, NULL, NULL);
    }
    for (i = 1; i < argc; ++i)
        if (wcscmp(argv[i], L"--exercise") == 0)
            g_exercise = 1;
    if (g_percent <= 0)
        g_percent = 100;

    /* COM on this thread, the bar's, before the create: the bar hands its accessible objects out through it. */
    com = OleInitialize(NULL);
    /* The host starts GDI+ (the module never does) and keeps it running until the module's windows are gone. */
    memset(&input, 0, sizeof(input));
    input.GdiplusVersion = 1;
    GdiplusStartup(&gdiplus, &input, NULL);
    MakeAnswers();
    /* The host libraries, through their C functions: where libBasic's log goes and who opens web
     * addresses, the colours, and the language (the texts are read once, at the create). */
    BASUtilityApp_SetLogSink(&OnLog);
    BASUtilityApp_SetOpenUrlSink(&OnOpenUrl);
    if (settings)
        BASUserDefaults_SetSettingsFile(settings);
    if (language[0])
        I18nSetLanguage(NULL, language);

    /* libTitle.dll beside the executable, with Module.View.dll, libBasic.dll, libI18n.dll and their runtime. */
    module = LoadLibraryW(L"libTitle.dll");
    if (module)
        registerModule = (LibTitleRegisterFunction)(void (*)(void))GetProcAddress(module, "RegisterModule");
    if (!registerModule) {
        fprintf(stderr, "c-host: cannot load libTitle.dll (error %lu)\n", GetLastError());
        return 2;
    }
    g_host.send = &HostSend;
    g_host.context = 1;
    g_host.imageTable = NULL; /* the plain C way asks for each image */
#ifdef CHOST_CHECKER
    LibTitleChecker_Attach(&g_host, &OnCheckerLine, NULL); /* before RegisterModule */
#endif
    registerModule(&g_host);  /* nine registration records arrive; g_host.handler is set */

    /* The version of the module that was loaded, 0xMMmmpp; an older module that does not know the command
     * answers 0. */
    answer = SendToModule(LIBTITLE_COMMAND_GET_VERSION, 0, NULL, NULL);
    Report("version 0x%06x", (unsigned)answer.value);

    /* Before the create: only plain C types from here on, and the frame's options (the bar opens the window
     * menu on a right-click). An older module answers 0 and cannot be hosted. */
    answer = SendToModule(LIBTITLE_COMMAND_SET_OPTIONS, LIBTITLE_OPTION_PLAIN_C | LIBTITLE_FRAME_OPTIONS, NULL, NULL);
    Report("options 0x%x", (unsigned)answer.value);
    if ((answer.value & LIBTITLE_OPTION_PLAIN_C) == 0) {
        fprintf(stderr, "c-host: this libTitle.dll does not know the plain C way\n");
        return 3;
    }

    memset(&windowClass, 0, sizeof(windowClass));
    windowClass.lpfnWndProc = &MainProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"CHost";
    RegisterClassW(&windowClass);
    /* No system caption (the bar is the caption), resize borders, Alt+Space and snapping kept: libTitle::Frame,
     * at the scale the module makes of the percent. */
    g_main = CreateWindowExW(0, L"CHost", L"C host", LIBTITLE_FRAME_STYLE, 40, 40, Scaled(800), Scaled(480), NULL, NULL,
                             instance, NULL);
    LibTitleFrame_Attach(g_main, (float)g_percent / 100.0f); /* the whole window is client area from here on */
    GetClientRect(g_main, &client);
    params.rect.left = 0;
    params.rect.top = 0;
    params.rect.right = client.right;
    params.rect.bottom = Scaled(LIBTITLE_DESIGN_BAR_HEIGHT);
    params.title = g_title; /* copied during the call */
    answer = SendToModule(LIBTITLE_COMMAND_CREATE_TITLEBAR, 0, &params, g_main);
    g_bar = answer.hwnd != g_main ? answer.hwnd : NULL; /* the parent's handle back: no bar */
    Report("bar %s", g_bar && GetParent(g_bar) == g_main ? "made" : "missing");
    /* Which sections of the settings file the bar read: the first thing to look at when a theme does not
     * show. */
    BASUserDefaults_SettingsReport(report, sizeof(report));
    Report("settings %s", report);
    if (g_bar)
        LibTitleFrame_AttachBar(g_bar); /* the resize borders reach over the bar */
    width = client.right;
    SendToModule(LIBTITLE_COMMAND_CHANGE_SIZE, 0, &width, NULL); /* WM_SIZE came before the bar existed */
    ShowWindow(g_main, g_screenshot ? SW_SHOWNORMAL : show);
    UpdateWindow(g_main);
    SendToModule(LIBTITLE_COMMAND_CHECK_FOR_UPDATE, 0, NULL, NULL); /* the menu's update check may be offered */
    if (g_screenshot)
        SetTimer(g_main, SCREENSHOT_TIMER, 500, NULL);

    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        /* F6 moves the keyboard between the window and the title bar (into the bar, and back out). */
        if (message.message == WM_KEYDOWN && message.wParam == VK_F6 &&
            (message.hwnd == g_main || IsChild(g_main, message.hwnd))) {
            SendToModule(LIBTITLE_COMMAND_FOCUS, 0, NULL, NULL);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    /* Shutdown: the bar's windows died with the main window; now what the module borrowed, then GDI+.
     * No FreeLibrary: the module's title bar object lives until the process ends. */
    FreeAnswers(g_titleFont, g_stripFont, g_images);
    GdiplusShutdown(gdiplus);
    if (SUCCEEDED(com))
        OleUninitialize();
#ifdef CHOST_CHECKER
    {
        int warning;
        Report("checker %d warnings", LibTitleChecker_WarningCount());
        for (warning = 0; warning < LibTitleChecker_WarningCount(); ++warning)
            Report("checker warning %s", LibTitleChecker_WarningName(warning));
        LibTitleChecker_Detach();
    }
#endif
    LocalFree(argv);
    return g_exitCode;
}
