// Hand-made .mo files: both byte orders, plural and context entries, and damaged files.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "libTitle/host/I18n.h"
#include "tests/libi18n/HostileCatalogue.h"
#include "tests/libi18n/LocaleFolder.h"
#include "tests/libi18n/StderrCapture.h"

namespace {
using Entries = std::vector<std::pair<std::string, std::string>>;

// Byte offsets of the header words the damage cases overwrite: the entry count and the offsets of
// the two tables. The header is seven 32-bit words, hence 28 bytes.
constexpr size_t kCountAt = 8;
constexpr size_t kOriginalsAt = 12;
constexpr size_t kTranslationsAt = 16;
constexpr size_t kHeaderBytes = 28;

// Overwrites four bytes in place, so the string must already reach at + 4. For example 0x950412de
// is stored as DE 12 04 95 in little-endian and as 95 04 12 DE in big-endian order.
void PutWord(std::string* bytes, size_t at, uint32_t value, bool bigEndian)
{
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
        (*bytes)[at + i] = static_cast<char>((value >> shift) & 0xFF);
    }
}

// A .mo file as msgfmt lays it out: header, original table, translation table, strings.
std::string BuildMo(Entries entries, bool bigEndian = false)
{
    // The format wants the originals in sorted order, so that readers can search them by halves.
    // Entries is taken by value, so the caller's order stays.
    std::sort(entries.begin(), entries.end());
    const uint32_t n = static_cast<uint32_t>(entries.size());
    const uint32_t originals = kHeaderBytes;
    const uint32_t translations = originals + 8 * n;
    // Header and both tables are laid out as zeros first, so PutWord has room and the strings can
    // be appended behind. With 5 entries the originals table is at 28, the translations at 68 and
    // the first string at 108.
    std::string bytes(translations + 8 * n, '\0');
    PutWord(&bytes, 0, 0x950412de, bigEndian);
    PutWord(&bytes, 4, 0, bigEndian);
    PutWord(&bytes, kCountAt, n, bigEndian);
    PutWord(&bytes, kOriginalsAt, originals, bigEndian);
    PutWord(&bytes, kTranslationsAt, translations, bigEndian);
    // A hash table of size zero, so readers have to rely on the sorted table.
    PutWord(&bytes, 20, 0, bigEndian);
    PutWord(&bytes, 24, static_cast<uint32_t>(bytes.size()), bigEndian);
    // The first pass writes the originals, the second the translations, so the two groups of
    // strings lie one after the other.
    for (int pass = 0; pass < 2; ++pass) {
        for (uint32_t i = 0; i < n; ++i) {
            const std::string& s = pass == 0 ? entries[i].first : entries[i].second;
            const uint32_t table = pass == 0 ? originals : translations;
            PutWord(&bytes, table + 8 * i, static_cast<uint32_t>(s.size()), bigEndian);
            // The offset is the size before the string is appended, so both words must be written
            // first. The length leaves out the closing NUL, while a NUL inside a plural entry
            // counts.
            PutWord(&bytes, table + 8 * i + 4, static_cast<uint32_t>(bytes.size()), bigEndian);
            bytes += s;
            bytes += '\0';
        }
    }
    return bytes;
}

// The plural entry passes its lengths, 10 and 13, because a plain literal would end at the NUL
// between the forms. The context literal is split so that the "A" of "About" isn't taken as part
// of the hex escape.
const Entries kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"settings", "R\xC3\xA9glages"},
    {std::string("file\0files", 10), std::string("Datei\0Dateien", 13)},
    {"menu\x04" "About", "Kontext"},
    {"Product", ""},
};

