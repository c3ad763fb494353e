/*
 * Exercises the host's side of the module's requests. A test fills a ModuleCommand, passes it to
 * Answer and reads the reply from the same record, in data for scales, fonts and URLs or in value
 * for the loaded category. The return value tells whether the command is one the host answers, not
 * whether something was found: an unknown key still gives true, with null data. Ownership differs
 * by command, since a scale belongs to the receiver while fonts stay with the host's table.
 */
#include "tests/support/RecordChecks.h"
#include "titlehost/HostAnswers.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds a request with all other fields zero. The command and key pointers are stored as they
// are, so their strings have to outlive the record.
ModuleCommand Record(const char* command, const char* key = nullptr)
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = command;
    record.key = key;
    return record;
}

// What a record holds from an earlier answer when the module reuses it.
void* const kStale = reinterpret_cast<void*>(0x1234);

class HostAnswersTest : public ::testing::Test {
protected:
    FontTable m_fonts{1.5f};
    UrlTable m_urls;
    // The answers are built from the fonts and the URLs, so they have to be declared after both:
    // members are constructed in order of declaration and destroyed in reverse. The scale is the
    // same 1.5 the font table gets.
    HostAnswers m_answers{1.5f, true, m_fonts, m_urls};
    std::string m_note;
};

TEST(HostAnswersScale, TheDpiScaleIsAFreshHeapFloatPerRequest)
{
    for (float scale : {1.0f, 1.25f, 1.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        FontTable fonts(scale);
        UrlTable urls;
        HostAnswers answers(scale, true, fonts, urls);
        std::string note;
        ModuleCommand first = Record(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT);
        ModuleCommand second = Record(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT);
        ASSERT_TRUE(answers.Answer(first, note));
        ASSERT_TRUE(answers.Answer(second, note));
        ASSERT_NE(first.data, nullptr);
        ASSERT_NE(second.data, nullptr);
        EXPECT_NE(first.data, second.data); // the module deletes each one
        // An exact comparison is right here, as the scale is passed on without any arithmetic.
        EXPECT_EQ(*static_cast<float*>(first.data), scale);
        // The test takes the module's part and frees the values. The cast back to float* matters,
        // because deleting through a void pointer is undefined.
        delete static_cast<float*>(first.data);
        delete static_cast<float*>(second.data);
    }
}

TEST_F(HostAnswersTest, GdiplusFontKeyAnswersAHostOwnedFontOfTheScaledSize)
{
    ModuleCommand record = Record(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, "font:gdiplus:16:bold");
    ASSERT_TRUE(m_answers.Answer(record, m_note));
    auto* font = static_cast<Gdiplus::Font*>(record.data);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetLastStatus(), Gdiplus::Ok);
    // 16 * 1.5 = 24 pixels.
    EXPECT_FLOAT_EQ(font->GetSize(), 24.0f);
    EXPECT_EQ(font->GetUnit(), Gdiplus::UnitPixel);
    EXPECT_TRUE(font->GetStyle() & Gdiplus::FontStyleBold);
    // Asked again, the host answers the font it keeps.
    ModuleCommand again = Record(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, "font:gdiplus:16:bold");
    ASSERT_TRUE(m_answers.Answer(again, m_note));
    // The same pointer comes back both times. A receiver that deleted it, as it does with the
    // scale, would leave the host's table with a dead font.
    EXPECT_EQ(again.data, record.data);
}

