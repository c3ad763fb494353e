// The title bar's colour keys in high contrast: the system colours of the documented mapping, whatever
// the settings file says; other keys as without it. High contrast is switched on for the process
// before its first colour request (the platform here cannot turn the system setting on).
#include <windows.h>

#include <gtest/gtest.h>

#include "libTitle/host/BASUserDefaults.h"
#include "tests/libbasic/TempFile.h"

namespace {

struct Mapped {
    const char* key;
    int systemColor;
};

const Mapped kMapping[] = {
    {"color:font:title", COLOR_WINDOWTEXT},
    {"color:title:background", COLOR_WINDOW},
    {"color:title:background:part", COLOR_WINDOW},
    {"color:title:category:select:background", COLOR_HIGHLIGHT},
    {"color:title:category:select:font", COLOR_HIGHLIGHTTEXT},
    {"color:title:category:unselect:font", COLOR_WINDOWTEXT},
    {"color:title:sep:left", COLOR_GRAYTEXT},
    {"color:title:sep:right", COLOR_GRAYTEXT},
    {"color:font:title:inactive", COLOR_INACTIVECAPTIONTEXT},
};

class HighContrastColorsTest : public ::testing::Test {
protected:
    static void SwitchFor(bool on) { ::SetEnvironmentVariableW(L"LIBTITLE_HIGH_CONTRAST", on ? L"1" : L"0"); }
    void TearDown() override { BASUserDefaults::SetSettingsFile(nullptr); }
};

TEST_F(HighContrastColorsTest, OnTheEightKeysAnswerTheSystemColoursOverTheSettingsFile)
{
    SwitchFor(true);
    const TempFile file("[url]\n"
                        "color:title:background = #123456\n"
                        "color:font:title = #ABCDEF\n"
                        "color:other = #FF0000\n");
    BASUserDefaults::SetSettingsFile(file.Path());
    for (const char* store : {"url", "other"}) {
        for (const Mapped& m : kMapping) {
            SCOPED_TRACE(testing::Message() << store << " " << m.key);
            EXPECT_EQ(::GetSysColor(m.systemColor), BASUserDefaults::GetUserDefaults(store)->GetRGB(m.key));
        }
    }
    // Keys outside the bar's eight keep their answers.
    EXPECT_EQ(RGB(0xFF, 0, 0), BASUserDefaults::GetUserDefaults("url")->GetRGB("color:other"));
    EXPECT_EQ(0u, BASUserDefaults::GetUserDefaults("url")->GetRGB("color:unknown"));
}

TEST_F(HighContrastColorsTest, OffTheSettingsFileAndDefaultsAnswerAsEver)
{
    SwitchFor(false);
    const TempFile file("[url]\ncolor:title:background = #123456\n");
    BASUserDefaults::SetSettingsFile(file.Path());
    BASUserDefaults* url = BASUserDefaults::GetUserDefaults("url");
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), url->GetRGB("color:title:background"));
    for (const Mapped& m : kMapping) {
        // The background the file gives, and the inactive title colour derived from it.
        if (std::string(m.key) == "color:title:background" || std::string(m.key) == "color:font:title:inactive")
            continue;
        SCOPED_TRACE(m.key);
        EXPECT_EQ(BASUserDefaults::DefaultRGB(m.key), url->GetRGB(m.key));
    }
}

TEST_F(HighContrastColorsTest, TheSettingIsReadOnceAtStartUp)
{
    SwitchFor(true);
    BASUserDefaults* url = BASUserDefaults::GetUserDefaults("url");
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), url->GetRGB("color:title:background"));
    // Switched off later: the bar keeps one set of colours for the whole run.
    SwitchFor(false);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), url->GetRGB("color:title:background"));
}

} // namespace
