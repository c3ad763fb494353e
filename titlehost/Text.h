#pragma once
// UTF-8 <-> UTF-16 for the trace (narrow, UTF-8) and the window texts (wide), and the check that a
// translated format may stand for its original.
#include <string>

class Text {
public:
    static std::string Utf8(const std::wstring& text);
    static std::wstring Wide(const std::string& utf8);
    // Whether two printf formats convert the same arguments in the same order ("%%" is text): a translated
    // format may be used in place of its original only then.
    static bool SameConversions(const wchar_t* translated, const wchar_t* original);
};
