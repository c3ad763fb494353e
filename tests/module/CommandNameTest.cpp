// The one comparison of command names that the module and the reference host dispatch with.
#include "libTitle/module/ModuleCommand.h"

#include <gtest/gtest.h>

TEST(CommandName, MatchesTheWholeNameByteForByteAndCaseSensitively)
{
    struct Case {
        const char* command;
        bool matches;
    };
    const Case cases[] = {
        {"LIBTITLE_COMMAND_CHANGE_SIZE", true},
        {"LIBTITLE_COMMAND_CHANGE_SIZ", false},    // a prefix
        {"LIBTITLE_COMMAND_CHANGE_SIZE ", false},  // a longer name
        {"libtitle_command_change_size", false},   // another case
        {"LIBTITLE_COMMAND_CHANGE_SIZE\0X", true}, // the name ends at its NUL
        {"", false},
        {nullptr, false},                          // a record without a name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command ? c.command : "(null)");
        EXPECT_EQ(IsCommand(c.command, LIBTITLE_COMMAND_CHANGE_SIZE), c.matches);
    }
    EXPECT_FALSE(IsCommand(LIBTITLE_COMMAND_CHANGE_SIZE, nullptr));
}

// What becomes of a command from a thread other than the bar's, as its row says: a row that leaves the
// column at zero is queued without an answer and refused with one; the other two say so themselves.
TEST(OtherThreadRule, FollowsTheRowsColumnAndAnswer)
{
    struct Case {
        const char* name;
        ModuleCommandInfo row;
        OtherThreadOutcome outcome;
    };
    const Case cases[] = {
        {"no answer", {"X", kToModule, false, kFieldData, kFieldNone, true, kOtherThreadByAnswer}, OtherThreadOutcome::Queued},
        {"an answer", {"X", kToModule, false, kFieldArg, kFieldValue, false, kOtherThreadByAnswer},
         OtherThreadOutcome::Refused},
        {"an answer, runs there", {"X", kToModule, false, kFieldArg, kFieldValue, false, kOtherThreadRunsThere},
         OtherThreadOutcome::RunsThere},
        {"an answer, queued", {"X", kToModule, false, kFieldData, kFieldValue, true, kOtherThreadQueued},
         OtherThreadOutcome::Queued},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.outcome, OtherThreadOutcomeOf(c.row));
    }
    // What today's commands do from a worker is tested through the DLL, by what they answer and do there
    // (ThreadsTest.CommandsFromAnotherThreadAnswerAtOnceAndAreCarriedOutOnTheBarsThread).
}
