/*
 * Drives the settings store of libBasic through temporary INI files and checks the colours it
 * answers, the lines it logs and the report it gives. A test writes a file, hands its path to
 * SetSettingsFile and then asks a store by key, with the fixture collecting the log meanwhile. The
 * settings and the collected lines are state of the whole process, so the fixture puts the
 * settings back after each test and loops clear the lines between cases. The last part replaces
 * libBasic's import of ReadFile with functions that change the file during a read, steered through
 * globals that must be filled before the load.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "libTitle/host/BASUserDefaults.h"
#include "tests/libbasic/LogCapture.h"
#include "tests/libbasic/TempFile.h"
#include "tests/support/ImportHook.h"

namespace {
constexpr const char* kBackground = "color:title:background";
// A COLORREF is 0x00BBGGRR, so the bytes of #2B2F36 stand in reverse order: 0x36 blue, 0x2F green,
// 0x2B red.
constexpr unsigned long kDefaultBackground = 0x00362F2B; // #2B2F36

// Shared ground of the tests. The log capture is a member, so it is in place before a test body
// starts and still there in TearDown; it is destroyed only afterwards, which gives the default
// sink back.
class UserDefaultsTest : public ::testing::Test {
protected:
    void TearDown() override { BASUserDefaults::SetSettingsFile(nullptr); }

    // Looks the store up anew on each call, so a test sees what a caller without a kept pointer
    // would get.
    static unsigned long Url(const char* key) { return BASUserDefaults::GetUserDefaults("url")->GetRGB(key); }

    LogCapture m_log;
};

TEST_F(UserDefaultsTest, WithoutAFileEveryKeyAnswersItsDocumentedDefault)
{
    // An unknown, empty or null key answers 0, which is also the value of black, so a caller
    // cannot tell the two apart by the colour.
    struct Case {
        const char* key;
        unsigned long color;
    };
    const Case cases[] = {
        {"color:font:title", 0x00EDEAE8},
        {"color:title:background", 0x00362F2B},
        {"color:title:background:part", 0x00ED802F},
        {"color:title:category:select:background", 0x004C423C},
        {"color:title:category:select:font", 0x00FFFFFF},
        {"color:title:category:unselect:font", 0x00B0A6A0},
        {"color:title:sep:left", 0x0027221F},
        {"color:title:sep:right", 0x00554B45},
        {"color:font:title:inactive", 0x00A49F9C}, // 60 % of the title colour over the background
        {"color:title:close:hover", 0x002311E8},
        {"color:title:close:pressed", 0x007A70F1},
        {"color:unknown", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "(null)");
        EXPECT_EQ(c.color, Url(c.key));
        // The static default and the store must agree while no file is set; other tests rely on
        // this when they expect a default.
        EXPECT_EQ(c.color, BASUserDefaults::DefaultRGB(c.key));
    }
    // Having no settings file is a normal state, and so is asking for a key nobody knows: neither
    // is logged.
    EXPECT_TRUE(LogCapture::Lines().empty());
}

TEST_F(UserDefaultsTest, TheInactiveTitleColourIsTheThemesOwnOrDerivedFromItsTitleAndBackground)
{
    struct Case {
        const char* file;
        unsigned long inactive;
    };
    // The mix is 0.6 x title + 0.4 x background per channel. For #202020 on #F0F0F0 that is 19.2 +
    // 96 = 115.2, rounded to 115 = 0x73. In the last case red is 0.6 x 0xE8 + 0.4 x 0xFF = 139.2 +
    // 102 = 241.2, so 0xF1. That case also shows that the title colour of the case before it is
    // gone once a new file is set.
    const Case cases[] = {
        // Given: taken as it is.
        {"[url]\ncolor:font:title:inactive = #102030\n", RGB(0x10, 0x20, 0x30)},
        // Not given: 60 % of the theme's title colour over its background, channel by channel, rounded.
        {"[url]\ncolor:font:title = #FFFFFF\ncolor:title:background = #000000\n", RGB(0x99, 0x99, 0x99)},
        {"[url]\ncolor:font:title = #202020\ncolor:title:background = #F0F0F0\n", RGB(0x73, 0x73, 0x73)},
        {"[url]\ncolor:font:title = #FF0000\ncolor:title:background = #0000FF\n", RGB(0x99, 0x00, 0x66)},
        // Only one of the two given: the other is its default.
        {"[url]\ncolor:title:background = #FFFFFF\n", RGB(0xF1, 0xF2, 0xF4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const TempFile file(c.file);
        BASUserDefaults::SetSettingsFile(file.Path());
        EXPECT_EQ(c.inactive, Url("color:font:title:inactive"));
    }
    BASUserDefaults::SetSettingsFile(nullptr);
}

TEST_F(UserDefaultsTest, HexColoursBecomeColorrefWithRedInTheLowByte)
{
    const TempFile file("[url]\n"
                        "a = #123456\n"
                        "b = #ff0000\n"
                        "c = #00FF00\n"
                        "d = #0000ff\n"
                        "e = #AbCdEf\n"
                        "f = #000000\n");
    BASUserDefaults::SetSettingsFile(file.Path());
    EXPECT_EQ(0x00563412u, Url("a"));
    EXPECT_EQ(0x000000FFu, Url("b"));
    EXPECT_EQ(0x0000FF00u, Url("c"));
    EXPECT_EQ(0x00FF0000u, Url("d"));
    EXPECT_EQ(0x00EFCDABu, Url("e"));
    EXPECT_EQ(0x00000000u, Url("f"));
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), Url("a"));
    // The last colour above is 0, the same answer an unknown key gets, so the empty log is what
    // shows that no line was turned down.
    EXPECT_TRUE(LogCapture::Lines().empty());
}

TEST_F(UserDefaultsTest, ParsingTable)
{
    struct Case {
        const char* name;
        // A std::string and not a char pointer, because one case holds a NUL byte. Its length of
        // 40 is 6 for the section line, 32 for the key and value, then the NUL and the line end; a
        // plain literal would be cut at the NUL.
        std::string text;
        unsigned long background; // what "url" answers for color:title:background
        // Either 0 or 1, whatever the number of bad lines, since the problems of one load are
        // gathered into a single line.
        size_t logLines;
    };
    // A bad line costs only itself, but a bad section header also costs the keys after it: of the
    // two cases with many problems, the one with the stray "[" ends at the default and the other
    // keeps its colour. In the case with \xFF the literal is split in two because a hex escape
    // would otherwise swallow the digits 030 that follow.
    const Case cases[] = {
        {"plain", "[url]\ncolor:title:background = #102030\n", 0x00302010, 0},
        {"BOM and CRLF", "\xEF\xBB\xBF[url]\r\ncolor:title:background=#102030\r\n", 0x00302010, 0},
        {"blanks everywhere", "  [ url ]  \n\t color:title:background \t=\t #102030  \n", 0x00302010, 0},
        {"comments, blank lines, no final line end",
         "# top\n; also\n\n[url]\n  # color:title:background = #FFFFFF\ncolor:title:background = #102030", 0x00302010, 0},
        {"last of two wins", "[url]\ncolor:title:background = #FFFFFF\ncolor:title:background = #102030\n",
         0x00302010, 0},
        {"key missing", "[url]\ncolor:font:title = #010203\n", kDefaultBackground, 0},
        {"key in another store only", "[other]\ncolor:title:background = #102030\n[url]\n", kDefaultBackground, 0},
        {"keys are case-sensitive", "[url]\nColor:Title:Background = #102030\n", kDefaultBackground, 0},
        {"empty file", "", kDefaultBackground, 0},
        {"bad hex digit", "[url]\ncolor:title:background = #10203G\n", kDefaultBackground, 1},
        {"five digits", "[url]\ncolor:title:background = #10203\n", kDefaultBackground, 1},
        {"seven digits", "[url]\ncolor:title:background = #1020304\n", kDefaultBackground, 1},
        {"no hash", "[url]\ncolor:title:background = 102030\n", kDefaultBackground, 1},
        {"trailing comment", "[url]\ncolor:title:background = #102030 ; dark\n", kDefaultBackground, 1},
        {"empty value", "[url]\ncolor:title:background =\n", kDefaultBackground, 1},
        {"missing '='", "[url]\ncolor:title:background #102030\n", kDefaultBackground, 1},
        {"empty key", "[url]\n = #102030\ncolor:title:background = #102030\n", 0x00302010, 1},
        {"key before any section", "color:title:background = #102030\n", kDefaultBackground, 1},
        {"unclosed section drops its keys", "[url\ncolor:title:background = #102030\n", kDefaultBackground, 1},
        {"empty section name", "[]\ncolor:title:background = #102030\n", kDefaultBackground, 1},
        {"invalid UTF-8 line, the rest still read",
         "[url]\ncolor:title:background = #102030\n\xC0\xAF = #FFFFFF\n", 0x00302010, 1},
        {"invalid UTF-8 in the value", "[url]\ncolor:title:background = #10\xFF" "030\n", kDefaultBackground, 1},
        {"NUL byte", std::string("[url]\ncolor:title:background = #102030\0\n", 40), kDefaultBackground, 1},
        {"many problems, one line", "[url]\nx\ny\nz = bad\n[\ncolor:title:background = #102030\n",
         kDefaultBackground, 1},
        {"many problems, good lines kept", "[url]\nx\ny\nz = bad\ncolor:title:background = #102030\n", 0x00302010, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFile file(c.text);
        // Cleared before the file is set, so that the count covers the load itself and nothing of
        // the case before.
        LogCapture::Lines().clear();
        BASUserDefaults::SetSettingsFile(file.Path());
        EXPECT_EQ(c.background, Url(kBackground));
        // Reading again reports nothing more: problems are reported once per load.
        EXPECT_EQ(c.background, Url(kBackground));
        // Asking for a different key must not report the file's problems a second time either.
        Url("color:font:title");
        // Fatal on purpose: the check below reads the first line, which exists only if the count
        // is right.
        ASSERT_EQ(c.logLines, LogCapture::Lines().size());
        if (c.logLines) {
            EXPECT_NE(std::string::npos, LogCapture::Lines()[0].find("libbasic-")) << LogCapture::Lines()[0];
        }
    }
}

TEST_F(UserDefaultsTest, MissingFileAnswersDefaultsAndIsReportedOnce)
{
    // A path that leads nowhere differs from a null path: both answer defaults, but only the named
    // file is worth a log line, and that line must carry the path.
    BASUserDefaults::SetSettingsFile(L"C:\\no-such-folder\\settings.ini");
    EXPECT_EQ(kDefaultBackground, Url(kBackground));
    EXPECT_EQ(0x00FFFFFFu, Url("color:title:category:select:font"));
    ASSERT_EQ(1u, LogCapture::Lines().size());
    EXPECT_NE(std::string::npos, LogCapture::Lines()[0].find("C:\\no-such-folder\\settings.ini"));
}

TEST_F(UserDefaultsTest, FileLargerThanASettingsFileIsRefused)
{
    // 39 bytes of valid settings followed by 1,048,576 line ends make 1,048,615 bytes. Blank lines
    // are accepted elsewhere, so only the size can be the reason for the refusal.
    const TempFile file("[url]\ncolor:title:background = #102030\n" + std::string(1024 * 1024, '\n'));
    BASUserDefaults::SetSettingsFile(file.Path());
    EXPECT_EQ(kDefaultBackground, Url(kBackground));
    EXPECT_EQ(1u, LogCapture::Lines().size());
}

TEST_F(UserDefaultsTest, StoresStayTheSameObjectsAcrossReloads)
{
    // Taken before any file is set and used through all the changes below: a caller may keep the
    // pointer, and its answers follow the current file.
    BASUserDefaults* store = BASUserDefaults::GetUserDefaults("url");
    ASSERT_NE(nullptr, store);
    {
        const TempFile first("[url]\ncolor:title:background = #102030\n", L"first.ini");
        BASUserDefaults::SetSettingsFile(first.Path());
        EXPECT_EQ(0x00302010u, store->GetRGB(kBackground));
    }
    {
        // Same path rewritten: setting it again reads it again.
        const TempFile second("[url]\ncolor:title:background = #405060\n", L"first.ini");
        BASUserDefaults::SetSettingsFile(second.Path());
        EXPECT_EQ(0x00605040u, store->GetRGB(kBackground));
    }
    EXPECT_EQ(store, BASUserDefaults::GetUserDefaults("url"));
    BASUserDefaults::SetSettingsFile(nullptr);
    EXPECT_EQ(kDefaultBackground, store->GetRGB(kBackground));
    EXPECT_TRUE(LogCapture::Lines().empty());
}

TEST_F(UserDefaultsTest, EachSectionIsItsOwnStoreAndUnknownNamesGiveDefaults)
{
    // The file name holds a non-ASCII letter, so the path has to get through as wide characters.
    const TempFile file("[url]\ncolor:title:background = #102030\n[dark]\ncolor:title:background = #0A0B0C\n",
                        L"stores-\u00fc.ini");
    BASUserDefaults::SetSettingsFile(file.Path());
    EXPECT_EQ(0x00302010u, BASUserDefaults::GetUserDefaults("url")->GetRGB(kBackground));
    EXPECT_EQ(0x000C0B0Au, BASUserDefaults::GetUserDefaults("dark")->GetRGB(kBackground));
    BASUserDefaults* unknown = BASUserDefaults::GetUserDefaults("no-such-store");
    // A name without a section still yields a usable store, so callers get defaults and not a null
    // pointer; the same goes for a null name below.
    ASSERT_NE(nullptr, unknown);
    EXPECT_EQ(kDefaultBackground, unknown->GetRGB(kBackground));
    BASUserDefaults* unnamed = BASUserDefaults::GetUserDefaults(nullptr);
    ASSERT_NE(nullptr, unnamed);
    EXPECT_EQ(kDefaultBackground, unnamed->GetRGB(kBackground));
    EXPECT_NE(BASUserDefaults::GetUserDefaults("url"), BASUserDefaults::GetUserDefaults("dark"));
    EXPECT_TRUE(LogCapture::Lines().empty());
}
} // namespace

TEST_F(UserDefaultsTest, TheSettingsReportNamesTheSectionsReadNotReadAndMissing)
{
    EXPECT_EQ(BASUserDefaults::SettingsReport(), "no settings file: default colours");
    // The store names asked for are remembered across files: the module asks once, at creation.
    struct Case {
        const char* file;
        const char* ask; // asked for before the report, or null
        const char* expected;
    };
    // The order of the cases matters, because names asked for stay remembered. The first asks for
    // "url" and finds only [URL], as section names are case-sensitive. The second asks for
    // nothing, yet [url] counts as read thanks to the first. The third adds "dark" and so has both
    // read.
    const Case cases[] = {
        {"[URL]\ncolor:title:background = #102030\n", "url",
         "sections read: none; not read: [URL]; missing: [url]"},
        {"[url]\ncolor:title:background = #102030\n[dark]\n", nullptr,
         "sections read: [url]; not read: [dark]; missing: none"},
        {"[dark]\n[url]\n", "dark", "sections read: [dark], [url]; not read: none; missing: none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const TempFile file(c.file, L"report.ini");
        BASUserDefaults::SetSettingsFile(file.Path());
        if (c.ask)
            BASUserDefaults::GetUserDefaults(c.ask);
        const std::string report = BASUserDefaults::SettingsReport();
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test.
        EXPECT_EQ(report.rfind("settings file \"", 0), 0u) << report;
        EXPECT_NE(report.find("report.ini\": "), std::string::npos) << report;
        // The folder of the temporary file varies, so only the text after the closing quote, colon
        // and blank is compared; those are the 3 characters skipped.
        EXPECT_EQ(report.substr(report.find("\": ") + 3), c.expected);
    }
    BASUserDefaults::SetSettingsFile(nullptr);
    EXPECT_EQ(BASUserDefaults::SettingsReport(), "no settings file: default colours");
    EXPECT_TRUE(LogCapture::Lines().empty());
}

namespace {

// Another program rewriting the settings file while libBasic reads it, made exact: libBasic's reads go
// through this hook, which empties the file just before a read and writes the new contents right after
// it, the way a program that truncates and writes does.
struct Rewriter {
    std::wstring path;
    // Written in turn. The two differ in length but give the same background, so the expected
    // colour does not depend on which one was written last.
    const char* contents[2] = {};
    // Reads still to be disturbed; at 0 the hook passes calls straight on.
    int rewritesLeft = 0;
    // Rewrites done so far. It picks the next contents and later proves that the hook was reached.
    int rewrites = 0;
    void* original = nullptr;
};
// Global because the replacement must have exactly the signature of ReadFile, which leaves no room
// for a context argument.
Rewriter g_rewriter;

// Stands in for ReadFile inside libBasic. The disturbed read meets an empty file, and by the time
// it returns the file is whole again with new contents.
BOOL WINAPI RewritingReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped)
{
    using ReadFileFn = BOOL(WINAPI*)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
    const auto readFile = reinterpret_cast<ReadFileFn>(g_rewriter.original);
    if (g_rewriter.rewritesLeft == 0)
        return readFile(file, buffer, size, read, overlapped);
    --g_rewriter.rewritesLeft;
    // The reader's handle is still open here, so this open must share reading, and it succeeds
    // only if the reader in turn shares writing.
    HANDLE writer = CreateFileW(g_rewriter.path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, writer);
    // A new handle stands at offset 0, so this cuts the file to nothing. The position stays there,
    // and the write after the read starts at the beginning.
    SetEndOfFile(writer);
    const BOOL result = readFile(file, buffer, size, read, overlapped);
    // The count goes up as it is used: rewrites 0, 1, 2 take contents 0, 1, 0.
    const std::string contents = g_rewriter.contents[g_rewriter.rewrites++ % 2];
    DWORD written = 0;
    WriteFile(writer, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
    CloseHandle(writer);
    return result;
}

} // namespace

// A file rewritten while it is read is read again; one that keeps changing leaves the colours as they
// were, reported once. Never the defaults of a half-read file.
TEST_F(UserDefaultsTest, RewrittenWhileReadIsReadAgainOrTheLastGoodColoursStay)
{
    struct Case {
        const char* name;
        // 1000 stands for a file that never settles: the load has to give up by itself long before
        // the count runs out.
        int rewrites;           // reads during which the file is rewritten
        unsigned long expected; // the background afterwards
        size_t logLines;
    };
    const Case cases[] = {
        {"rewritten once", 1, 0x00605040u, 0},
        {"rewritten three times", 3, 0x00605040u, 0},
        {"rewritten at every read", 1000, 0x00302010u, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFile file("[url]\ncolor:title:background = #102030\n", L"rewritten.ini");
        BASUserDefaults::SetSettingsFile(file.Path());
        // The colours loaded here, undisturbed, are the ones the last case must still answer after
        // its reload fails.
        ASSERT_EQ(0x00302010u, Url(kBackground));
        LogCapture::Lines().clear();

        g_rewriter.path = file.Path();
        g_rewriter.contents[0] = "[url]\ncolor:title:background = #405060\n";
        g_rewriter.contents[1] = "[url]\ncolor:title:background = #405060\n# the same colours, written again\n";
        g_rewriter.rewritesLeft = c.rewrites;
        g_rewriter.rewrites = 0;
        {
            testsupport::ImportHook hook(GetModuleHandleW(L"libBasic.dll"), "kernel32.dll", "ReadFile",
                                         reinterpret_cast<void*>(&RewritingReadFile));
            ASSERT_TRUE(hook.Installed());
            // Must be set before the load below, since the replacement calls the real ReadFile
            // through it.
            g_rewriter.original = hook.Original();
            // Setting the same path again loads the file at once, while the hook is in place; the
            // hook is gone at the end of this block, before the colours are asked for.
            BASUserDefaults::SetSettingsFile(file.Path());
        }
        // Without this, a load that bypassed the hook could pass unnoticed in the last case's
        // colour check.
        EXPECT_GE(g_rewriter.rewrites, 1);
        EXPECT_EQ(c.expected, Url(kBackground));
        EXPECT_EQ(c.logLines, LogCapture::Lines().size());
        // The endless case leaves a large count behind; 0 makes the replacement harmless again.
        g_rewriter.rewritesLeft = 0;
    }
}

namespace {

// Another program rewriting the settings file in place, with contents of the same length, while libBasic
// is halfway through reading it: the first read gets the old file's first half, the next ones the new
// file's rest. Only the write time tells the versions apart; it is set a second on, as a rewrite a tick
// of the file system's clock after the last write leaves it, so that the case does not hang on the clock.
struct HalfwayRewriter {
    std::wstring path;
    std::string contents;
    DWORD firstReadBytes = 0;
    // True until the one rewrite has happened; the reads after it go through untouched.
    bool pending = false;
    void* original = nullptr;
};
HalfwayRewriter g_halfway;

// Serves one shortened read from the old file, then overwrites the file before returning, so the
// reader comes back for the rest and finds the new version there.
BOOL WINAPI HalfwayRewritingReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped)
{
    using ReadFileFn = BOOL(WINAPI*)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
    const auto readFile = reinterpret_cast<ReadFileFn>(g_halfway.original);
    if (!g_halfway.pending)
        return readFile(file, buffer, size, read, overlapped);
    g_halfway.pending = false;
    // A short read is a legal result of ReadFile. The smaller of the two sizes is taken so that
    // the buffer is never overrun.
    const BOOL result = readFile(file, buffer, std::min(size, g_halfway.firstReadBytes), read, overlapped);
    HANDLE writer = CreateFileW(g_halfway.path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, writer);
    DWORD written = 0;
    // Written from offset 0 over contents of equal length, so the file is neither cut nor grown
    // and its size gives no hint of the change.
    EXPECT_TRUE(WriteFile(writer, g_halfway.contents.data(), static_cast<DWORD>(g_halfway.contents.size()), &written,
                          nullptr));
    FILETIME stamp = {};
    EXPECT_TRUE(GetFileTime(writer, nullptr, nullptr, &stamp));
    // A FILETIME comes as two 32-bit halves; adding through the 64-bit view carries from the low
    // half into the high one.
    ULARGE_INTEGER later = {};
    later.LowPart = stamp.dwLowDateTime;
    later.HighPart = stamp.dwHighDateTime;
    later.QuadPart += 10000000ull; // one second in 100 ns units
    stamp.dwLowDateTime = later.LowPart;
    stamp.dwHighDateTime = later.HighPart;
    // Comes after the write, which would otherwise put its own time over this one.
    EXPECT_TRUE(SetFileTime(writer, nullptr, nullptr, &stamp));
    CloseHandle(writer);
    return result;
}

} // namespace

// A rewrite of the same length halfway through a read is seen and the file read again: the colours are
// all the new file's, never the old first half's beside the new second half's.
TEST_F(UserDefaultsTest, RewrittenInPlaceWithTheSameLengthHalfwayThroughAReadIsReadAgain)
{
    const std::string before = "[url]\ncolor:title:background = #102030\ncolor:font:title = #A0B0C0\n";
    const std::string after = "[url]\ncolor:title:background = #405060\ncolor:font:title = #D0E0F0\n";
    // With different lengths the size alone would give the rewrite away, and the test would no
    // longer depend on the write time.
    ASSERT_EQ(before.size(), after.size());
    const TempFile file(before, L"rewritten-halfway.ini");
    BASUserDefaults::SetSettingsFile(file.Path());
    ASSERT_EQ(0x00302010u, Url(kBackground));
    ASSERT_EQ(0x00C0B0A0u, Url("color:font:title"));
    LogCapture::Lines().clear();

    g_halfway.path = file.Path();
    g_halfway.contents = after;
    // The offset is 39, the start of the title line: the first read ends with the old background
    // complete and the title not yet seen.
    g_halfway.firstReadBytes = static_cast<DWORD>(before.find("color:font:title"));
    g_halfway.pending = true;
    {
        testsupport::ImportHook hook(GetModuleHandleW(L"libBasic.dll"), "kernel32.dll", "ReadFile",
                                     reinterpret_cast<void*>(&HalfwayRewritingReadFile));
        ASSERT_TRUE(hook.Installed());
        g_halfway.original = hook.Original();
        BASUserDefaults::SetSettingsFile(file.Path());
    }
    EXPECT_FALSE(g_halfway.pending) << "the file was not read through the hook";
    g_halfway.pending = false;
    // A load that joined both halves would answer the old 0x00302010 here beside the new title
    // colour below, so the background is the telling check.
    EXPECT_EQ(0x00605040u, Url(kBackground));
    EXPECT_EQ(0x00F0E0D0u, Url("color:font:title"));
    EXPECT_TRUE(LogCapture::Lines().empty());
}

// A path that names no regular file (a device, a folder) is refused with one line; the defaults answer.
TEST_F(UserDefaultsTest, PathThatIsNoRegularFileIsRefusedWithOneLine)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // Keeps the folder's text alive for the pointer in the table below.
    const std::wstring folder = temp;
    const wchar_t* const paths[] = {L"NUL", L"\\\\.\\NUL", L"COM1", folder.c_str()};
    for (const wchar_t* path : paths) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(wcslen(path)) << " characters");
        // Good colours are loaded first to show that a refused path replaces them with the
        // defaults, unlike a file that keeps changing, where the earlier colours stay.
        const TempFile good("[url]\ncolor:title:background = #102030\n", L"good.ini");
        BASUserDefaults::SetSettingsFile(good.Path());
        LogCapture::Lines().clear();
        BASUserDefaults::SetSettingsFile(path);
        EXPECT_EQ(kDefaultBackground, Url(kBackground));
        EXPECT_EQ(1u, LogCapture::Lines().size());
    }
}
