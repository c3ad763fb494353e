#include "titlehost/HostApp.h"

#include <climits>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/host/BASUtilityApp.h"
#include "libTitle/host/I18n.h"
#include "libTitle/services/HostKeys.h"
#include "titlehost/MonitorDpi.h"
#include "titlehost/ScreenCapture.h"
#include "titlehost/Text.h"
#include "titlehost/imagegen/ButtonIconPainter.h"
#include "winframe/DpiScale.h"

namespace {

constexpr uint32_t kModuleContext = 1; // this host's number for libTitle in registration records

// Cuts at the last separator of either kind, without keeping it: "C:\app\host.exe" gives "C:\app",
// and a bare "host.exe" gives ".". Callers therefore append "\\name" themselves.
std::wstring FolderOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

// False for a folder as well as for a path whose attributes cannot be read.
bool FileExists(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The host's own texts in the chosen language (libI18n domain "TitleHost").
const wchar_t* HostText(const wchar_t* text) { return wxGetTranslation(text, L"TitleHost"); }

// A translated format is used only if it converts what the original does: a catalogue is a file on
// disk, and a format with other conversions would read arguments that were never passed.
const wchar_t* HostFormat(const wchar_t* format)
{
    const wchar_t* translated = HostText(format);
    return Text::SameConversions(translated, format) ? translated : format;
}

} // namespace

// The library's sinks are plain functions without a context argument, so the static callbacks find
// the running host through this pointer.
HostApp* HostApp::s_app = nullptr;

// The captions here are only starting values: caption and text are set in the chosen language each
// time one of these windows opens.
HostApp::HostApp()
    : m_about(L"About", L""), m_feedback(L"Send Us Feedback", L""), m_settings(L"Settings", L"")
{
    s_app = this;
}

HostApp::~HostApp()
{
    // The tour was started on the main window and the bar and calls back into this object, so it
    // goes first.
    m_tour.reset();
    // The module's windows are children of the main window: gone before the library is unloaded.
    if (m_window && m_window->m_hWnd && ::IsWindow(m_window->m_hWnd))
        ::DestroyWindow(m_window->m_hWnd);
    // The sinks are cleared only after the link is gone, so lines logged while it goes still reach
    // the trace.
    m_link.reset();
    BASUtilityApp::SetLogSink(nullptr);
    BASUtilityApp::SetOpenUrlSink(nullptr);
    // A host constructed later has put itself here; its entry must stay.
    if (s_app == this)
        s_app = nullptr;
}

// Hands back the exit code it was given, so a caller can report and return in one statement. The
// message box waits for a click, which is why a scripted run gets only stderr and the trace.
int HostApp::Fail(int exitCode, const std::string& message)
{
    std::fprintf(stderr, "TitleHost: %s\n", message.c_str());
    std::fflush(stderr);
    m_trace.Note("error: " + message);
    if (m_options.Interactive())
        ::MessageBoxW(nullptr, Text::Wide(message).c_str(), L"TitleHost", MB_OK | MB_ICONERROR);
    return exitCode;
}

int HostApp::Run(const std::vector<std::wstring>& args)
{
    bool finished = false;
    // The exit code alone cannot tell "help was shown" from "carry on", as both are kExitOk;
    // `finished` makes the difference.
    int exitCode = ReadOptions(args, finished);
    if (finished)
        return exitCode;
    ConfigureLibraries();
    if (!LoadUrls())
        return kExitUsage;
    PrepareAnswers();
    if ((exitCode = LoadModule()) != kExitOk)
        return exitCode;
    if ((exitCode = CreateWindowWithTitlebar()) != kExitOk)
        return exitCode;
    if ((exitCode = StartScriptedRun()) != kExitOk)
        return exitCode;

    MSG message;
    // GetMessage gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        // F6, the Windows key for moving between panes, takes the keyboard into the title bar and out.
        if (IsPaneKey(message)) {
            // The key is used up here: it is neither translated nor dispatched, so the focused
            // control does not see it.
            m_link->Send(LIBTITLE_COMMAND_FOCUS);
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    // The result is the code stored by Quit, not the one carried by WM_QUIT.
    m_trace.Note("exit " + std::to_string(m_exitCode));
    return m_exitCode;
}

// Keys arrive at the focused window, often a child, so descendants of the main window count too.
// F6 in a window that is no descendant of it passes through unchanged, and so does Alt+F6, which
// comes as WM_SYSKEYDOWN.
bool HostApp::IsPaneKey(const MSG& message) const
{
    const HWND main = m_window ? m_window->m_hWnd : nullptr;
    return message.message == WM_KEYDOWN && message.wParam == VK_F6 && main && m_link &&
           (message.hwnd == main || ::IsChild(main, message.hwnd));
}

// `finished` is true until the last step, so every early return, help or error, ends the run with
// the code returned.
int HostApp::ReadOptions(const std::vector<std::wstring>& args, bool& finished)
{
    finished = true;
    std::wstring error;
    if (!HostOptions::Parse(args, m_options, error)) {
        std::fwprintf(stderr, L"TitleHost: %ls\n%ls", error.c_str(), HostOptions::Usage());
        std::fflush(stderr);
        return kExitUsage;
    }
    if (m_options.help) {
        std::fputws(HostOptions::Usage(), stdout);
        return kExitOk;
    }
    m_trace.SetStdout(!m_options.quietTrace);
    if (!m_options.traceFile.empty() && !m_trace.OpenFile(m_options.traceFile))
        return Fail(kExitUsage, "cannot write the trace file " + Text::Utf8(m_options.traceFile));
    // Zero-filled, so if the call fails the path is empty and m_exeDir becomes ".". The module,
    // the images and the default theme are looked up from this folder.
    wchar_t exePath[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exePath, MAX_PATH);
    m_exeDir = FolderOf(exePath);
    finished = false;
    return kExitOk;
}

void HostApp::PrepareAnswers()
{
    POINT origin = {0, 0};
    m_scale = m_options.scale > 0.0f ? m_options.scale : MonitorDpi::ScaleAt(origin);
    m_barHeight = LibTitleFrame_BarHeight(m_scale);
    m_startScale = m_scale;
    // The fonts must draw the language's letters: the labels the module will show are the sample.
    std::wstring coverage;
    for (const wchar_t* key : {L"My Device", L"settings", L"Frequently Asked Questions"})
        coverage += wxGetTranslation(key, L"Title");
    m_fonts = std::make_unique<FontTable>(m_scale, true, coverage);
    m_answers = std::make_unique<HostAnswers>(m_scale, m_options.secondTab, *m_fonts, m_urls);
    char scaleNote[64];
    std::snprintf(scaleNote, sizeof(scaleNote), "DPI scale %.3g, bar height %d", static_cast<double>(m_scale),
                  m_barHeight);
    m_trace.Note(scaleNote);
    m_trace.Note("font family " + Text::Utf8(m_fonts->Family().empty() ? L"(none found)" : m_fonts->Family()));

    // Sharp: the icons drawn for this scale, shown 1:1; design: the 100 % PNG set, stretched.
    const size_t images = m_options.sharpImages ? m_images.Render(WTL::DpiScale(m_scale).Scaled(ButtonIconPainter::kSize))
                                                : m_images.Load(m_exeDir + L"\\images");
    m_trace.Note(std::to_string(images) + " of " + std::to_string(ImageTable::ButtonKeys().size()) +
                 (m_options.sharpImages ? " button images drawn" : " button images loaded"));
    for (const std::string& key : m_images.Missing())
        m_trace.Note("image missing: " + key);
}

int HostApp::LoadModule()
{
    m_link = std::make_unique<ModuleLink>(static_cast<ModuleLink::Receiver&>(*this), m_trace);
    // The registrations arrive during Load, through OnModuleRecord.
    const ModuleLink::Status status = m_link->Load(m_exeDir + L"\\libTitle.dll", m_images.Map(), kModuleContext);
    if (status == ModuleLink::Status::LibraryMissing) {
        // The loader only says "module not found" (126), also when a DLL the module imports is the one missing.
        std::string missing;
        // The runtime's unwinder has another name in 64-bit processes.
        const wchar_t* unwinder = sizeof(void*) == 8 ? L"libgcc_s_seh-1.dll" : L"libgcc_s_dw2-1.dll";
        for (const wchar_t* file : {L"libTitle.dll", L"Module.View.dll", L"libBasic.dll", L"libI18n.dll",
                                    L"libstdc++-6.dll", unwinder, L"libwinpthread-1.dll"}) {
            if (!FileExists(m_exeDir + L"\\" + file))
                missing += (missing.empty() ? "" : ", ") + Text::Utf8(file);
        }
        return Fail(kExitModuleMissing, "libTitle.dll is missing or cannot be loaded (looked in " +
                                            Text::Utf8(m_exeDir) + ")" +
                                            (missing.empty() ? std::string() : "; not there: " + missing));
    }
    if (status != ModuleLink::Status::Loaded)
        return Fail(kExitEntryMissing, ModuleLink::Describe(status));
    std::string names;
    for (const ModuleRegistry::Registration& entry : m_registry.All())
        names += (names.empty() ? "" : ", ") + entry.name;
    m_trace.Note(std::to_string(m_registry.All().size()) + " commands registered: " + names);
    if (!m_link->HasHandler())
        m_trace.Note("the module installed no command handler");
    SendOptions();
    return kExitOk;
}

void HostApp::SendOptions()
{
    // Before the create, which the options shape. The sharp icons are tagged with the resolution of
    // their scale and are to be shown 1:1; the 100 % set is sized by its pixels. The bar clips its
    // children: this host's window resizes live, and the bar's redraws need not repaint its controls.
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_SET_OPTIONS;
    // The frame has no caption: the bar opens the window menu on a right-click, answers the window
    // manager's hit test and clips its children for a faster live resize.
    record.arg = LIBTITLE_FRAME_OPTIONS | (m_options.sharpImages ? LIBTITLE_OPTION_IMAGES_BY_RESOLUTION : 0);
    m_link->Send(record, m_options.sharpImages ? "the frame's options, images by resolution" : "the frame's options");
    if ((record.value & LIBTITLE_OPTION_IMAGES_BY_RESOLUTION) == 0 && m_options.sharpImages)
        m_trace.Note("the module does not size images by their resolution: the sharp icons show too large");
}

int HostApp::CreateWindowWithTitlebar()
{
    m_window = std::make_unique<MainWindow>(static_cast<MainWindow::Listener&>(*this),
                                            m_fonts->GdiFont("font:22:bold"), m_fonts->GdiFont("font:14:normal"));
    const WTL::DpiScale scale(m_scale);
    m_window->SetBarHeight(m_barHeight);
    m_window->SetScale(scale);
    // A right-to-left language mirrors the window, the Windows way; the bar inherits it.
    m_window->SetRightToLeft(m_options.RightToLeft());
    if (!m_window->CreateMain(m_options.title, scale.Scaled(static_cast<float>(m_options.width)),
                              scale.Scaled(static_cast<float>(m_options.height))))
        return Fail(kExitFailed, "cannot create the main window");

    // The window may have come out smaller than asked (a screen smaller than the window).
    RECT client;
    ::GetClientRect(m_window->m_hWnd, &client);
    if (CreateTitlebar(client.right)) {
        m_window->AttachBar(m_titlebar);
        FollowMinWidth();
        // The window's own WM_SIZE came before the bar existed: the bar lays itself out on this one.
        OnClientResized(client.right, client.bottom);
    } else {
        m_trace.Note("the module made no title bar");
        // A script wants pictures of the bar: without one its run has failed.
        if (m_options.tour || !m_options.screenshot.empty())
            return Fail(kExitFailed, "libTitle.dll made no title bar");
    }
    // The module has read its colours by now: say which sections of the theme it used.
    m_trace.Note(BASUserDefaults::SettingsReport());
    RefreshContent();
    ::ShowWindow(m_window->m_hWnd, SW_SHOWNORMAL);
    ::UpdateWindow(m_window->m_hWnd);
    // The menu's update check is offered once the host is ready for it.
    m_link->Send(LIBTITLE_COMMAND_CHECK_FOR_UPDATE);
    return kExitOk;
}

// The timers belong to the main window and come back through OnHostTimer.
int HostApp::StartScriptedRun()
{
    if (!m_options.screenshot.empty())
        ::SetTimer(m_window->m_hWnd, kScreenshotTimer, kScreenshotDelayMs, nullptr);
    if (m_options.tour) {
        m_tour = std::make_unique<ScriptedTour>(static_cast<ScriptedTour::Host&>(*this), m_options.outDir);
        // The bar's handle is valid here: with a tour asked for, a missing bar has already ended
        // the run.
        if (!m_tour->Start(m_window->m_hWnd, m_titlebar))
            return Fail(kExitFailed, "cannot start the tour");
    }
    // Runs beside the tour or the screenshot and so limits their time; 0 sets no limit.
    if (m_options.exitAfterMs > 0)
        ::SetTimer(m_window->m_hWnd, kExitTimer, static_cast<UINT>(m_options.exitAfterMs), nullptr);
    return kExitOk;
}

void HostApp::ConfigureLibraries()
{
    // First, so that lines the library logs during the settings below reach the trace as well.
    BASUtilityApp::SetLogSink(&HostApp::OnLibraryLog);
    // Scripted runs never start a browser; the addresses go to the trace.
    if (m_options.noBrowser || !m_options.Interactive())
        BASUtilityApp::SetOpenUrlSink(&HostApp::OnOpenUrl);

    // A theme file named in the options wins, then default.ini in the host's themes folder, then
    // no file. Only the default is tested for existence here.
    std::wstring theme = m_options.themeFile;
    if (theme.empty() && FileExists(m_exeDir + L"\\themes\\default.ini"))
        theme = m_exeDir + L"\\themes\\default.ini";
    if (!theme.empty()) {
        BASUserDefaults::SetSettingsFile(theme.c_str());
        m_trace.Note("theme " + Text::Utf8(theme));
    } else {
        m_trace.Note("no theme file: default colours");
    }
    I18nSetLanguage(nullptr, m_options.language.c_str());
    m_trace.Note("language " + m_options.language);
}

// Reports its own errors through Fail; Run then returns the same kExitUsage.
bool HostApp::LoadUrls()
{
    std::string error;
    // The file is read before the single --url entries are set, so those meet a table that already
    // holds the file's addresses.
    if (!m_options.urlFile.empty() && !m_urls.LoadFile(m_options.urlFile, error)) {
        Fail(kExitUsage, Text::Utf8(m_options.urlFile) + ": " + error);
        return false;
    }
    for (const auto& url : m_options.urls) {
        if (!m_urls.Set(url.first, url.second, error)) {
            Fail(kExitUsage, "--url " + error);
            return false;
        }
    }
    return true;
}

// Asks the module for a bar across the top of the client area: width 1200 and bar height 60 give
// the rectangle 0,0,1200,60. True only when a new window came back.
bool HostApp::CreateTitlebar(int clientWidth)
{
    // A local, so the module can read it only during the Send below.
    TitlebarParams params;
    params.rect = {0, 0, clientWidth, m_barHeight};
    params.title = m_options.title;
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_CREATE_TITLEBAR;
    // Goes in as the parent and is overwritten with the bar's handle.
    record.hwnd = m_window->m_hWnd;
    record.data = &params;
    m_link->Send(record, "rect 0,0," + std::to_string(clientWidth) + "," + std::to_string(m_barHeight) + " title \"" +
                             Text::Utf8(params.title) + "\"");
    // The module answers with its window in the same field; the parent's handle means no answer.
    if (record.hwnd && record.hwnd != m_window->m_hWnd && ::IsWindow(record.hwnd))
        m_titlebar = record.hwnd;
    return m_titlebar != nullptr;
}

// Registrations are taken out first, then requests, which are answered in the record itself;
// whatever is left counts as a notification. The returned text says what became of the record.
std::string HostApp::OnModuleRecord(ModuleCommand& record)
{
    if (ModuleRegistry::IsRegistration(record)) {
        m_registry.Add(record);
        return "registered";
    }
    std::string note;
    if (m_answers && m_answers->Answer(record, note))
        return note;
    return OnNotification(record);
}

// Acts on what the user did in the bar. Each handled command ends in the shared lines at the
// bottom, which remember it and refresh the window; the two early returns skip that.
std::string HostApp::OnNotification(const ModuleCommand& record)
{
    const char* command = record.command;
    if (!command)
        return "no command";
    // Null while the module is loading, before the main window exists.
    HWND main = m_window ? m_window->m_hWnd : nullptr;
    std::string note;
    if (IsCommand(command, LIBTITLE_COMMAND_CHANGE_TYPE)) {
        m_category = record.value;
        note = "shows " + Text::Utf8(CategoryName(m_category));
    } else if (IsCommand(command, LIBTITLE_COMMAND_PRESS_MAX_OR_RESET)) {
        // Posted: the window changes after the module's send has returned.
        if (main)
            ::PostMessageW(main, MainWindow::WM_APP_TOGGLE_MAXIMIZE, 0, 0);
        // The posted message has not been handled yet, so IsZoomed still shows the state before
        // the change: a maximised window is about to be restored.
        note = main && ::IsZoomed(main) ? "restore posted" : "maximise posted";
    } else if (IsCommand(command, LIBTITLE_COMMAND_OPEN_ABOUT)) {
        wchar_t text[512];
        swprintf(text, 512,
                 HostFormat(L"libTitle reference host\n\nA host application that loads libTitle.dll and shows its "
                            L"title bar. %u commands registered."),
                 static_cast<unsigned>(m_registry.All().size()));
        m_about.SetCaption(HostText(L"About"));
        m_about.SetText(text);
        // The font table hands out the same handles on every call, so opening a window repeatedly
        // creates no further fonts.
        m_about.Open(main, m_scale, m_fonts->GdiFont("font:14:normal"), m_fonts->GdiFont("font:15:bold"));
        note = "about window shown";
    } else if (IsCommand(command, LIBTITLE_COMMAND_OPEN_FEEDBACK)) {
        m_feedback.SetCaption(HostText(L"Send Us Feedback"));
        m_feedback.SetText(HostText(L"Thank you for trying the title bar.\n\nFeedback goes to the product's support "
                                    L"address; this reference host only shows this window."));
        m_feedback.Open(main, m_scale, m_fonts->GdiFont("font:14:normal"), m_fonts->GdiFont("font:15:bold"));
        note = "feedback window shown";
    } else if (IsCommand(command, LIBPLATFORM_COMMAND_OPEN_SETTING)) {
        m_settings.SetCaption(HostText(L"Settings"));
        m_settings.SetText(HostText(L"Settings of the reference host are its command-line options: --theme, --lang, "
                                    L"--scale, --second-tab, --urls. See titlehost/README.md."));
        m_settings.Open(main, m_scale, m_fonts->GdiFont("font:14:normal"), m_fonts->GdiFont("font:15:bold"));
        note = "settings window shown";
    } else if (IsCommand(command, LIBTITLE_COMMAND_CHECK_FOR_UPDATE)) {
        // False from Start means an earlier check is still running; no second one is begun.
        note = m_updates.Start(main) ? "update check started" : "update check already running";
    } else {
        // Returns before m_lastEvent is set, so the window keeps showing the last command that was
        // handled.
        return "not handled by this host";
    }
    m_lastEvent = Text::Wide(command);
    RefreshContent();
    return note;
}

// Categories 0 and 1 have names in the module's translation domain; other numbers use the host's
// own format, so 7 reads "Category 7" in English.
std::wstring HostApp::CategoryName(int64_t category) const
{
    if (category == 0)
        return wxGetTranslation(L"My Device", HostKeys::kTranslationDomain);
    if (category == 1)
        return wxGetTranslation(L"Gearloft", HostKeys::kTranslationDomain);
    wchar_t name[64];
    // Passed as text, so the format does not depend on how the platform prints a 64-bit number.
    swprintf(name, 64, HostFormat(L"Category %ls"), std::to_wstring(category).c_str());
    return name;
}

// Builds the whole content anew from the current state, so callers change their member first and
// then call this. Does nothing before the window exists, as when a notification arrives during
// loading.
void HostApp::RefreshContent()
{
    if (!m_window)
        return;
    MainWindow::Content content;
    content.category = CategoryName(m_category);
    std::wstring updates = HostText(L"offered in the settings menu");
    // Tested before the count, because a new check can be running after earlier ones have
    // completed.
    if (m_updates.Busy()) {
        updates = HostText(L"checking for updates...");
    } else if (m_updates.Completed() == 1) {
        // One check has its own text for the singular; from two on the number is filled in, as in
        // "up to date (2 checks)".
        updates = HostText(L"up to date (1 check)");
    } else if (m_updates.Completed() > 1) {
        wchar_t checks[96];
        swprintf(checks, 96, HostFormat(L"up to date (%d checks)"), m_updates.Completed());
        updates = checks;
    }
    content.status = HostText(L"Update check: ") + updates;
    if (!m_lastEvent.empty())
        content.status += HostText(L"\nLast notification: ") + m_lastEvent;
    wchar_t details[200];
    // Rounded, not cut, so a product just below a whole number does not lose one per cent: scale
    // 1.25 shows as 125.
    swprintf(details, 200, HostFormat(L"libTitle.dll: %u commands registered, DPI scale %d %%, language %hs"),
             static_cast<unsigned>(m_registry.All().size()), static_cast<int>(std::lround(m_scale * 100.0f)),
             m_options.language.c_str());
    content.details = details;
    m_window->SetContent(content);
}

void HostApp::OnDpiChanged(UINT dpi, const RECT& suggested)
{
    if (!m_window || dpi == 0)
        return;
    HWND main = m_window->m_hWnd;
    m_scale = static_cast<float>(dpi) / 96.0f;
    m_barHeight = LibTitleFrame_BarHeight(m_scale);
    char scaleNote[96];
    std::snprintf(scaleNote, sizeof(scaleNote), "DPI changed: scale %.3g, bar height %d", static_cast<double>(m_scale),
                  m_barHeight);
    m_trace.Note(scaleNote);
    // The answers for the new scale. What the module was answered before stays alive until it has let it go.
    std::wstring coverage;
    for (const wchar_t* key : {L"My Device", L"settings", L"Frequently Asked Questions"})
        coverage += wxGetTranslation(key, L"Title");
    std::unique_ptr<FontTable> oldFonts = std::move(m_fonts);
    m_fonts = std::make_unique<FontTable>(m_scale, true, coverage);
    m_answers = std::make_unique<HostAnswers>(m_scale, m_options.secondTab, *m_fonts, m_urls);
    if (m_options.sharpImages)
        m_images.RenderAnew(WTL::DpiScale(m_scale).Scaled(ButtonIconPainter::kSize));
    // The design set serves every scale: its bitmaps stay.
    m_window->SetFonts(m_fonts->GdiFont("font:22:bold"), m_fonts->GdiFont("font:14:normal"));
    const WTL::DpiScale scale(m_scale);
    m_window->SetBarHeight(m_barHeight);
    m_window->SetScale(scale);
    ::SetWindowPos(main, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    ::GetClientRect(main, &client);
    int64_t value = 0;
    if (m_titlebar && m_link) {
        RECT place = {0, 0, client.right, m_barHeight};
        ModuleCommand record;
        std::memset(&record, 0, sizeof(record));
        record.command = LIBTITLE_COMMAND_DPI_CHANGED;
        record.data = &place;
        m_link->Send(record, "dpi " + std::to_string(dpi));
        value = record.value;
        if (value == 1) {
            m_window->AttachBar(m_titlebar); // the bar made new windows for its tabs
            FollowMinWidth();                // at the new scale
        }
    }
    // Only a module that carried the change out has let the old fonts and bitmaps go; the host's own open
    // windows still draw with the old fonts.
    const bool ownWindowsOpen = m_about.IsOpen() || m_feedback.IsOpen() || m_settings.IsOpen();
    if (value == 1 || !m_titlebar) {
        m_images.FreeRetired();
        if (ownWindowsOpen)
            m_keptFonts.push_back(std::move(oldFonts));
        m_trace.Note(ownWindowsOpen ? "the images of the old scale freed; its fonts kept for the open windows"
                                    : "the fonts and images of the old scale freed");
    } else {
        m_keptFonts.push_back(std::move(oldFonts));
        m_trace.Note("the module did not carry out the DPI change: the fonts and images of the old scale stay");
    }
    OnClientResized(client.right, client.bottom);
    RefreshContent();
}

void HostApp::TourChangeDpi(int percent)
{
    if (!m_window || !m_window->m_hWnd)
        return;
    // This platform moves no window between monitors of different scale: the message the system would
    // send is sent here, with the window grown or shrunk by the scales' ratio.
    const float to = percent > 0 ? static_cast<float>(percent) / 100.0f : m_startScale;
    const UINT dpi = static_cast<UINT>(to * 96.0f + 0.5f);
    RECT rect;
    ::GetWindowRect(m_window->m_hWnd, &rect);
    const float ratio = to / m_scale;
    rect.right = rect.left + static_cast<LONG>(static_cast<float>(rect.right - rect.left) * ratio);
    rect.bottom = rect.top + static_cast<LONG>(static_cast<float>(rect.bottom - rect.top) * ratio);
    ::SendMessageW(m_window->m_hWnd, MainWindow::kDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&rect));
}

int HostApp::TourCloseWindows()
{
    int closed = 0;
    for (InfoWindow* window : {&m_about, &m_settings, &m_feedback})
        closed += window->Close() ? 1 : 0;
    return closed;
}

void HostApp::FollowMinWidth()
{
    // The user cannot drag the window narrower than the bar's tabs and buttons need.
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_GET_MIN_WIDTH;
    m_link->Send(record);
    if (record.value > 0 && record.value <= INT_MAX)
        m_window->SetMinWidth(static_cast<int>(record.value));
}

// Passes only the width on, since the bar keeps its height. Sizes that arrive before the bar
// exists are dropped; CreateWindowWithTitlebar calls this again once it does.
void HostApp::OnClientResized(int width, int height)
{
    if (!m_titlebar || !m_link)
        return;
    int32_t newWidth = width;
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_CHANGE_SIZE;
    // Points at a local, so the value is there for the module only during the call.
    record.data = &newWidth;
    m_link->Send(record, "width " + std::to_string(newWidth));
}

void HostApp::OnActivationChanged(bool active)
{
    // The bar dims with the window, as a system caption does.
    if (!m_titlebar || !m_link)
        return;
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_SET_ACTIVE;
    record.arg = active ? 1 : 0;
    m_link->Send(record, active ? "active" : "inactive");
}

void HostApp::OnHostTimer(UINT_PTR id)
{
    if (m_tour && m_tour->OnTimer(id))
        return;
    if (m_updates.OnTimer(id)) {
        // The simulated check is over and found nothing newer: a screen reader hears so, and the menu may
        // offer the check again.
        m_lastEvent = L"update check finished";
        ModuleCommand outcome;
        std::memset(&outcome, 0, sizeof(outcome));
        outcome.command = LIBTITLE_COMMAND_UPDATE_CHECKED;
        outcome.arg = LIBTITLE_UPDATE_UP_TO_DATE;
        m_link->Send(outcome, "up to date");
        m_link->Send(LIBTITLE_COMMAND_CHECK_FOR_UPDATE);
        RefreshContent();
    } else if (id == kScreenshotTimer) {
        ::KillTimer(m_window->m_hWnd, kScreenshotTimer);
        TakeScreenshot();
    } else if (id == kExitTimer) {
        ::KillTimer(m_window->m_hWnd, kExitTimer);
        Quit(kExitOk);
    }
}

// Paints the window and its children at once, instead of waiting for paint messages, so the
// picture shows the present state. Success and failure both end the run, with different exit
// codes.
void HostApp::TakeScreenshot()
{
    ::RedrawWindow(m_window->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::string error;
    const size_t slash = m_options.screenshot.find_last_of(L"\\/");
    // "out\bar.png" needs the folder "out"; a bare "bar.png" goes to the current folder and needs
    // none.
    if (slash != std::wstring::npos)
        ScreenCapture::MakeFolder(m_options.screenshot.substr(0, slash));
    if (ScreenCapture::SaveClientPng(m_window->m_hWnd, m_options.screenshot, error)) {
        m_trace.Note("screenshot " + Text::Utf8(m_options.screenshot));
        Quit(kExitOk);
    } else {
        std::fprintf(stderr, "TitleHost: screenshot failed: %s\n", error.c_str());
        m_trace.Note("screenshot failed: " + error);
        Quit(kExitFailed);
    }
}

void HostApp::TourNote(const std::string& text) { m_trace.Note(text); }

void HostApp::TourSendToModule(const char* command) { m_link->Send(command); }

void HostApp::TourSetTitle(const std::wstring& title)
{
    // The window's own text and the bar's title stay one: the taskbar shows what the bar shows.
    if (m_window && m_window->m_hWnd)
        ::SetWindowTextW(m_window->m_hWnd, title.c_str());
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_SET_TITLE;
    record.data = const_cast<wchar_t*>(title.c_str()); // copied by the module during the call
    m_link->Send(record, "title \"" + Text::Utf8(title) + "\"");
    // The module confirms with 1; the zeroed record makes silence count as a refusal. It is only
    // noted, and the tour goes on.
    if (record.value != 1)
        m_trace.Note("the module did not take the new title");
}

void HostApp::TourFinished(bool succeeded) { Quit(succeeded ? kExitOk : kExitFailed); }

// The code is stored first, because Run reads it once the loop has ended. Without a window no
// WM_DESTROY would come, so the quit message is posted directly.
void HostApp::Quit(int exitCode)
{
    m_exitCode = exitCode;
    if (m_window && m_window->m_hWnd)
        ::DestroyWindow(m_window->m_hWnd); // WM_DESTROY ends the loop
    else
        ::PostQuitMessage(0);
}

void __cdecl HostApp::OnLibraryLog(const char* line)
{
    // The sink is a bare function pointer, so the host is looked up on each call; without one the
    // line is dropped.
    if (!s_app || !line)
        return;
    // The library names itself in its own lines; a line without the name gets it once.
    static const char kPrefix[] = "libBasic: ";
    // The length leaves out the terminating zero, so only the name, colon and blank are compared:
    // "ready" becomes "libBasic: ready", while "libBasic: ready" stays as it is.
    const bool named = std::strncmp(line, kPrefix, sizeof(kPrefix) - 1) == 0;
    s_app->m_trace.Note(named ? std::string(line) : kPrefix + std::string(line));
}

// Installed only for scripted or no-browser runs; it records the address and opens nothing.
void __cdecl HostApp::OnOpenUrl(const char* url)
{
    if (s_app && url)
        s_app->m_trace.Note(std::string("open ") + url + " (not handed to a browser)");
}
