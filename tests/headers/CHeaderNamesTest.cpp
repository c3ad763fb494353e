// libTitle/libTitle.h is where every name of the link is defined, so that a C host has each one: every
// command of the table appears there as its own #define, and the C header's layout is the C++ way's.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "libTitle/libTitle.h"
#include "libTitle/geometry/CaptionButtons.h"
#include "libTitle/module/ModuleCommand.h"
#include "libTitle/module/ModuleHost.h"
#include "tests/support/SourceFile.h"

namespace {

using testsupport::ReadSourceFile;

} // namespace

TEST(CHeader, DefinesEveryCommandOfTheTable)
{
    const std::string header = ReadSourceFile("include/libTitle/libTitle.h");
    ASSERT_FALSE(header.empty());
    for (const ModuleCommandInfo& info : kModuleCommands) {
        const std::string name = info.name;
        EXPECT_NE(header.find("#define " + name + " \"" + name + "\""), std::string::npos) << name;
    }
}

TEST(CHeader, TheHostStructuresOfBothWaysAreTheSameFourWords)
{
    EXPECT_EQ(sizeof(LibTitleHost), sizeof(ModuleHost));
    EXPECT_EQ(offsetof(LibTitleHost, send), offsetof(ModuleHost, send));
    EXPECT_EQ(offsetof(LibTitleHost, handler), offsetof(ModuleHost, handler));
    EXPECT_EQ(offsetof(LibTitleHost, context), offsetof(ModuleHost, context));
    EXPECT_EQ(offsetof(LibTitleHost, imageTable), offsetof(ModuleHost, imageTable));
}

// The image keys a C host answers are the ones the strip looks up, in the same order, each once.
TEST(CHeader, GivesEveryImageKeyOfTheStripInItsOrder)
{
    const std::vector<std::string> strip = AllButtonImageKeys();
    ASSERT_EQ(strip.size(), static_cast<size_t>(LIBTITLE_IMAGE_COUNT));
    std::set<std::string> distinct;
    for (int i = 0; i < LIBTITLE_IMAGE_COUNT; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(LibTitleImageKey(i), nullptr);
        EXPECT_EQ(LibTitleImageKey(i), strip[i]);
        distinct.insert(LibTitleImageKey(i));
    }
    EXPECT_EQ(distinct.size(), strip.size());
    EXPECT_EQ(LibTitleImageKey(-1), nullptr);
    EXPECT_EQ(LibTitleImageKey(LIBTITLE_IMAGE_COUNT), nullptr);
}
