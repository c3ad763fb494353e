#pragma once
// The caption buttons, one row each: control ID, place in the strip's row, the keys of its normal and
// pressed images in the host's image table (ModuleHost.h), its tooltip, accessible-name and description
// translation keys and the glyph the reference host draws for it. The strip makes its buttons from these rows, a
// host loads the images, the reference host's build draws them (its CMake reads the keys from this
// file, one row per line), and the tests fill a table with them.
#include <windows.h>

#include <string>
#include <vector>

// Control IDs of the strip's buttons.
enum : WORD {
    ID_BTN_MIN = 5050,
    ID_BTN_CLOSE = 5051,
    ID_BTN_SETTING = 5052,
    ID_BTN_HOME = 5054,
    ID_BTN_HELP = 5055,
    ID_BTN_MAX = 5058,
    ID_BTN_RESET = 5059,
};

// The places of the row, left to right. The restore button has none of its own: it shares the
// maximise button's.
enum StripSlot : int {
    kSlotHome,
    kSlotHelp,
    kSlotSetting,
    kSlotMin,
    kSlotMax,
    kSlotClose,
    kStripSlotCount,
};

// What the reference host's image generator draws on a button.
enum class CaptionGlyph { Home, Help, Setting, Minimize, Maximize, Reset, Close };

// Relative paths with a backslash.
struct ButtonImageKeys {
    const char* normal;
    const char* pressed;
};

struct CaptionButton {
    WORD id;
    StripSlot slot;
    ButtonImageKeys images;
    const wchar_t* tooltip; // translation key; null: neither tooltip nor font
    const wchar_t* name;    // translation key of the window text that assistive technology reads
    CaptionGlyph glyph;
    const wchar_t* description; // translation key of what the button opens; null: nothing to add
};

// Creation order, which is also the order from left to right; restore comes before maximise, whose slot
// it shares and which is made after it in the same place.
constexpr CaptionButton kCaptionButtons[] = {
    {ID_BTN_HOME, kSlotHome, {"common\\main-home-normal.png", "common\\main-home-pressed.png"}, L"Product", L"Product", CaptionGlyph::Home, L"Opens the product page in your web browser"},
    {ID_BTN_HELP, kSlotHelp, {"common\\main-help-normal.png", "common\\main-help-pressed.png"}, L"Tutorial", L"Tutorial", CaptionGlyph::Help, L"Opens the tutorial in your web browser"},
    {ID_BTN_SETTING, kSlotSetting, {"common\\main-setting-normal.png", "common\\main-setting-pressed.png"}, L"settings", L"settings", CaptionGlyph::Setting, L"Opens the help and settings menu"},
    {ID_BTN_MIN, kSlotMin, {"common\\min-normal.png", "common\\min-pressed.png"}, nullptr, L"Minimize", CaptionGlyph::Minimize, nullptr},
    {ID_BTN_RESET, kSlotMax, {"common\\main-reset-normal.png", "common\\main-reset-pressed.png"}, nullptr, L"Restore", CaptionGlyph::Reset, nullptr},
    {ID_BTN_MAX, kSlotMax, {"common\\main-maximize-normal.png", "common\\main-maximize-pressed.png"}, nullptr, L"Maximize", CaptionGlyph::Maximize, nullptr},
    {ID_BTN_CLOSE, kSlotClose, {"common\\close-normal.png", "common\\close-pressed.png"}, nullptr, L"Close", CaptionGlyph::Close, nullptr},
};
constexpr int kCaptionButtonCount = static_cast<int>(sizeof(kCaptionButtons) / sizeof(kCaptionButtons[0]));

// Whether a later button takes the same slot (restore before maximise): such a button is hidden at
// creation and does not advance the row.
constexpr bool SharesItsSlot(int index)
{
    for (int later = index + 1; later < kCaptionButtonCount; ++later)
        if (kCaptionButtons[later].slot == kCaptionButtons[index].slot)
            return true;
    return false;
}

// The row for a control ID, or null.
inline const CaptionButton* FindCaptionButton(WORD id)
{
    for (const CaptionButton& button : kCaptionButtons)
        if (button.id == id)
            return &button;
    return nullptr;
}

// Every image key: normal then pressed, button by button in strip order.
inline std::vector<std::string> AllButtonImageKeys()
{
    std::vector<std::string> keys;
    for (const CaptionButton& button : kCaptionButtons) {
        keys.push_back(button.images.normal);
        keys.push_back(button.images.pressed);
    }
    return keys;
}
