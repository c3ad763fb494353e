/*
 * Converts between UTF-8 and UTF-16 by asking Windows for the size and then filling a string of
 * that size, and compares printf formats by reducing each to a list of its conversions.
 */
#include "titlehost/Text.h"

#include <windows.h>

#include <cwchar>

std::string Text::Utf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    // The length is passed explicitly, so no terminator is counted in `size`. A length of 0 is an
    // error to this call, hence the early return above.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

std::wstring Text::Wide(const std::string& utf8)
{
    if (utf8.empty())
        return std::wstring();
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &out[0], size);
    return out;
}

namespace {

// The conversions of a printf format, in order, each with its flags, width and length; false for a
// format whose last conversion is cut short.
bool Conversions(const wchar_t* format, std::wstring& conversions)
{
    for (const wchar_t* c = format; *c; ++c) {
        if (*c != L'%')
            continue;
        // For "%%" the loop's own step then skips the second '%'. A lone '%' at the end stops on
        // the terminator and returns false below.
        if (*++c == L'%')
            continue;
        // Flags and widths are kept, so "%5d" does not match "%d"; "%ls: %d" becomes "ls d ".
        while (*c && !std::wcschr(L"diouxXeEfgGaAcspn", *c))
            conversions += *c++;
        if (!*c)
            return false;
        conversions += *c;
        conversions += L' ';
    }
    return true;
}

} // namespace

bool Text::SameConversions(const wchar_t* translated, const wchar_t* original)
{
    std::wstring ofTranslated, ofOriginal;
    return translated && original && Conversions(translated, ofTranslated) && Conversions(original, ofOriginal) &&
           ofTranslated == ofOriginal;
}
