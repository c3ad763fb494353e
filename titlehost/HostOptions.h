#pragma once
// The reference host's command line, parsed into values. No window and no file is touched here, so
// every rule of the option table can be checked on its own.
#include <string>
#include <utility>
#include <vector>

struct HostOptions {
    // Design client size at 100 %; the window gets trunc(size * scale) pixels.
    static constexpr int kDefaultWidth = 800;
    static constexpr int kDefaultHeight = 480;

    float scale = 0.0f;           // 0: the monitor's DPI / 96
    std::string language = "en";  // libI18n catalogue
    std::wstring themeFile;       // empty: <exe dir>\themes\default.ini
    std::wstring title = L"libTitle Reference Host";
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool secondTab = true;        // answer to LIBTITLE_COMMAND_MODULE_LOADED
    // Icons drawn for the answered scale and a title face that renders true; false: the 100 % PNG
    // set and the first family found, as the golden images of the 100 % set record them.
    bool sharpImages = true;
    std::wstring screenshot;      // capture, save as PNG, exit
    bool tour = false;            // scripted tour with screenshots into outDir
    std::wstring outDir = L"out";
    std::wstring traceFile;
    bool quietTrace = false;      // no trace on standard output
    int exitAfterMs = 0;          // 0: run until closed
    std::wstring urlFile;         // "url:key = address" lines
    std::vector<std::pair<std::string, std::string>> urls; // --url key=address
    bool noBrowser = false;       // log addresses instead of opening them
    bool help = false;

    // Nothing scripted: the host may show message boxes and open a browser.
    // Whether the language is written right to left (Hebrew, Arabic, ...): the window is then mirrored.
    bool RightToLeft() const;
    bool Interactive() const { return screenshot.empty() && !tour && exitAfterMs == 0; }

    // Parses the arguments after the program name. "--name value" and "--name=value" both work.
    // False with a one-line `error` for an unknown option, a missing or malformed value.
    static bool Parse(const std::vector<std::wstring>& args, HostOptions& options, std::wstring& error);
    static const wchar_t* Usage();
};
