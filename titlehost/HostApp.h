#pragma once
// The reference host application: reads its options, loads libTitle.dll, answers the module's
// requests, acts on its notifications and runs the message loop. The order of Run() is the
// integration recipe: libraries configured, module registered, main window made, title bar
// created and sized, update check offered, then the loop.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "libTitle/module/TitlebarParams.h"
#include "titlehost/FontTable.h"
#include "titlehost/HostAnswers.h"
#include "titlehost/HostOptions.h"
#include "titlehost/ImageTable.h"
#include "titlehost/InfoWindow.h"
#include "titlehost/MainWindow.h"
#include "titlehost/ModuleLink.h"
#include "titlehost/ModuleRegistry.h"
#include "titlehost/ProtocolTrace.h"
#include "titlehost/ScriptedTour.h"
#include "titlehost/UpdateChecker.h"
#include "titlehost/UrlTable.h"

class HostApp : private ModuleLink::Receiver, private MainWindow::Listener, private ScriptedTour::Host {
public:
    enum ExitCode { kExitOk = 0, kExitUsage = 1, kExitModuleMissing = 2, kExitEntryMissing = 3, kExitFailed = 4 };

    static constexpr int kDesignBarHeight = LIBTITLE_FRAME_BAR_HEIGHT; // the bar's height at 100 %

    HostApp();
    ~HostApp();
    HostApp(const HostApp&) = delete;
    HostApp& operator=(const HostApp&) = delete;

    // Runs the application to its end; returns the process exit code. GDI+ must be running.
    int Run(const std::vector<std::wstring>& args);

private:
    static constexpr UINT_PTR kScreenshotTimer = 0x7001;
    static constexpr UINT_PTR kExitTimer = 0x7002;
    static constexpr UINT_PTR kUpdateTimer = 0x7003;
    static constexpr UINT kScreenshotDelayMs = 500;

    // ModuleLink::Receiver
    std::string OnModuleRecord(ModuleCommand& record) override;
    // MainWindow::Listener
    void OnClientResized(int width, int height) override;
    void OnHostTimer(UINT_PTR id) override;
    void OnActivationChanged(bool active) override;
    void OnDpiChanged(UINT dpi, const RECT& suggested) override;
    // ScriptedTour::Host
    void TourNote(const std::string& text) override;
    void TourSendToModule(const char* command) override;
    void TourSetTitle(const std::wstring& title) override;
    void TourChangeDpi(int percent) override;
    int TourCloseWindows() override;
    void TourFinished(bool succeeded) override;

    static void __cdecl OnLibraryLog(const char* line);
    static void __cdecl OnOpenUrl(const char* url);

    // The steps of Run(), in order. Each int-returning step answers kExitOk to go on.
    int ReadOptions(const std::vector<std::wstring>& args, bool& finished);
    void ConfigureLibraries();
    bool LoadUrls();
    void PrepareAnswers();
    int LoadModule();
    void SendOptions();
    int CreateWindowWithTitlebar();
    int StartScriptedRun();

    // A key press that moves the keyboard between the main window's panes (F6 in it or in the title bar).
    bool IsPaneKey(const MSG& message) const;
    // Reports on standard error and the trace (and in a message box when interactive).
    int Fail(int exitCode, const std::string& message);
    bool CreateTitlebar(int clientWidth);
    std::string OnNotification(const ModuleCommand& record);
    void RefreshContent();
    // The window's narrowest width from the bar's (LIBTITLE_COMMAND_GET_MIN_WIDTH).
    void FollowMinWidth();
    std::wstring CategoryName(int64_t category) const;
    void Quit(int exitCode);
    void TakeScreenshot();

    static HostApp* s_app; // the libraries' sinks are plain functions

    HostOptions m_options;
    std::wstring m_exeDir;
    float m_scale = 1.0f;
    int m_barHeight = kDesignBarHeight;
    ProtocolTrace m_trace;
    ImageTable m_images;
    std::unique_ptr<FontTable> m_fonts;
    UrlTable m_urls;
    std::unique_ptr<HostAnswers> m_answers;
    ModuleRegistry m_registry;
    std::unique_ptr<ModuleLink> m_link;
    std::unique_ptr<MainWindow> m_window;
    InfoWindow m_about;
    InfoWindow m_feedback;
    InfoWindow m_settings;
    UpdateChecker m_updates{kUpdateTimer};
    std::unique_ptr<ScriptedTour> m_tour;
    // Font tables of earlier scales still in use: by a module that did not carry out a DPI change, or by
    // the host's own windows that were open during it. Freed with the host.
    std::vector<std::unique_ptr<FontTable>> m_keptFonts;
    float m_startScale = 1.0f;
    HWND m_titlebar = nullptr;
    int64_t m_category = 0;
    std::wstring m_lastEvent;
    int m_exitCode = kExitOk;
};
