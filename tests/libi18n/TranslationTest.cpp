#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "libTitle/host/I18n.h"
#include "libTitle/services/TranslationKeys.h"
#include "tests/libi18n/StderrCapture.h"

namespace {
constexpr const wchar_t* kDomain = L"Title";

// One row of a table: what is asked for, and the exact text that must come back.
struct Translation {
    const wchar_t* key;
    const wchar_t* text;
};

// Every key the title bar asks for (AllTranslationKeys: a test below holds each table against it).
const Translation kEnglish[] = {
    {L"My Device", L"My Device"},
    {L"Gearloft", L"Gearloft"},
    {L"Product", L"Product"},
    {L"Tutorial", L"Tutorial"},
    {L"settings", L"Settings"},
    {L"Frequently Asked Questions", L"Frequently Asked Questions"},
    {L"check-for-updates", L"Check for Updates"},
    {L"About", L"About"},
    {L"Send Us Feedback", L"Send Us Feedback"},
    {L"support-center", L"Support Center"},
    {L"facebook-user", L"Facebook"},
    {L"twitter-user", L"Twitter"},
    {L"youtube-user", L"YouTube"},
    {L"Minimize", L"Minimize"},
    {L"Maximize", L"Maximize"},
    {L"Restore", L"Restore"},
    {L"Close", L"Close"},
    {L"Press", L"Press"},
    {L"Switch", L"Switch"},
    {L"Categories", L"Categories"},
    {L"Opens the product page in your web browser", L"Opens the product page in your web browser"},
    {L"Opens the tutorial in your web browser", L"Opens the tutorial in your web browser"},
    {L"Opens the help and settings menu", L"Opens the help and settings menu"},
    {L"F6", L"F6"},
    {L"Esc", L"Esc"},
    {L"Alt+Space", L"Alt+Space"},
    {L"Window controls", L"Window controls"},
    {L"Up to date.", L"Up to date."},
    {L"The update check failed.", L"The update check failed."},
};

const Translation kGerman[] = {
    {L"My Device", L"Mein Ger\u00e4t"},
    {L"Gearloft", L"Gearloft"}, // a product name
    {L"Product", L"Produkt"},
    {L"Tutorial", L"Anleitung"},
    {L"settings", L"Einstellungen"},
    {L"Frequently Asked Questions", L"H\u00e4ufig gestellte Fragen"},
    {L"check-for-updates", L"Nach Updates suchen"},
    {L"About", L"Info"},
    {L"Send Us Feedback", L"Feedback senden"},
    {L"support-center", L"Support-Center"},
    {L"facebook-user", L"Facebook"},
    {L"twitter-user", L"Twitter"},
    {L"youtube-user", L"YouTube"},
    {L"Minimize", L"Minimieren"},
    {L"Maximize", L"Maximieren"},
    {L"Restore", L"Wiederherstellen"},
    {L"Close", L"Schlie\u00dfen"},
    {L"Press", L"Dr\u00fccken"},
    {L"Switch", L"Wechseln"},
    {L"Categories", L"Kategorien"},
    {L"Opens the product page in your web browser", L"\u00d6ffnet die Produktseite im Webbrowser"},
    {L"Opens the tutorial in your web browser", L"\u00d6ffnet die Anleitung im Webbrowser"},
    {L"Opens the help and settings menu", L"\u00d6ffnet das Hilfe- und Einstellungsmen\u00fc"},
    {L"F6", L"F6"},
    {L"Esc", L"Esc"},
    {L"Alt+Space", L"Alt+Leertaste"},
    {L"Window controls", L"Fenstersteuerung"},
    {L"Up to date.", L"Auf dem neuesten Stand."},
    {L"The update check failed.", L"Die Suche nach Updates ist fehlgeschlagen."},
};

// Names (the product and the three networks) stay in Latin letters, as a Hebrew interface writes them.
const Translation kHebrew[] = {
    {L"My Device", L"\u05d4\u05de\u05db\u05e9\u05d9\u05e8 \u05e9\u05dc\u05d9"},
    {L"Gearloft", L"Gearloft"}, // a name
    {L"Product", L"\u05de\u05d5\u05e6\u05e8"},
    {L"Tutorial", L"\u05de\u05d3\u05e8\u05d9\u05da"},
    {L"settings", L"\u05d4\u05d2\u05d3\u05e8\u05d5\u05ea"},
    {L"Frequently Asked Questions", L"\u05e9\u05d0\u05dc\u05d5\u05ea \u05e0\u05e4\u05d5\u05e6\u05d5\u05ea"},
    {L"check-for-updates", L"\u05d1\u05d3\u05d9\u05e7\u05ea \u05e2\u05d3\u05db\u05d5\u05e0\u05d9\u05dd"},
    {L"About", L"\u05d0\u05d5\u05d3\u05d5\u05ea"},
    {L"Send Us Feedback", L"\u05e9\u05dc\u05d9\u05d7\u05ea \u05de\u05e9\u05d5\u05d1"},
    {L"support-center", L"\u05de\u05e8\u05db\u05d6 \u05d4\u05ea\u05de\u05d9\u05db\u05d4"},
    {L"facebook-user", L"Facebook"}, // a name
    {L"twitter-user", L"Twitter"}, // a name
    {L"youtube-user", L"YouTube"}, // a name
    {L"Minimize", L"\u05de\u05d6\u05e2\u05e8"},
    {L"Maximize", L"\u05d4\u05d2\u05d3\u05dc"},
    {L"Restore", L"\u05e9\u05d7\u05d6\u05e8"},
    {L"Close", L"\u05e1\u05d2\u05d5\u05e8"},
    {L"Press", L"\u05dc\u05d7\u05e5"},
    {L"Switch", L"\u05e2\u05d1\u05d5\u05e8"},
    {L"Categories", L"\u05e7\u05d8\u05d2\u05d5\u05e8\u05d9\u05d5\u05ea"},
    {L"Opens the product page in your web browser", L"\u05e4\u05d5\u05ea\u05d7 \u05d0\u05ea \u05d3\u05e3 \u05d4\u05de\u05d5\u05e6\u05e8 \u05d1\u05d3\u05e4\u05d3\u05e4\u05df \u05d4\u05d0\u05d9\u05e0\u05d8\u05e8\u05e0\u05d8"},
    {L"Opens the tutorial in your web browser", L"\u05e4\u05d5\u05ea\u05d7 \u05d0\u05ea \u05d4\u05de\u05d3\u05e8\u05d9\u05da \u05d1\u05d3\u05e4\u05d3\u05e4\u05df \u05d4\u05d0\u05d9\u05e0\u05d8\u05e8\u05e0\u05d8"},
    {L"Opens the help and settings menu", L"\u05e4\u05d5\u05ea\u05d7 \u05d0\u05ea \u05ea\u05e4\u05e8\u05d9\u05d8 \u05d4\u05e2\u05d6\u05e8\u05d4 \u05d5\u05d4\u05d4\u05d2\u05d3\u05e8\u05d5\u05ea"},
    {L"F6", L"F6"},
    {L"Esc", L"Esc"},
    {L"Alt+Space", L"Alt+\u05e8\u05d5\u05d5\u05d7"},
    {L"Window controls", L"\u05e4\u05e7\u05d3\u05d9 \u05d4\u05d7\u05dc\u05d5\u05df"},
    {L"Up to date.", L"\u05de\u05e2\u05d5\u05d3\u05db\u05df."},
    {L"The update check failed.", L"\u05d1\u05d3\u05d9\u05e7\u05ea \u05d4\u05e2\u05d3\u05db\u05d5\u05e0\u05d9\u05dd \u05e0\u05db\u05e9\u05dc\u05d4."},
};

// Taking the array by reference keeps its length, so a table can grow without a count to update. A
// null answer ends only this helper, not the test that called it; a wrong text is reported and the
// loop goes on.
template <size_t N>
void ExpectTranslations(const Translation (&table)[N])
{
    for (const Translation& t : table) {
        // Names the row in a failure message, which would otherwise show only the line inside the
        // loop.
        SCOPED_TRACE(testing::PrintToString(std::wstring(t.key)));
        const wchar_t* answer = wxGetTranslation(t.key, kDomain);
        ASSERT_NE(nullptr, answer);
        EXPECT_STREQ(t.text, answer);
    }
}

// Each language's table holds a text for every key the module asks for, and for no other key.
template <size_t N>
void ExpectEveryKeyOfTheModule(const Translation (&table)[N])
{
    const std::vector<std::wstring> keys = AllTranslationKeys();
    for (const std::wstring& key : keys) {
        int entries = 0;
        for (const Translation& t : table)
            entries += key == t.key ? 1 : 0;
        EXPECT_EQ(entries, 1) << testing::PrintToString(key);
    }
    EXPECT_EQ(N, keys.size());
}

TEST(Translation, EachLanguageTableHasEveryKeyTheModuleAsksFor)
{
    {
        SCOPED_TRACE("en");
        ExpectEveryKeyOfTheModule(kEnglish);
    }
    {
        SCOPED_TRACE("de");
        ExpectEveryKeyOfTheModule(kGerman);
    }
    {
        SCOPED_TRACE("he");
        ExpectEveryKeyOfTheModule(kHebrew);
    }
}

TEST(Translation, EnglishFromTheShippedCatalogueIsTheDefault)
{
    ExpectTranslations(kEnglish);
}

TEST(Translation, GermanFromTheShippedCatalogue)
{
    I18nSetLanguage(nullptr, "de");
    ExpectTranslations(kGerman);
    // A null language returns to the default, and the second English pass shows that no German
    // answer lingers.
    I18nSetLanguage(nullptr, nullptr);
    ExpectTranslations(kEnglish);
}

TEST(Translation, HebrewFromTheShippedCatalogue)
{
    I18nSetLanguage(nullptr, "he");
    ExpectTranslations(kHebrew);
    // The regional name must give the same answers as plain "he", row for row.
    I18nSetLanguage(nullptr, "he_IL");
    ExpectTranslations(kHebrew);
    I18nSetLanguage(nullptr, nullptr);
}

TEST(Translation, HebrewTranslatesEveryKeyButTheNames)
{
    // A key left untranslated would answer itself in Latin letters; every text but a name is in Hebrew.
    I18nSetLanguage(nullptr, "he");
    for (const Translation& english : kEnglish) {
        bool listed = false;
        for (const Translation& hebrew : kHebrew)
            listed = listed || std::wstring(hebrew.key) == english.key;
        EXPECT_TRUE(listed) << "not in the Hebrew table: " << testing::PrintToString(std::wstring(english.key));
    }
    for (const Translation& t : kHebrew) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(t.key)));
        const std::wstring answer = wxGetTranslation(t.key, kDomain);
        // Names, and the keys' names, which a Hebrew interface writes as the keyboard shows them.
        const bool name = answer == L"Gearloft" || answer == L"Facebook" || answer == L"Twitter" || answer == L"YouTube" ||
                          answer == L"F6" || answer == L"Esc";
        bool hebrewLetters = false;
        for (wchar_t c : answer)
            hebrewLetters = hebrewLetters || (c >= 0x05D0 && c <= 0x05EA);
        EXPECT_NE(name, hebrewLetters) << "neither a name nor Hebrew";
    }
    I18nSetLanguage(nullptr, nullptr);
}

