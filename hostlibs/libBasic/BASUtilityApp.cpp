#include "libTitle/host/BASUtilityApp.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

#include "hostlibs/libBasic/WebAddress.h"

namespace {
void __cdecl DefaultLogSink(const char* line)
{
    const std::string text = std::string(line) + "\n";
    OutputDebugStringA(text.c_str());
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

// Plain function pointers: no construction order, nothing to destroy at unload.
BASLogSink g_logSink = DefaultLogSink;
BASOpenUrlSink g_openUrlSink = nullptr;

std::wstring ToWide(const char* text)
{
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, &out[0], n);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}
} // namespace

void BASUtilityApp::OpenUrl(const char* url)
{
    // Whatever goes wrong here (memory, mostly), the caller gets back control and nothing opens.
    try {
        std::string reason;
        if (!WebAddress::IsOpenable(url, &reason)) {
            Log(("libBasic: OpenUrl refused \"" + WebAddress::ForLog(url) + "\": " + reason).c_str());
            return;
        }
        if (BASOpenUrlSink sink = g_openUrlSink) {
            sink(url);
            return;
        }
        const std::wstring wide = ToWide(url); // accepted addresses are ASCII, so this cannot fail
        const INT_PTR result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        if (result <= 32) {
            Log(("libBasic: the shell could not open \"" + WebAddress::ForLog(url) + "\" (code " +
                 std::to_string(static_cast<long long>(result)) + ")")
                    .c_str());
        }
    } catch (...) {
        Log("libBasic: OpenUrl refused an address: out of memory");
    }
}

void BASUtilityApp::SetLogSink(BASLogSink sink) { g_logSink = sink ? sink : DefaultLogSink; }

void BASUtilityApp::Log(const char* line)
{
    try {
        g_logSink(line ? line : "");
    } catch (...) {
        // A sink that throws loses its line; the caller goes on.
    }
}

void BASUtilityApp::SetOpenUrlSink(BASOpenUrlSink sink) { g_openUrlSink = sink; }
