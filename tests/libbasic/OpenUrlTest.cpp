/*
 * Checks which addresses BASUtilityApp::OpenUrl passes on and which it refuses. The fixture puts a
 * recording sink in place of the shell and captures the log, so a test sees either a recorded
 * address or a log line. Both records are static and outlive a single call, so they have to be
 * emptied before each count that is meant to start from zero. Two tests take the sink away again
 * to see what happens without it.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "libTitle/host/BASUtilityApp.h"
#include "tests/libbasic/LogCapture.h"

namespace {
// The sink is a plain function pointer with no context argument, so the record has to be reachable
// without the fixture object.
std::vector<std::string>& Opened()
{
    static std::vector<std::string> opened;
    return opened;
}

void __cdecl RecordOpen(const char* url) { Opened().push_back(url); }

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Opened().clear();
        BASUtilityApp::SetOpenUrlSink(&RecordOpen);
    }
    void TearDown() override { BASUtilityApp::SetOpenUrlSink(nullptr); }

    // Constructed with the fixture, before SetUp, and destroyed after TearDown, so logging is
    // captured for the whole test and starts from an empty list.
    LogCapture m_log;
};

// One row of the table: name labels a failure, url may be null, and opened selects which of the
// two outcomes is checked.
struct UrlCase {
    const char* name;
    const char* url;
    bool opened;
};

// The prefix has 20 characters, so 2048 - 20 + 1 = 2029 letters make 2049 in all, one over the
// limit; the next constant ends exactly on 2048.
const std::string kLongUrl = "https://example.com/" + std::string(2048 - 20 + 1, 'a');
const std::string kLongestUrl = "https://example.com/" + std::string(2048 - 20, 'a');
// The two label constants differ by one letter, 63 against 64, to pin the limit of a single host
// label from both sides.
const std::string kLongestLabelUrl = "http://" + std::string(63, 'a') + ".com/";
const std::string kLongLabelUrl = "http://" + std::string(64, 'a') + ".com/";
// 63 + 1 + 63 + 1 + 63 + 1 + 61 = 253 characters, then one more.
const std::string kLongestHostUrl =
    "http://" + std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." +
    std::string(61, 'd') + "/";
const std::string kLongHostUrl =
    "http://" + std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." +
    std::string(62, 'd') + "/";

TEST_F(OpenUrlTest, OnlyPlainWebAddressesReachTheBrowser)
{
    // The c_str() pointers stay valid because the strings they come from are constants at
    // namespace scope. Limits come in pairs, such as port 65535 opened and 65536 refused, so that
    // a shifted bound fails a row.
    const UrlCase cases[] = {
        {"http", "http://example.com", true},
        {"https with path, query and fragment", "https://www.example.com/help/faq?lang=de&x=1#top", true},
        {"upper-case scheme and host", "HTTPS://X", true},
        {"mixed-case scheme with port", "HtTp://example.com:8080/", true},
        {"IPv4 host", "http://127.0.0.1/", true},
        {"IPv6 host", "https://[::1]:443/", true},
        {"percent escapes", "https://example.com/a%20b%C3%A4", true},
        {"longest allowed", kLongestUrl.c_str(), true},
        {"null", nullptr, false},
        {"empty", "", false},
        {"javascript", "javascript:alert(1)", false},
        {"file", "file:///c:/x", false},
        {"program path", "C:\\Windows\\system32\\cmd.exe", false},
        {"command line", "cmd.exe /c calc", false},
        {"blank in host", "https://a b", false},
        {"double quote", "https://x\"y", false},
        {"single quote", "https://example.com/'x", false},
        {"ftp", "ftp://x", false},
        {"no host", "http://", false},
        {"no host before path", "http:///path", false},
        {"no slashes", "https:example.com", false},
        {"leading blank", " https://example.com", false},
        {"line end", "https://example.com/\r\ncalc", false},
        {"tab", "https://example.com/\t", false},
        {"pipe", "https://example.com/|calc", false},
        {"caret and ampersand trick", "https://example.com/^&calc", false},
        {"backslash", "https://example.com\\..\\x", false},
        {"angle brackets", "https://example.com/<script>", false},
        {"user part", "https://user@example.com/", false},
        {"bad port", "https://example.com:99999/", false},
        {"empty port", "https://example.com:/", false},
        {"bad host character", "https://exa!mple.com/", false},
        {"bad percent escape", "https://example.com/%zz", false},
        {"truncated percent escape", "https://example.com/%2", false},
        {"non-ASCII", "https://example.com/\xC3\xA4", false},
        {"unclosed IPv6", "https://[::1/", false},
        {"labels of one character", "http://a.b.c/", true},
        {"hyphen inside a label", "https://my-host.example.com/", true},
        {"label of 63 characters", kLongestLabelUrl.c_str(), true},
        {"label of 64 characters", kLongLabelUrl.c_str(), false},
        {"host name of 253 characters", kLongestHostUrl.c_str(), true},
        {"host name of 254 characters", kLongHostUrl.c_str(), false},
        {"empty labels", "http://...a", false},
        {"empty label in the middle", "http://a..b/", false},
        {"trailing dot", "http://example.com./", false},
        {"leading hyphen", "http://-a.com/", false},
        {"trailing hyphen", "http://a-.com/", false},
        {"underscore", "http://a_b.com/", false},
        {"last label all digits but no IPv4", "http://a.123/", false},
        {"IPv4 of three parts", "http://1.2.3/", false},
        {"IPv4 part above 255", "http://1.2.3.256/", false},
        {"IPv4 with a leading zero", "http://1.2.3.04/", false},
        {"IPv4 of five parts", "http://1.2.3.4.5/", false},
        {"full IPv6", "http://[2001:db8:0:0:0:0:0:1]/", true},
        {"IPv6 with a gap in the middle", "http://[2001:db8::1]:8080/", true},
        {"IPv6 all zero", "http://[::]/", true},
        {"IPv6 ending in IPv4", "http://[::ffff:192.0.2.1]/", true},
        {"IPv6 of one colon", "https://[:]/", false},
        {"IPv6 of three colons", "https://[:::]/", false},
        {"IPv6 with two gaps", "http://[1::2::3]/", false},
        {"IPv6 of nine groups", "http://[1:2:3:4:5:6:7:8:9]/", false},
        {"IPv6 of seven groups without a gap", "http://[1:2:3:4:5:6:7]/", false},
        {"IPv6 group of five digits", "http://[12345::1]/", false},
        {"IPv6 with a dot in the middle", "http://[1.2.3.4::1]/", false},
        {"IPv6 with a zone", "http://[fe80::1%2525eth0]/", false},
        {"empty brackets", "http://[]/", false},
        {"port 0", "http://a:0", false},
        {"port 1", "http://a:1", true},
        {"port 65535", "http://a:65535/", true},
        {"port 65536", "http://a:65536/", false},
        {"port with a sign", "http://a:+80/", false},
        {"IPv6 port 0", "http://[::1]:0/", false},
        {"too long", kLongUrl.c_str(), false},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each row empties both records itself; otherwise
        // the counts of 1 below would include earlier rows.
        Opened().clear();
        LogCapture::Lines().clear();
        BASUtilityApp::OpenUrl(c.url);
        if (c.opened) {
            // Fatal, because the next line indexes the first element. A failure here also ends the
            // loop, so later rows are not tried.
            ASSERT_EQ(1u, Opened().size());
            EXPECT_EQ(c.url, Opened()[0]);
            EXPECT_TRUE(LogCapture::Lines().empty());
        } else {
            // A refusal has to show on both sides: nothing reaches the sink, and exactly one line
            // says so.
            EXPECT_TRUE(Opened().empty());
            ASSERT_EQ(1u, LogCapture::Lines().size());
            EXPECT_NE(std::string::npos, LogCapture::Lines()[0].find("refused"));
        }
    }
}

// An address runs up to a page that may not be read, without a terminating NUL: only the characters
// up to the length limit may be looked at, so it is refused as too long instead of read past its end.
TEST_F(OpenUrlTest, NothingPastTheLengthLimitIsRead)
{
    // Protection works on whole pages, so the address is placed against the boundary between a
    // readable page and one that faults on access.
    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    char* pages = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(nullptr, pages);
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(pages + page, page, PAGE_NOACCESS, &old));
    const std::string head = "https://example.com/";
    // The 2049 characters end on the last readable byte. With pages of 4096 bytes the address
    // starts at offset 2047, and reading url[2049] would touch the second page.
    char* url = pages + page - (2048 + 1);
    std::memset(url, 'a', 2048 + 1);
    // Copies the 20 characters of the prefix without their NUL, so the readable part holds no
    // terminator after the start of the address.
    std::memcpy(url, head.data(), head.size());
    BASUtilityApp::OpenUrl(url);
    EXPECT_TRUE(Opened().empty());
    ASSERT_EQ(1u, LogCapture::Lines().size());
    EXPECT_NE(std::string::npos, LogCapture::Lines()[0].find("longer than 2048")) << LogCapture::Lines()[0];
    // MEM_RELEASE requires a size of 0 and gives back both pages, whatever their protection.
    VirtualFree(pages, 0, MEM_RELEASE);
}

TEST_F(OpenUrlTest, RefusedAddressIsLoggedOnOneSanitisedLine)
{
    // Holds quotes, a line break and a control character. The log must keep it to one entry
    // without the last two kinds, yet leave enough text to recognise the address.
    BASUtilityApp::OpenUrl("cmd.exe /c \"calc\"\r\nnext\x01");
    ASSERT_EQ(1u, LogCapture::Lines().size());
    const std::string& line = LogCapture::Lines()[0];
    EXPECT_EQ(std::string::npos, line.find_first_of("\r\n\x01")) << line;
    EXPECT_NE(std::string::npos, line.find("cmd.exe /c")) << line;
    EXPECT_TRUE(Opened().empty());
}

TEST_F(OpenUrlTest, ClearedSinkNoLongerReceivesAddresses)
{
    BASUtilityApp::OpenUrl("https://example.com/one");
    BASUtilityApp::SetOpenUrlSink(nullptr);
    // Refused before the shell is consulted, so this starts nothing even without the sink.
    BASUtilityApp::OpenUrl("file:///c:/x");
    // Only the first address was recorded, and the single log line belongs to the second, since an
    // accepted address that reaches the sink logs nothing.
    ASSERT_EQ(1u, Opened().size());
    EXPECT_EQ("https://example.com/one", Opened()[0]);
    EXPECT_EQ(1u, LogCapture::Lines().size());
}

// Wine with its browser launcher disabled (the test environment's overrides): the shell is really asked
// and fails, so nothing starts. Anywhere else this would open a browser, so it does not run there.
bool ShellCannotStartABrowser()
{
    // Wine's ntdll exports this function and the one of Windows does not, so its presence tells
    // the two apart.
    const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    // Zeroed so that an unset variable reads as an empty string, which leads to a skipped test.
    char overrides[1024] = {};
    GetEnvironmentVariableA("WINEDLLOVERRIDES", overrides, sizeof overrides);
    // Looks for this exact spelling anywhere in the list. A grouped entry such as
    // "winebrowser.exe,other=d" is not recognised, and the test is then skipped rather than run.
    return wine && std::string(overrides).find("winebrowser.exe=d") != std::string::npos;
}

TEST_F(OpenUrlTest, WithoutASinkAcceptedAddressGoesToTheShellAndItsFailureIsLogged)
{
    if (!ShellCannotStartABrowser())
        GTEST_SKIP() << "only where the shell cannot start a browser";
    // Takes out the sink that SetUp installed, as the shell is only asked when there is none.
    BASUtilityApp::SetOpenUrlSink(nullptr);
    BASUtilityApp::OpenUrl("https://example.invalid/");
    ASSERT_EQ(1u, LogCapture::Lines().size());
    // The wording separates this from a refusal, which also logs one line: the address was
    // accepted and failed later.
    EXPECT_NE(std::string::npos, LogCapture::Lines()[0].find("the shell could not open")) << LogCapture::Lines()[0];
}
} // namespace