TEST(CatalogFile, HandMadeCatalogueReadsInBothByteOrders)
{
    LocaleFolder folder;
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        folder.Write(L"xx", L"Title", BuildMo(kEntries, bigEndian));
        // Set again after each write, so the lookups meet the file in the byte order just written.
        I18nSetLanguage(folder.Path(), "xx");
        EXPECT_STREQ(L"R\u00e9glages", wxGetTranslation(L"settings", L"Title"));
        // Only the first plural form is answered, the text up to the NUL.
        EXPECT_STREQ(L"Datei", wxGetTranslation(L"file", L"Title"));
        // A context entry is not the plain key; an empty translation means "not translated".
        EXPECT_STREQ(L"About", wxGetTranslation(L"About", L"Title"));
        EXPECT_STREQ(L"Product", wxGetTranslation(L"Product", L"Title"));
        // The empty key belongs to the catalogue's header entry, whose text must not come out as a
        // translation.
        EXPECT_STREQ(L"", wxGetTranslation(L"", L"Title"));
        EXPECT_STREQ(L"elsewhere", wxGetTranslation(L"elsewhere", L"Title"));
    }
}

std::string Damaged(void (*damage)(std::string*))
{
    std::string bytes = BuildMo(kEntries);
    damage(&bytes);
    return bytes;
}

TEST(CatalogFile, DamagedCatalogueAnswersTheKeys)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Two wraps in 32 bits: table offset 0xFFFFFFF8 plus 40 bytes of entries gives 32, and length
    // 0xFFFFFFF0 plus string offset 189 gives 173, both inside the 222-byte file. The two string
    // cases hit the second translation, at 28 + 40 + 8, which after sorting belongs to "Product".
    // "settings" itself is intact there, so its key being answered shows that one bad table entry
    // refuses the whole catalogue. Cutting 12 bytes takes the translation of "settings" and the
    // end of the one before.
    const Case cases[] = {
        {"empty file", ""},
        {"header cut short", BuildMo(kEntries).substr(0, kHeaderBytes - 1)},
        {"bad magic", Damaged([](std::string* b) { PutWord(b, 0, 0x12345678, false); })},
        {"unknown major revision", Damaged([](std::string* b) { PutWord(b, 4, 2u << 16, false); })},
        {"huge count", Damaged([](std::string* b) { PutWord(b, kCountAt, 0xFFFFFFFF, false); })},
        {"count one too many", Damaged([](std::string* b) { PutWord(b, kCountAt, 100, false); })},
        {"original table past the end",
         Damaged([](std::string* b) { PutWord(b, kOriginalsAt, static_cast<uint32_t>(b->size()), false); })},
        {"translation table offset wraps", Damaged([](std::string* b) { PutWord(b, kTranslationsAt, 0xFFFFFFF8, false); })},
        {"string offset past the end",
         Damaged([](std::string* b) { PutWord(b, kHeaderBytes + 8 * 5 + 8 + 4, static_cast<uint32_t>(b->size()), false); })},
        {"string length wraps the offset",
         Damaged([](std::string* b) { PutWord(b, kHeaderBytes + 8 * 5 + 8, 0xFFFFFFF0, false); })},
        {"file cut in the strings", BuildMo(kEntries).substr(0, BuildMo(kEntries).size() - 12)},
        {"invalid UTF-8 translation", BuildMo({{"settings", "\xC0\xAF"}})},
        {"lone surrogate encoded in the translation", BuildMo({{"settings", "\xED\xA0\x80"}})},
    };
    LocaleFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(L"xx", L"Title", c.bytes);
        I18nSetLanguage(folder.Path(), "xx");
        const wchar_t* answer = wxGetTranslation(L"settings", L"Title");
        ASSERT_NE(nullptr, answer);
        EXPECT_STREQ(L"settings", answer);
    }
}

// A catalogue whose tables name more string bytes than the file holds is refused whole, with one line
// on the log, however its strings are shared; a sound entry beside them does not make it acceptable.
TEST(CatalogFile, CatalogueThatNamesItsBytesOverAndOverIsRefused)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // At 64 KiB there are 2048 entries and one long string of 32720 bytes. Nearly all originals
    // name it or a suffix of it, so the tables claim over 60 million bytes.
    const Case cases[] = {
        {"every original one shared string", BuildHostileCatalogue(HostileKind::SharedOriginal, 64 * 1024)},
        {"originals overlapping suffixes", BuildHostileCatalogue(HostileKind::OverlappingSuffixes, 64 * 1024)},
    };
    LocaleFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(L"xx", L"Title", c.bytes);
        I18nSetLanguage(folder.Path(), "xx");
        // Can start after the language is set, because the catalogue is read at the first lookup.
        // Two lookups follow but one line is expected, so the refusal is remembered.
        StderrCapture log;
        EXPECT_STREQ(L"settings", wxGetTranslation(L"settings", L"Title"));
        EXPECT_STREQ(L"About", wxGetTranslation(L"About", L"Title"));
        const std::vector<std::string> lines = log.Lines();
        ASSERT_EQ(1u, lines.size());
        EXPECT_NE(std::string::npos, lines[0].find("shared or overlapping")) << lines[0];
    }
}

