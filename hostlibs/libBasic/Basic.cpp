#include "libTitle/host/Basic.h"

#include <cstring>
#include <string>

#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/host/BASUtilityApp.h"

// The C entry points hand over to the classes. No exception may leave them: their callers are C. The
// class functions catch their own; what is left to catch here is the report's copy.

extern "C" void __cdecl BASUserDefaults_SetSettingsFile(const wchar_t* path) { BASUserDefaults::SetSettingsFile(path); }

extern "C" size_t __cdecl BASUserDefaults_SettingsReport(char* buffer, size_t size)
{
    std::string report;
    try {
        report = BASUserDefaults::SettingsReport();
    } catch (...) {
        report.clear(); // without memory there is no report; an empty one says so
    }
    if (buffer && size > 0) {
        const size_t copied = report.size() < size ? report.size() : size - 1;
        std::memcpy(buffer, report.data(), copied);
        buffer[copied] = '\0';
    }
    return report.size();
}

extern "C" unsigned long __cdecl BASUserDefaults_GetRGB(const char* store, const char* key)
{
    return BASUserDefaults::GetUserDefaults(store)->GetRGB(key);
}

extern "C" unsigned long __cdecl BASUserDefaults_DefaultRGB(const char* key) { return BASUserDefaults::DefaultRGB(key); }

extern "C" void __cdecl BASUtilityApp_SetLogSink(BASLogSink sink) { BASUtilityApp::SetLogSink(sink); }

extern "C" void __cdecl BASUtilityApp_Log(const char* line) { BASUtilityApp::Log(line); }

extern "C" void __cdecl BASUtilityApp_SetOpenUrlSink(BASOpenUrlSink sink) { BASUtilityApp::SetOpenUrlSink(sink); }

extern "C" void __cdecl BASUtilityApp_OpenUrl(const char* url) { BASUtilityApp::OpenUrl(url); }