// Covers four ways to extend a language name: a region after an underscore or a hyphen, a region
// with an encoding, and a modifier after "@". Each must reach the German text.
TEST(Translation, RegionalLanguageFallsBackToItsBaseLanguage)
{
    for (const char* language : {"de_DE", "de-AT", "de_CH.UTF-8", "de@euro"}) {
        SCOPED_TRACE(language);
        I18nSetLanguage(nullptr, language);
        EXPECT_STREQ(L"Einstellungen", wxGetTranslation(L"settings", kDomain));
    }
}

TEST(Translation, WithoutATranslationTheKeyAnswersItself)
{
    struct Case {
        const char* name;
        const char* language;
        const wchar_t* key;
        const wchar_t* domain;
    };
    // In the rows that ask for "settings" in German, a lookup that wrongly succeeded would show:
    // the German catalogue would answer "Einstellungen", and a domain that climbed into the "en"
    // folder would answer "Settings". Neither equals the key. The "fr" row shows that an accepted
    // language without a catalogue does not borrow the English text.
    const Case cases[] = {
        {"unknown key", "de", L"No such key", kDomain},
        {"empty key", "de", L"", kDomain},
        {"null domain", "de", L"settings", nullptr},
        {"unknown domain", "de", L"settings", L"Other"},
        {"domain that climbs out of the language folder", "de", L"settings", L"..\\..\\en\\LC_MESSAGES\\Title"},
        {"domain with a slash", "de", L"settings", L"../../en/LC_MESSAGES/Title"},
        {"language without a catalogue", "fr", L"settings", kDomain},
        {"lone surrogate in the key", "de", L"settings\xD800", kDomain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        I18nSetLanguage(nullptr, c.language);
        const wchar_t* answer = wxGetTranslation(c.key, c.domain);
        // Must stop the test on null, because building a std::wstring from a null pointer is
        // undefined.
        ASSERT_NE(nullptr, answer);
        EXPECT_EQ(std::wstring(c.key), std::wstring(answer));
    }
}

// A null text gives an empty string rather than null, with or without a domain, so a caller can
// use the answer without a check.
TEST(Translation, NullTextAnswersAnEmptyString)
{
    const wchar_t* answer = wxGetTranslation(nullptr, kDomain);
    ASSERT_NE(nullptr, answer);
    EXPECT_STREQ(L"", answer);
    ASSERT_NE(nullptr, wxGetTranslation(nullptr, nullptr));
}

TEST(Translation, RefusedLanguageNameFallsBackToEnglish)
{
    for (const char* language : {"../de", "..", "de\\..\\de", "", "d e"}) {
        SCOPED_TRACE(language);
        // German is set first so that a refused name which merely left the language alone would
        // answer "Einstellungen". A name accepted without a catalogue would answer "settings", so
        // only a real fallback to English passes.
        I18nSetLanguage(nullptr, "de");
        I18nSetLanguage(nullptr, language);
        EXPECT_STREQ(L"Settings", wxGetTranslation(L"settings", kDomain));
    }
}

TEST(Translation, UntranslatedAnswerIsTheLibrarysOwnCopy)
{
    std::wstring key = L"a key that lives in a temporary buffer";
    const wchar_t* answer = wxGetTranslation(key.c_str(), kDomain);
    EXPECT_NE(key.c_str(), answer);
    // Overwrites the key's buffer in place, as the length stays the same. An answer that still
    // pointed into it would now read as a row of X.
    key.assign(key.size(), L'X');
    EXPECT_STREQ(L"a key that lives in a temporary buffer", answer);
}

TEST(Translation, AnswersStayValidAcrossCallsAndLanguageSwitches)
{
    // Chooses no language first, so English has to be in force when the test starts.
    const wchar_t* english = wxGetTranslation(L"settings", kDomain);
    const wchar_t* untranslated = wxGetTranslation(L"No such key", kDomain);
    // Compares addresses, not texts: asking again for the same key must return the same pointer.
    EXPECT_EQ(english, wxGetTranslation(L"settings", kDomain));

    I18nSetLanguage(nullptr, "de");
    const wchar_t* german = wxGetTranslation(L"settings", kDomain);
    EXPECT_STREQ(L"Einstellungen", german);
    // Many more answers: earlier ones must not move or die as the store grows.
    std::vector<const wchar_t*> more;
    // Each key is a temporary that dies at the end of its statement, so an answer that pointed
    // into it would not survive until the check below.
    for (int i = 0; i < 2000; ++i)
        more.push_back(wxGetTranslation((L"key " + std::to_wstring(i)).c_str(), kDomain));

    I18nSetLanguage(nullptr, "en");
    EXPECT_STREQ(L"Settings", wxGetTranslation(L"settings", kDomain));
    // These pointers were taken before one or two language switches and are read again without a
    // new lookup.
    EXPECT_STREQ(L"Settings", english);
    EXPECT_STREQ(L"No such key", untranslated);
    EXPECT_STREQ(L"Einstellungen", german);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(L"key " + std::to_wstring(i), std::wstring(more[i]));
}
} // namespace