// The catalogue as another program holds it: open for writing beside its readers (a sync client, an
// editor), or without sharing at all for a while (an updater). The first is read at once; the second is
// English while held and read at the next use after it is let go, reported once.
TEST(CatalogFile, CatalogueHeldByAnotherProgramIsReadWhenItCanBe)
{
    struct Case {
        const char* name;
        DWORD share;       // how the other program shares the file
        const wchar_t* whileHeld;
        int logLines;
    };
    // With sharing, the library can open the file only if its own open allows another writer. With
    // share 0 its open fails whatever it asks for.
    const Case cases[] = {
        {"held for writing, shared", FILE_SHARE_READ | FILE_SHARE_WRITE, L"R\u00e9glages", 0},
        {"held for writing and replacing, shared", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
         L"R\u00e9glages", 0},
        {"held without sharing", 0, L"settings", 1},
    };
    LocaleFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(L"xx", L"Title", BuildMo(kEntries));
        const std::wstring file = std::wstring(folder.Path()) + L"\\xx\\LC_MESSAGES\\Title.mo";
        HANDLE other = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, c.share, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, other);
        I18nSetLanguage(folder.Path(), "xx");
        StderrCapture log;
        EXPECT_STREQ(c.whileHeld, wxGetTranslation(L"settings", L"Title"));
        // Asked again while still held, so that a second failed attempt would show up as a second
        // log line.
        EXPECT_STREQ(c.whileHeld, wxGetTranslation(L"settings", L"Title"));
        CloseHandle(other);
        // The language isn't set again after the release; the lookup alone must lead to another
        // attempt at the file.
        EXPECT_STREQ(L"R\u00e9glages", wxGetTranslation(L"settings", L"Title"));
        EXPECT_EQ(static_cast<size_t>(c.logLines), log.Lines().size());
    }
}

// The same catalogue with its strings laid out apart, as msgfmt writes them, is read.
TEST(CatalogFile, CatalogueWithManyEntriesReadsWhenItsStringsLieApart)
{
    // More entries than the refused catalogues have, but here the tables name no byte twice, so it
    // is the sharing that gets a file refused, not the count. Key i translates to i % 50 times "x"
    // and a "!", so "key 3" gives "xxx!".
    Entries entries = {{"settings", "R\xC3\xA9glages"}};
    for (int i = 0; i < 4000; ++i)
        entries.push_back({"key " + std::to_string(i), std::string(static_cast<size_t>(i % 50), 'x') + "!"});
    LocaleFolder folder;
    folder.Write(L"xx", L"Title", BuildMo(entries));
    I18nSetLanguage(folder.Path(), "xx");
    StderrCapture log;
    EXPECT_STREQ(L"R\u00e9glages", wxGetTranslation(L"settings", L"Title"));
    EXPECT_STREQ(L"xxx!", wxGetTranslation(L"key 3", L"Title"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(CatalogFile, BadEntryIsSkippedAndTheOthersStillTranslate)
{
    LocaleFolder folder;
    // The bytes FF FE are never valid UTF-8. Such text costs only its own entry, whereas a table
    // entry pointing outside the file costs the whole catalogue.
    folder.Write(L"xx", L"Title", BuildMo({{"About", "\xFF\xFE"}, {"settings", "Réglages"}}));
    I18nSetLanguage(folder.Path(), "xx");
    EXPECT_STREQ(L"About", wxGetTranslation(L"About", L"Title"));
    EXPECT_STREQ(L"R\u00e9glages", wxGetTranslation(L"settings", L"Title"));
}
} // namespace
