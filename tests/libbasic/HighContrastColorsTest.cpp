// The title bar's colour keys in high contrast: the system colours of the documented mapping, whatever
// the settings file says; other keys as without it. High contrast is switched for the process (the
// platform here cannot turn the system setting on).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/services/HostKeys.h"
#include "tests/libbasic/TempFile.h"

namespace {

using namespace HostKeys;

// Every colour key of the bar, as the module asks for them.
const char* const kBarKeys[] = {kTitleFontColor,          kBackgroundColor,           kPartColor,
                                kCategorySelectBackgroundColor, kCategorySelectFontColor, kCategoryUnselectFontColor,
                                kSeparatorLeftColor,      kSeparatorRightColor,       kTitleInactiveFontColor,
                                kCloseHoverColor,         kClosePressedColor};

// What the bar draws on what: in the user's scheme each must stay apart from what it is drawn on.
struct DrawnOn {
    const char* front;
    const char* back;
};
const DrawnOn kDrawnOn[] = {
    {kTitleFontColor, kBackgroundColor},
    {kTitleFontColor, kPartColor},
    {kTitleInactiveFontColor, kBackgroundColor},
    {kCategorySelectFontColor, kCategorySelectBackgroundColor},
    {kCategoryUnselectFontColor, kBackgroundColor},
    {kSeparatorLeftColor, kBackgroundColor},
    {kSeparatorRightColor, kBackgroundColor},
};

// Whether `colour` is one of the system's colours.
bool IsSystemColour(COLORREF colour)
{
    for (int index = COLOR_SCROLLBAR; index <= COLOR_MENUBAR; ++index)
        if (::GetSysColor(index) == colour)
            return true;
    return false;
}

class HighContrastColorsTest : public ::testing::Test {
protected:
    static void SwitchFor(bool on) { ::SetEnvironmentVariableW(L"LIBTITLE_HIGH_CONTRAST", on ? L"1" : L"0"); }
    void TearDown() override { BASUserDefaults::SetSettingsFile(nullptr); }
};

// On, the bar is a window of the user's scheme whatever the settings file says: every key answers a
// system colour, nothing of the file, and what is drawn on something stays apart from it.
TEST_F(HighContrastColorsTest, OnTheBarsKeysAnswerTheSchemeOverTheSettingsFile)
{
    SwitchFor(true);
    std::string settings = "[url]\n";
    char line[64];
    int shade = 1;
    for (const char* key : kBarKeys) {
        std::snprintf(line, sizeof(line), "%s = #0%d0%d0%d\n", key, shade, shade, shade); // no system colour
        settings += line;
        ++shade;
    }
    settings += "color:other = #FF0000\n";
    const TempFile file(settings.c_str());
    BASUserDefaults::SetSettingsFile(file.Path());
    for (const char* store : {"url", "other"}) {
        BASUserDefaults* defaults = BASUserDefaults::GetUserDefaults(store);
        shade = 1;
        for (const char* key : kBarKeys) {
            SCOPED_TRACE(testing::Message() << store << " " << key);
            const COLORREF answer = defaults->GetRGB(key);
            EXPECT_TRUE(IsSystemColour(answer)) << std::hex << answer;
            EXPECT_NE(answer, RGB(shade, shade, shade)) << "the file's colour";
            ++shade;
        }
        for (const DrawnOn& pair : kDrawnOn) {
            SCOPED_TRACE(testing::Message() << store << " " << pair.front << " on " << pair.back);
            EXPECT_NE(defaults->GetRGB(pair.front), defaults->GetRGB(pair.back));
        }
        // The part area merges with the background, so the title stays legible on both.
        EXPECT_EQ(defaults->GetRGB(kPartColor), defaults->GetRGB(kBackgroundColor)) << store;
    }
    // Keys outside the bar's keep their answers.
    EXPECT_EQ(RGB(0xFF, 0, 0), BASUserDefaults::GetUserDefaults("url")->GetRGB("color:other"));
    EXPECT_EQ(0u, BASUserDefaults::GetUserDefaults("url")->GetRGB("color:unknown"));
}

TEST_F(HighContrastColorsTest, OffTheSettingsFileAndDefaultsAnswerAsEver)
{
    SwitchFor(false);
    const TempFile file("[url]\ncolor:title:background = #123456\n");
    BASUserDefaults::SetSettingsFile(file.Path());
    BASUserDefaults* url = BASUserDefaults::GetUserDefaults("url");
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), url->GetRGB(kBackgroundColor));
    for (const char* key : kBarKeys) {
        // The background the file gives, and the inactive title colour derived from it.
        if (std::string(key) == kBackgroundColor || std::string(key) == kTitleInactiveFontColor)
            continue;
        SCOPED_TRACE(key);
        EXPECT_EQ(BASUserDefaults::DefaultRGB(key), url->GetRGB(key));
    }
}

// Switched while the host runs, the store answers the setting of now: a bar told of the change reads its
// colours again and gets the new scheme, both ways.
TEST_F(HighContrastColorsTest, TheStoreAnswersTheSettingAsItIsNow)
{
    SwitchFor(true);
    BASUserDefaults* url = BASUserDefaults::GetUserDefaults("url");
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), url->GetRGB(kBackgroundColor));
    SwitchFor(false);
    EXPECT_EQ(BASUserDefaults::DefaultRGB(kBackgroundColor), url->GetRGB(kBackgroundColor));
    EXPECT_EQ(BASUserDefaults::DefaultRGB(kTitleInactiveFontColor), url->GetRGB(kTitleInactiveFontColor));
    SwitchFor(true);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), url->GetRGB(kTitleInactiveFontColor));
}

} // namespace
