#pragma once
// The caption buttons' images in the host's image table (ModuleHost.h): for each button the key of its
// normal and of its pressed image, relative paths with a backslash. The module looks them up, a host
// loads them, the reference host's build draws the files, and the tests fill a table with them; the
// reference host's CMake reads the keys from this file, so each key is written here once.
#include <string>
#include <vector>

struct ButtonImageKeys {
    const char* normal;
    const char* pressed;
};

constexpr ButtonImageKeys kHomeImages = {"common\\main-home-normal.png", "common\\main-home-pressed.png"};
constexpr ButtonImageKeys kHelpImages = {"common\\main-help-normal.png", "common\\main-help-pressed.png"};
constexpr ButtonImageKeys kSettingImages = {"common\\main-setting-normal.png", "common\\main-setting-pressed.png"};
constexpr ButtonImageKeys kMinImages = {"common\\min-normal.png", "common\\min-pressed.png"};
constexpr ButtonImageKeys kResetImages = {"common\\main-reset-normal.png", "common\\main-reset-pressed.png"};
constexpr ButtonImageKeys kMaxImages = {"common\\main-maximize-normal.png", "common\\main-maximize-pressed.png"};
constexpr ButtonImageKeys kCloseImages = {"common\\close-normal.png", "common\\close-pressed.png"};

// The buttons in the strip's order from left to right; restore comes before maximise, whose slot it
// shares.
constexpr ButtonImageKeys kButtonImageKeys[] = {kHomeImages,  kHelpImages, kSettingImages, kMinImages,
                                                kResetImages, kMaxImages,  kCloseImages};
constexpr int kButtonImageCount = static_cast<int>(sizeof(kButtonImageKeys) / sizeof(kButtonImageKeys[0]));

// All fourteen keys: normal then pressed, button by button in strip order.
inline std::vector<std::string> AllButtonImageKeys()
{
    std::vector<std::string> keys;
    for (const ButtonImageKeys& button : kButtonImageKeys) {
        keys.push_back(button.normal);
        keys.push_back(button.pressed);
    }
    return keys;
}