namespace {
// Windows opens these as devices in any folder and with any extension.
const char* const kDeviceNames[] = {"NUL", "nul", "Nul.mo", "AUX", "aux.txt", "CON", "con.x.y", "PRN", "COM1",
                                    "com9", "COM5.mo", "LPT1", "lpt9.txt", "COM0", "LPT0"};
// Close to a device name but none: these are ordinary (if absent) languages.
const char* const kNearDeviceNames[] = {"NULL", "CONX", "COM10", "LPT", "COM", "AUX1", "xNUL"};
} // namespace

// Tells a refused language from an accepted one by the answer's first letter: a device name must
// give the English "Settings", a near miss must give the bare key "settings".
TEST(Translation, ReservedDeviceNamesAreRefusedAsLanguagesAndDomains)
{
    for (const char* name : kDeviceNames) {
        SCOPED_TRACE(name);
        I18nSetLanguage(nullptr, "de");
        I18nSetLanguage(nullptr, name);
        // Refused: English, not "no catalogue for this language".
        EXPECT_STREQ(L"Settings", wxGetTranslation(L"settings", kDomain));

        // Widening char by char is enough because the names are plain ASCII.
        const std::wstring domain(name, name + std::strlen(name));
        // Begins after the language calls, so only what the lookup itself logs is searched. Each
        // pass makes a new object, which empties the file first.
        StderrCapture capture;
        EXPECT_STREQ(L"settings", wxGetTranslation(L"settings", domain.c_str()));
        // Refused before any file is named, so the log has nothing to say about it.
        EXPECT_EQ(std::string::npos, capture.Text().find(name));
    }
    for (const char* name : kNearDeviceNames) {
        SCOPED_TRACE(name);
        I18nSetLanguage(nullptr, "de");
        I18nSetLanguage(nullptr, name);
        EXPECT_STREQ(L"settings", wxGetTranslation(L"settings", kDomain));
    }
}

TEST(Translation, TheHostsOwnTextsHaveTheirDomainInEachShippedLanguage)
{
    // Every German entry differs from its key but "OK"; the English catalogue answers the keys.
    const wchar_t* const keys[] = {L"About", L"Settings", L"Send Us Feedback", L"Update check: ", L"Category %ls"};
    I18nSetLanguage(nullptr, "de");
    EXPECT_STREQ(wxGetTranslation(L"About", L"TitleHost"), L"Info"); // as the menu entry that opens it
    EXPECT_STREQ(wxGetTranslation(L"Category %ls", L"TitleHost"), L"Kategorie %ls");
    // A key with no entry would answer itself, so a differing answer proves that the domain's
    // German catalogue was found.
    for (const wchar_t* key : keys)
        EXPECT_STRNE(wxGetTranslation(key, L"TitleHost"), key);
    I18nSetLanguage(nullptr, "en");
    // The keys that differed in German must now answer themselves, so this domain follows the
    // language switch as well.
    for (const wchar_t* key : keys)
        EXPECT_STREQ(wxGetTranslation(key, L"TitleHost"), key);
    I18nSetLanguage(nullptr, nullptr);
}
