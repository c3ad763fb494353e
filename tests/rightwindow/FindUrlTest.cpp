// The module's web-address lookup through the host.
#include <gtest/gtest.h>

#include "libTitle/services/FindUrl.h"
#include "libTitle/services/Globals.h"
#include "tests/support/RecordChecks.h"
#include "tests/support/RecordingHost.h"

namespace {

// FindUrl takes no host argument, so the fixture supplies its recording host through the global
// g_host.
class FindUrlTest : public ::testing::Test {
protected:
    void SetUp() override { g_host = &host.Host(); }
    // The host dies with the fixture, so a pointer left here would dangle.
    void TearDown() override { g_host = nullptr; }
    RecordingHost host;
};

TEST_F(FindUrlTest, ReturnsTheHostsOwnStringForTheKey)
{
    host.Urls()["url:support"] = "https://support.example.com/";
    const char* address = FindUrl("url:support");
    // EXPECT_EQ on two char pointers compares addresses, so a copy with equal text would fail.
    EXPECT_EQ(address, host.Urls()["url:support"].c_str()) << "the host's string, not a copy";
    const auto records = host.RecordsOf(LIBPLATFORM_COMMAND_FIND_URL);
    // Stops the test here if nothing was recorded, before records[0] is read.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].key, "url:support");
    ExpectZeroExcept(records[0], {Field::Command, Field::Key});
}

TEST_F(FindUrlTest, NullWhenTheHostHasNoAddress)
{
    EXPECT_EQ(FindUrl("url:twitter"), nullptr);
    host.ClearAnswer(LIBPLATFORM_COMMAND_FIND_URL);
    EXPECT_EQ(FindUrl("url:help"), nullptr) << "a host that writes nothing leaves the zeroed field";
    // Both lookups reached the host, including the one it left unanswered.
    EXPECT_EQ(host.Count(LIBPLATFORM_COMMAND_FIND_URL), 2);
}

} // namespace
