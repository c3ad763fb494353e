/*
 * Checks the table that maps keys beginning with "url:" to web addresses. A new table already
 * answers the module's own keys; Set, LoadText and LoadFile then replace or add entries, and Find
 * shows the result. A refused entry must leave a message and the table as it was. Each test builds
 * its own table, so no override carries over.
 */
#include "titlehost/UrlTable.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

TEST(UrlTable, TheSevenModuleKeysHaveHttpsAddresses)
{
    UrlTable urls;
    ASSERT_EQ(UrlTable::ModuleKeys().size(), 7u);
    for (const std::string& key : UrlTable::ModuleKeys()) {
        SCOPED_TRACE(key);
        const char* address = urls.Find(key.c_str());
        ASSERT_NE(address, nullptr);
        EXPECT_EQ(std::strncmp(address, "https://", 8), 0);
    }
    // An unknown key and a null key both give null, not an empty string.
    EXPECT_EQ(urls.Find("url:nothing"), nullptr);
    EXPECT_EQ(urls.Find(nullptr), nullptr);
}

TEST(UrlTable, SetReplacesOrAddsAndRefusesBadKeysAndAddresses)
{
    UrlTable urls;
    std::string error;
    EXPECT_TRUE(urls.Set("url:help", "https://help.example/", error));
    EXPECT_STREQ(urls.Find("url:help"), "https://help.example/");
    EXPECT_TRUE(urls.Set("url:new-page", "https://new.example/", error));
    EXPECT_STREQ(urls.Find("url:new-page"), "https://new.example/");
    struct Case {
        const char* key;
        const char* address;
    };
    // In order: no "url:" prefix, nothing after the prefix, a capital letter in the key, an empty
    // address, a blank in the address, and bytes outside ASCII.
    const Case refused[] = {{"help", "https://a.example/"},  {"url:", "https://a.example/"},
                            {"url:Help", "https://a.example/"}, {"url:help", ""},
                            {"url:help", "https://a b/"},     {"url:help", "https://\xc3\xa4.example/"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.address);
        // Cleared so that the message of the case before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(urls.Set(c.key, c.address, error));
        EXPECT_FALSE(error.empty());
    }
    // The last three refusals were for this very key, and its earlier address has survived them.
    EXPECT_STREQ(urls.Find("url:help"), "https://help.example/");
}

TEST(UrlTable, TextLinesOverrideAddressesAndABadLineIsNamed)
{
    UrlTable urls;
    std::string error;
    // Covers both comment signs, an empty line, both kinds of line end, and blanks around the key
    // and the address, which must be trimmed off.
    ASSERT_TRUE(urls.LoadText("# comment\r\n\r\n; other comment\n  url:help =  https://h.example/t  \n"
                              "url:google=https://g.example/\n",
                              error))
        << error;
    EXPECT_STREQ(urls.Find("url:help"), "https://h.example/t");
    EXPECT_STREQ(urls.Find("url:google"), "https://g.example/");

    EXPECT_FALSE(urls.LoadText("url:support = https://s.example/\nthis line has no equals\n", error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_STREQ(urls.Find("url:support"), "https://s.example/"); // the good line before stays
    EXPECT_FALSE(urls.LoadText("NotAKey = https://x.example/\n", error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

TEST(UrlTable, LoadsAFileAndReportsAMissingOne)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"titlehost-urls-" + std::to_wstring(::GetCurrentProcessId()) + L".txt";
    FILE* file = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    std::fputs("url:twitter = https://t.example/\n", file);
    std::fclose(file);
    UrlTable urls;
    std::string error;
    EXPECT_TRUE(urls.LoadFile(path, error)) << error;
    EXPECT_STREQ(urls.Find("url:twitter"), "https://t.example/");
    ::DeleteFileW(path.c_str());
    // The same path again, now that the file is deleted.
    EXPECT_FALSE(urls.LoadFile(path, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