TEST_F(HostAnswersTest, GdiFontKeyAnswersAFontHandleOfTheScaledHeight)
{
    ModuleCommand record = Record(LIBPLATFORM_COMMAND_GET_FONT, "font:15:normal");
    ASSERT_TRUE(m_answers.Answer(record, m_note));
    // For a GDI font, data carries the handle itself and not a pointer to one.
    HFONT font = static_cast<HFONT>(record.data);
    ASSERT_EQ(::GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    LOGFONTW logFont = {};
    ASSERT_EQ(::GetObjectW(font, sizeof(logFont), &logFont), static_cast<int>(sizeof(logFont)));
    EXPECT_EQ(logFont.lfHeight, -22); // trunc(15 * 1.5)
    EXPECT_EQ(logFont.lfWeight, FW_NORMAL);
}

TEST_F(HostAnswersTest, UnknownOrMismatchedFontKeysAnswerNullNotAStaleAnswer)
{
    struct Case {
        const char* command;
        const char* key;
    };
    // A key that is well formed but of the other kind is refused too: the command fixes the type
    // behind data, and a GDI handle read as a Gdiplus::Font pointer would crash the reader.
    const Case cases[] = {
        {LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, "font:15:normal"},      // a GDI key
        {LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, "font:gdiplus:16:heavy"},
        {LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, nullptr},
        {LIBPLATFORM_COMMAND_GET_FONT, "font:gdiplus:16:bold"},        // a GDI+ key
        {LIBPLATFORM_COMMAND_GET_FONT, "font:0:normal"},
        {LIBPLATFORM_COMMAND_GET_FONT, "color:title:background"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "(null)");
        ModuleCommand record = Record(c.command, c.key);
        // The record starts with an old pointer, so the null below has to be written by Answer.
        // Had it left the field alone, the module would use the earlier answer again.
        record.data = kStale;
        ASSERT_TRUE(m_answers.Answer(record, m_note));
        EXPECT_EQ(record.data, nullptr);
    }
}

TEST_F(HostAnswersTest, EveryModuleUrlKeyAnswersAnHttpsAddressAndOthersNull)
{
    for (const std::string& key : UrlTable::ModuleKeys()) {
        SCOPED_TRACE(key);
        ModuleCommand record = Record(LIBPLATFORM_COMMAND_FIND_URL, key.c_str());
        ASSERT_TRUE(m_answers.Answer(record, m_note));
        ASSERT_NE(record.data, nullptr);
        EXPECT_EQ(std::strncmp(static_cast<const char*>(record.data), "https://", 8), 0);
    }
    // Keys match in full: another letter case, a missing "url:" prefix or an empty key finds
    // nothing.
    for (const char* key : {"url:unknown", "url:HELP", "help", ""}) {
        SCOPED_TRACE(key);
        ModuleCommand record = Record(LIBPLATFORM_COMMAND_FIND_URL, key);
        record.data = kStale;
        ASSERT_TRUE(m_answers.Answer(record, m_note));
        EXPECT_EQ(record.data, nullptr);
    }
    // A request without any key is still answered, again with null.
    ModuleCommand noKey = Record(LIBPLATFORM_COMMAND_FIND_URL);
    noKey.data = kStale;
    ASSERT_TRUE(m_answers.Answer(noKey, m_note));
    EXPECT_EQ(noKey.data, nullptr);
}

TEST(HostAnswersModuleLoaded, TheSecondCategoryFollowsTheOption)
{
    struct Case {
        bool secondTab;
        int64_t arg;
        int64_t expected;
    };
    // Only category 1 depends on the option. Categories 0 and 2 get 0 even with the second tab on.
    const Case cases[] = {{true, 1, 1}, {false, 1, 0}, {true, 2, 0}, {true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "secondTab " << c.secondTab << " arg " << c.arg);
        FontTable fonts(1.0f);
        UrlTable urls;
        HostAnswers answers(1.0f, c.secondTab, fonts, urls);
        std::string note;
        ModuleCommand record = Record(LIBTITLE_COMMAND_MODULE_LOADED);
        record.arg = c.arg;
        // Filled beforehand so that an expected 0 must have been written by Answer and was not
        // there already.
        record.value = 0x7777;
        ASSERT_TRUE(answers.Answer(record, note));
        EXPECT_EQ(record.value, c.expected);
    }
}

TEST_F(HostAnswersTest, NotificationsAndUnknownCommandsAreNotAnsweredAndLeftAlone)
{
    // The last entries are near misses: a name cut short, one in lower case and a null pointer. A
    // command has to match whole and in the same letter case.
    const char* const commands[] = {LIBTITLE_COMMAND_CHANGE_TYPE,     LIBTITLE_COMMAND_PRESS_MAX_OR_RESET,
                                    LIBTITLE_COMMAND_OPEN_ABOUT,      LIBTITLE_COMMAND_OPEN_FEEDBACK,
                                    LIBTITLE_COMMAND_CHECK_FOR_UPDATE, LIBPLATFORM_COMMAND_OPEN_SETTING,
                                    "LIBPLATFORM_COMMAND_GET_DPI_SCALE", "libplatform_command_find_url", nullptr};
    for (const char* command : commands) {
        SCOPED_TRACE(command ? command : "(null)");
        ModuleCommand record = Record(command, "url:help");
        record.data = kStale;
        record.value = 5;
        // The copy is taken after data and value are set to something other than zero, so clearing
        // either of them would show up as a difference.
        const ModuleCommand before = record;
        EXPECT_FALSE(m_answers.Answer(record, m_note));
        EXPECT_TRUE(SameRecord(record, before));
    }
}

} // namespace
