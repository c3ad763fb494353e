#pragma once
// The caption buttons, one row each: control ID, place in the strip's row, the keys of its normal and
// pressed images in the host's image table (ModuleHost.h; the keys are libTitle.h's, where hosts and the
// reference host's build read them), its tooltip, accessible-name and description translation keys and
// the glyph the reference host draws for it. The strip makes its buttons from these rows, a host loads the
// images, and the tests fill a table with them.
#include <windows.h>

#include <string>
#include <vector>

#include "libTitle/libTitle.h"

// Control IDs of the strip's buttons.
enum : WORD {
    ID_BTN_MIN = LIBTITLE_ID_BUTTON_MIN,
    ID_BTN_CLOSE = LIBTITLE_ID_BUTTON_CLOSE,
    ID_BTN_SETTING = LIBTITLE_ID_BUTTON_SETTING,
    ID_BTN_HOME = LIBTITLE_ID_BUTTON_HOME,
    ID_BTN_HELP = LIBTITLE_ID_BUTTON_HELP,
    ID_BTN_MAX = LIBTITLE_ID_BUTTON_MAX,
    ID_BTN_RESET = LIBTITLE_ID_BUTTON_RESTORE,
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
    {ID_BTN_HOME, kSlotHome, {LIBTITLE_IMAGE_HOME_NORMAL, LIBTITLE_IMAGE_HOME_PRESSED}, L"Product", L"Product", CaptionGlyph::Home, L"Opens the product page in your web browser"},
    {ID_BTN_HELP, kSlotHelp, {LIBTITLE_IMAGE_HELP_NORMAL, LIBTITLE_IMAGE_HELP_PRESSED}, L"Tutorial", L"Tutorial", CaptionGlyph::Help, L"Opens the tutorial in your web browser"},
    {ID_BTN_SETTING, kSlotSetting, {LIBTITLE_IMAGE_SETTING_NORMAL, LIBTITLE_IMAGE_SETTING_PRESSED}, L"settings", L"settings", CaptionGlyph::Setting, L"Opens the help and settings menu"},
    {ID_BTN_MIN, kSlotMin, {LIBTITLE_IMAGE_MIN_NORMAL, LIBTITLE_IMAGE_MIN_PRESSED}, nullptr, L"Minimize", CaptionGlyph::Minimize, nullptr},
    {ID_BTN_RESET, kSlotMax, {LIBTITLE_IMAGE_RESET_NORMAL, LIBTITLE_IMAGE_RESET_PRESSED}, nullptr, L"Restore", CaptionGlyph::Reset, nullptr},
    {ID_BTN_MAX, kSlotMax, {LIBTITLE_IMAGE_MAXIMIZE_NORMAL, LIBTITLE_IMAGE_MAXIMIZE_PRESSED}, nullptr, L"Maximize", CaptionGlyph::Maximize, nullptr},
    {ID_BTN_CLOSE, kSlotClose, {LIBTITLE_IMAGE_CLOSE_NORMAL, LIBTITLE_IMAGE_CLOSE_PRESSED}, nullptr, L"Close", CaptionGlyph::Close, nullptr},
};
constexpr int kCaptionButtonCount = static_cast<int>(sizeof(kCaptionButtons) / sizeof(kCaptionButtons[0]));
static_assert(2 * kCaptionButtonCount == LIBTITLE_IMAGE_COUNT, "a normal and a pressed image for each button");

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

constexpr bool SameKey(const char* a, const char* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The C header lists every image key, normal then pressed, in the rows' order: a host that loads that list
// loads the images of every row.
constexpr const char* kHeaderImageKeys[] = LIBTITLE_IMAGE_KEYS;
constexpr bool TheHeaderListsTheRowsImageKeys()
{
    if (sizeof(kHeaderImageKeys) / sizeof(kHeaderImageKeys[0]) != 2 * static_cast<size_t>(kCaptionButtonCount))
        return false;
    for (int i = 0; i < kCaptionButtonCount; ++i)
        if (!SameKey(kCaptionButtons[i].images.normal, kHeaderImageKeys[2 * i]) ||
            !SameKey(kCaptionButtons[i].images.pressed, kHeaderImageKeys[2 * i + 1]))
            return false;
    return true;
}
static_assert(TheHeaderListsTheRowsImageKeys(), "LIBTITLE_IMAGE_KEYS: each row's normal and pressed key, in order");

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
