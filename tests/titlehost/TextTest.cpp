// The check that keeps a translated printf format from reading arguments that were never passed.
#include <gtest/gtest.h>

#include "titlehost/Text.h"

TEST(Text, ATranslatedFormatStandsForItsOriginalOnlyWithTheSameConversions)
{
    struct Case {
        const wchar_t* translated;
        const wchar_t* original;
        bool same;
    };
    const Case cases[] = {
        {L"Kategorie %ls", L"Category %ls", true},
        {L"%u Befehle, DPI %d %%, Sprache %hs", L"%u commands, DPI %d %%, language %hs", true},
        {L"100 %% fertig", L"done", true},          // "%%" is text
        {L"Kategorie %s", L"Category %ls", false},   // another length: another argument type
        {L"Kategorie %ls %ls", L"Category %ls", false},
        {L"%d %u", L"%u %d", false},                 // the order counts
        {L"Kategorie %n", L"Category %ls", false},
        {L"Kategorie %", L"Category %ls", false},    // cut short
        {L"Kategorie %l", L"Category %l", false},    // cut short on both sides is still refused
        {L"Kategorie", L"Category %ls", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "translated " << testing::PrintToString(std::wstring(c.translated)));
        EXPECT_EQ(Text::SameConversions(c.translated, c.original), c.same);
    }
    EXPECT_FALSE(Text::SameConversions(nullptr, L"Category %ls"));
}
