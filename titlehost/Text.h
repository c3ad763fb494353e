#pragma once
// UTF-8 <-> UTF-16 for the trace (narrow, UTF-8) and the window texts (wide).
#include <string>

class Text {
public:
    static std::string Utf8(const std::wstring& text);
    static std::wstring Wide(const std::string& utf8);
};
