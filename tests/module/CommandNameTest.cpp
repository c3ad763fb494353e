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
