#pragma once
// The bar's colours in the paint tests: apart from the defaults and from each other, so that a pixel tells
// which one it is; written to a settings file of the test's own and taken as the settings.
#include <windows.h>

#include <fstream>
#include <string>

#include "libTitle/host/BASUserDefaults.h"

namespace testsupport {

constexpr COLORREF kTestTitle = RGB(0xF0, 0xE0, 0x10);
constexpr COLORREF kTestBackground = RGB(0x10, 0x20, 0x30);
constexpr COLORREF kTestPart = RGB(0xC0, 0x40, 0x80);

// `file` in the working folder, and `more` "key = value" lines of its own after the colours.
inline void UseTestColours(const std::string& file, const std::string& more = std::string())
{
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "[url]\n"
               "color:font:title = #F0E010\n"
               "color:title:background = #102030\n"
               "color:title:background:part = #C04080\n"
               "color:title:category:select:background = #204060\n"
               "color:title:category:select:font = #A0B0C0\n"
               "color:title:category:unselect:font = #607080\n"
            << more;
    }
    BASUserDefaults::SetSettingsFile(std::wstring(file.begin(), file.end()).c_str());
}

} // namespace testsupport
