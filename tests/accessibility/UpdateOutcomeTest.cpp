// The outcome of the host's update check reaches assistive technology, in English, German and Hebrew:
// LIBTITLE_COMMAND_UPDATE_CHECKED puts it at the front of the settings button's description and raises
// one description change on that button; an outcome the module does not know changes nothing.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "libTitle/host/I18n.h"
#include "libTitle/module/ModuleCommand.h"
#include "tests/accessibility/AccessibleProbe.h"
#include "tests/accessibility/TitlebarControlsFixture.h"
#include "tests/support/ButtonImages.h"

namespace {

using testsupport::MessagePump;

struct DescriptionEvent {
    HWND window;
    LONG object;
    LONG child;
};
// File-wide because a WinEvent callback gets no context pointer through which it could reach the
// fixture. The test empties it before each command, so it holds the events of one step.
std::vector<DescriptionEvent> g_events;

// Runs on the thread that set the hook, while that thread pumps messages, so the vector needs no
// lock.
void CALLBACK RecordDescriptionChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    g_events.push_back(DescriptionEvent{window, object, child});
}

struct OutcomeCase {
    const char* language;
    const wchar_t* upToDate;
    const wchar_t* failed;
    const wchar_t* opensTheMenu; // the settings button's own description
};

const OutcomeCase kOutcomeCases[] = {
    {"en", L"Up to date.", L"The update check failed.", L"Opens the help and settings menu"},
    {"de", L"Auf dem neuesten Stand.", L"Die Suche nach Updates ist fehlgeschlagen.",
     L"\u00d6ffnet das Hilfe- und Einstellungsmen\u00fc"},
    {"he", L"\u05DE\u05E2\u05D5\u05D3\u05DB\u05DF.",
     L"\u05D1\u05D3\u05D9\u05E7\u05EA \u05D4\u05E2\u05D3\u05DB\u05D5\u05E0\u05D9\u05DD \u05E0\u05DB\u05E9\u05DC\u05D4.",
     L"\u05E4\u05D5\u05EA\u05D7 \u05D0\u05EA \u05EA\u05E4\u05E8\u05D9\u05D8 \u05D4\u05E2\u05D6\u05E8\u05D4 "
     L"\u05D5\u05D4\u05D4\u05D2\u05D3\u05E8\u05D5\u05EA"},
};

class UpdateOutcomeTest : public testsupport::TitlebarControlsFixture,
                          public ::testing::WithParamInterface<OutcomeCase> {
protected:
    // The language is set and the images are added before the bar is created, so both are in place
    // when the module builds its buttons.
    void SetUp() override
    {
        TitlebarControlsFixture::SetUp();
        I18nSetLanguage(nullptr, GetParam().language);
        images.AddAll(host.Images(), 24, 24);
        CreateShownBar();
    }
    void TearDown() override { I18nSetLanguage(nullptr, nullptr); }

    // Makes a new probe on every call, so the text is read afresh after each command. A button
    // without a description gives an empty string.
    std::wstring SettingsDescription()
    {
        testsupport::AccessibleProbe settings(Control(5052));
        EXPECT_TRUE(settings.Valid());
        // The ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded above and the function leaves here by hand.
        if (!settings.Valid())
            return std::wstring();
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        settings.Object()->get_accDescription(self, &text);
        const std::wstring description = text ? text : L"";
        ::SysFreeString(text);
        return description;
    }

    testsupport::ButtonImages images;
    testsupport::ComApartment com;
};

TEST_P(UpdateOutcomeTest, TheOutcomeLeadsTheSettingsButtonsDescriptionAndIsAnnouncedOnce)
{
    const OutcomeCase& c = GetParam();
    EXPECT_EQ(std::wstring(c.opensTheMenu), SettingsDescription());
    // The lowest and highest event are the same, so nothing else is heard; thread 0 takes in all
    // threads of this process. Out-of-context events arrive only while this thread pumps messages.
    const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE,
                                                 nullptr, &RecordDescriptionChange, ::GetCurrentProcessId(), 0,
                                                 WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    struct Step {
        int64_t outcome;
        const wchar_t* said; // null: an outcome the module does not know
    };
    // Carried from step to step: the unknown outcome, which comes last, must leave the text of the
    // failed check standing, not bring back the plain description.
    std::wstring expected = c.opensTheMenu;
    for (const Step& step : {Step{LIBTITLE_UPDATE_UP_TO_DATE, c.upToDate}, Step{LIBTITLE_UPDATE_FAILED, c.failed},
                             Step{7, nullptr}}) {
        SCOPED_TRACE(step.outcome);
        g_events.clear();
        ModuleCommand record;
        // With value starting at 0, the 1 expected below can only have been written during the
        // send.
        std::memset(&record, 0, sizeof(record));
        record.command = LIBTITLE_COMMAND_UPDATE_CHECKED;
        record.arg = step.outcome;
        host.SendToModule(record);
        // Lets the queued events reach the callback; for the unknown outcome it also gives an
        // unwanted event time to show up.
        MessagePump::PumpFor(40);
        if (!step.said) {
            EXPECT_EQ(0, record.value);
            EXPECT_TRUE(g_events.empty());
            EXPECT_EQ(expected, SettingsDescription()) << "unchanged";
            continue;
        }
        EXPECT_EQ(1, record.value);
        // Built from the button's own text, not from the previous expectation, so a new outcome
        // must replace the old one: after the second step "Up to date." is gone and "The update
        // check failed. Opens the help and settings menu" remains.
        expected = std::wstring(step.said) + L" " + c.opensTheMenu;
        EXPECT_EQ(expected, SettingsDescription());
        // Stops the test on a wrong count, since the lines below index the first event.
        ASSERT_EQ(1u, g_events.size());
        EXPECT_EQ(Control(5052), g_events[0].window);
        EXPECT_EQ(OBJID_CLIENT, g_events[0].object);
        EXPECT_EQ(CHILDID_SELF, g_events[0].child);
    }
    EXPECT_TRUE(host.Received().empty()) << "nothing goes back to the host";
    ::UnhookWinEvent(hook);
}

// The language code ends the test's name, as in ".../en". GoogleTest accepts only letters, digits
// and underscores there, so a code with a hyphen would need converting.
INSTANTIATE_TEST_SUITE_P(Languages, UpdateOutcomeTest, ::testing::ValuesIn(kOutcomeCases),
                         [](const ::testing::TestParamInfo<OutcomeCase>& info) {
                             return std::string(info.param.language);
                         });

} // namespace
