#pragma once
// Which addresses BASUtilityApp::OpenUrl hands to the shell (rules: libTitle/host/BASUtilityApp.h).
#include <string>

class WebAddress {
public:
    static constexpr size_t kMaxLength = 2048;

    // True for an absolute http:// or https:// address that is safe to pass to the shell; otherwise
    // false with a short reason.
    static bool IsOpenable(const char* url, std::string* reason);
    // The address as it may appear in a log line: shortened, every unprintable byte a '?'.
    static std::string ForLog(const char* url);
};
