#pragma once
// Collects libBasic's log lines for one test and restores the default sink afterwards.
#include <string>
#include <vector>

#include "libTitle/host/BASUtilityApp.h"

class LogCapture {
public:
    LogCapture()
    {
        Lines().clear();
        BASUtilityApp::SetLogSink(&LogCapture::Sink);
    }
    ~LogCapture() { BASUtilityApp::SetLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void __cdecl Sink(const char* line) { Lines().push_back(line); }
};
