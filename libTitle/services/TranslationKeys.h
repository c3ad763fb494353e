#pragma once
// Every translation key the module asks for (wxGetTranslation in HostKeys::kTranslationDomain): the caption
// buttons' tooltips, names and descriptions (their rows), the settings menu's items (its entries) and the
// texts below. Each catalogue the module ships has a text for each of them and for no other key: the tests
// read the catalogues and their own tables of texts against AllTranslationKeys().
#include <string>
#include <vector>

#include "libTitle/geometry/CaptionButtons.h"
#include "libTitle/services/SettingsMenuEntries.h"

namespace TranslationKeys {
constexpr const wchar_t* kMyDevice = L"My Device";   // the first tab's label
constexpr const wchar_t* kGearloft = L"Gearloft";     // the second tab's label
constexpr const wchar_t* kCategories = L"Categories"; // the tab list's accessible name
constexpr const wchar_t* kPress = L"Press";           // a caption button's default action
constexpr const wchar_t* kSwitch = L"Switch";         // a tab's default action
constexpr const wchar_t* kIntoTheBar = L"F6";              // the title bar's keyboard shortcut
constexpr const wchar_t* kOutOfTheBar = L"Esc";            // the shortcut of each tab and caption button
constexpr const wchar_t* kWindowMenu = L"Alt+Space";       // the strip's shortcut: the window menu
constexpr const wchar_t* kWindowControls = L"Window controls"; // the strip's accessible name
constexpr const wchar_t* kUpToDate = L"Up to date.";       // the update check's outcomes
constexpr const wchar_t* kUpdateCheckFailed = L"The update check failed.";
constexpr const wchar_t* kOwnTexts[] = {kMyDevice,   kGearloft,    kCategories,     kPress,    kSwitch,
                                        kIntoTheBar, kOutOfTheBar, kWindowMenu,     kWindowControls,
                                        kUpToDate,   kUpdateCheckFailed};
} // namespace TranslationKeys

// Every key, each once: the texts above, then the rows' keys, then the menu's, in their order.
inline std::vector<std::wstring> AllTranslationKeys()
{
    std::vector<std::wstring> keys;
    const auto add = [&keys](const wchar_t* key) {
        if (!key)
            return;
        for (const std::wstring& known : keys)
            if (known == key)
                return;
        keys.push_back(key);
    };
    for (const wchar_t* key : TranslationKeys::kOwnTexts)
        add(key);
    for (const CaptionButton& row : kCaptionButtons) {
        add(row.tooltip);
        add(row.name);
        add(row.description);
    }
    for (const MenuEntry& entry : kMenuEntries)
        add(entry.text);
    return keys;
}
