// libI18n's exported functions when every allocation fails: no exception reaches the caller (a window
// procedure, in the module); a translation answers its key.
#include <gtest/gtest.h>

#include "libTitle/host/I18n.h"
#include "tests/support/FailingAllocation.h"

namespace {
TEST(OutOfMemory, TranslationAnswersItsKeyAndLanguageChangesDoNotThrow)
{
    FailingAllocation failing;
    ASSERT_TRUE(failing.IsInstalled());
    const wchar_t* const key = L"a key that was never asked for before";
    failing.Arm();
    const wchar_t* answer = wxGetTranslation(key, L"Title");
    const wchar_t* fresh = wxGetTranslation(L"settings", L"Title");
    I18nSetLanguage(nullptr, "de");
    failing.Disarm();
    EXPECT_GT(failing.Failures(), 0);
    ASSERT_NE(nullptr, answer);
    EXPECT_STREQ(key, answer);
    ASSERT_NE(nullptr, fresh);
    EXPECT_STREQ(L"settings", fresh);
    // Once memory is back the library works as before.
    I18nSetLanguage(nullptr, "de");
    EXPECT_STREQ(L"Einstellungen", wxGetTranslation(L"settings", L"Title"));
}
} // namespace
