/*
 * Checks the host's command line. Parse takes the arguments and fills a HostOptions; on a bad
 * argument it returns false and gives a message that names the argument. Interactive and
 * RightToLeft are then worked out from the stored options. The tests run tables of cases, each
 * with its own HostOptions, so nothing carries over from one case to the next.
 */
#include "titlehost/HostOptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(HostOptions, NoArgumentsGiveTheDefaults)
{
    HostOptions options;
    std::wstring error;
    // The wide error text is cut to char one by one for the failure output, which reads correctly
    // as long as it is ASCII.
    ASSERT_TRUE(HostOptions::Parse({}, options, error)) << std::string(error.begin(), error.end());
    EXPECT_EQ(options.scale, 0.0f); // the monitor decides
    EXPECT_EQ(options.language, "en");
    EXPECT_EQ(options.width, HostOptions::kDefaultWidth);
    EXPECT_EQ(options.height, HostOptions::kDefaultHeight);
    EXPECT_TRUE(options.secondTab);
    EXPECT_FALSE(options.tour);
    EXPECT_TRUE(options.screenshot.empty());
    EXPECT_EQ(options.exitAfterMs, 0);
    // None of the options that make a run end by itself is set: the cases below show that a
    // screenshot, a tour and an exit time each turn this off.
    EXPECT_TRUE(options.Interactive());
}

TEST(HostOptions, EachOptionSetsItsValue)
{
    // The check looks only at what its arguments should change; the defaults have their own test.
    struct Case {
        std::vector<std::wstring> args;
        std::function<bool(const HostOptions&)> check;
    };
    // An option's value may follow as the next argument or after an equals sign, as in "--scale
    // 1.5" and "--scale=2".
    const Case cases[] = {
        {{L"--scale", L"1.5"}, [](const HostOptions& o) { return o.scale == 1.5f; }},
        {{L"--scale=2"}, [](const HostOptions& o) { return o.scale == 2.0f; }},
        {{L"--lang", L"de"}, [](const HostOptions& o) { return o.language == "de"; }},
        {{L"--theme", L"C:\\t.ini"}, [](const HostOptions& o) { return o.themeFile == L"C:\\t.ini"; }},
        {{L"--title", L"Gr\u00fc\u00dfe"}, [](const HostOptions& o) { return o.title == L"Gr\u00fc\u00dfe"; }},
        {{L"--size", L"1024x600"}, [](const HostOptions& o) { return o.width == 1024 && o.height == 600; }},
        {{L"--second-tab", L"off"}, [](const HostOptions& o) { return !o.secondTab; }},
        {{L"--second-tab=on"}, [](const HostOptions& o) { return o.secondTab; }},
        {{L"--images", L"design"}, [](const HostOptions& o) { return !o.sharpImages; }},
        {{L"--images=sharp"}, [](const HostOptions& o) { return o.sharpImages; }},
        {{L"--screenshot", L"a.png"},
         [](const HostOptions& o) { return o.screenshot == L"a.png" && !o.Interactive(); }},
        {{L"--tour", L"--out", L"shots"},
         [](const HostOptions& o) { return o.tour && o.outDir == L"shots" && !o.Interactive(); }},
        {{L"--trace", L"t.txt", L"--quiet"},
         [](const HostOptions& o) { return o.traceFile == L"t.txt" && o.quietTrace; }},
        {{L"--exit-after", L"250"}, [](const HostOptions& o) { return o.exitAfterMs == 250 && !o.Interactive(); }},
        {{L"--url", L"url:help=https://a.example/x", L"--url", L"url:new=https://b.example/"},
         [](const HostOptions& o) {
             return o.urls.size() == 2 && o.urls[0].first == "url:help" && o.urls[0].second == "https://a.example/x" &&
                    o.urls[1].first == "url:new";
         }},
        {{L"--urls", L"u.txt", L"--no-browser"}, [](const HostOptions& o) { return o.urlFile == L"u.txt" && o.noBrowser; }},
        {{L"--help"}, [](const HostOptions& o) { return o.help; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.args[0].begin(), c.args[0].end()));
        HostOptions options;
        std::wstring error;
        ASSERT_TRUE(HostOptions::Parse(c.args, options, error)) << std::string(error.begin(), error.end());
        EXPECT_TRUE(c.check(options));
    }
}

TEST(HostOptions, MalformedArgumentsAreRefusedWithTheirName)
{
    struct Case {
        std::vector<std::wstring> args;
        const wchar_t* named; // the error names this
    };
    // Besides missing values, the rows cover numbers out of range (a scale of 0.1 or 9, a size of
    // 100x100), text left over after a number ("1.5x"), a language with path characters, a value
    // given to a plain switch ("--tour=yes") and unknown or stray arguments.
    const Case cases[] = {
        {{L"--scale"}, L"--scale"},
        {{L"--scale", L"abc"}, L"--scale"},
        {{L"--scale", L"0.1"}, L"--scale"},
        {{L"--scale", L"9"}, L"--scale"},
        {{L"--scale", L"1.5x"}, L"--scale"},
        {{L"--lang", L"../x"}, L"--lang"},
        {{L"--lang", L""}, L"--lang"},
        {{L"--size", L"800"}, L"--size"},
        {{L"--size", L"100x100"}, L"--size"},
        {{L"--size", L"-800x600"}, L"--size"},
        {{L"--second-tab", L"yes"}, L"--second-tab"},
        {{L"--images", L"soft"}, L"--images"},
        {{L"--exit-after", L"0"}, L"--exit-after"},
        {{L"--exit-after", L"soon"}, L"--exit-after"},
        {{L"--url", L"nokey"}, L"--url"},
        {{L"--screenshot="}, L"--screenshot"},
        {{L"--tour=yes"}, L"--tour"},
        {{L"--frobnicate"}, L"--frobnicate"},
        {{L"stray"}, L"stray"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.args[0].begin(), c.args[0].end()));
        HostOptions options;
        std::wstring error;
        EXPECT_FALSE(HostOptions::Parse(c.args, options, error));
        // Only the name is looked for, so the wording of the message can change freely. For
        // "--screenshot=" the name is the part before the equals sign.
        EXPECT_NE(error.find(c.named), std::wstring::npos) << std::string(error.begin(), error.end());
    }
}

} // namespace

// The languages written right to left mirror the host's window, regional forms included; others do not.
TEST(HostOptions, RightToLeftLanguagesMirrorTheWindow)
{
    struct Case {
        const char* language;
        bool rightToLeft;
    };
    // The language part ends at "_", "-" or ".", so "he_IL", "ar-EG" and "ur.UTF-8" count by their
    // first two letters. "hex" must not pass just because it begins with "he", and text shorter
    // than two letters is left to right.
    const Case cases[] = {{"he", true},  {"he_IL", true}, {"ar-EG", true}, {"fa", true},  {"ur.UTF-8", true},
                          {"en", false}, {"de", false},   {"hex", false},  {"h", false},  {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        HostOptions options;
        // Set directly and not through Parse, so the rule is tested for any text the field may
        // hold, the empty one included.
        options.language = c.language;
        EXPECT_EQ(options.RightToLeft(), c.rightToLeft);
    }
}
