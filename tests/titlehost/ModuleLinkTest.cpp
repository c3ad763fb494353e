/*
 * Loads real DLLs through the link and checks the resulting status, the records that reach the
 * receiver and the number of lines in the protocol trace. Loading makes the module send its
 * registrations to the receiver given to the link, so each test sets up receiver and trace before
 * it calls Load. The trace counts serve as a check on the whole exchange: two lines for a record,
 * plus one for a protocol warning.
 */
#include "tests/support/RecordChecks.h"
#include "titlehost/ModuleLink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "titlehost/ModuleRegistry.h"

namespace {

std::wstring ExeFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/"));
}

// Counts the records separately from the registry, so a test can tell how many calls came in from
// which names were stored.
class RecordingReceiver : public ModuleLink::Receiver {
public:
    std::string OnModuleRecord(ModuleCommand& record) override
    {
        ++records;
        registry.Add(record);
        return "seen";
    }
    int records = 0;
    ModuleRegistry registry;
};

class ModuleLinkTest : public ::testing::Test {
protected:
    // Keeps the traced lines out of the test's console output.
    void SetUp() override { m_trace.SetStdout(false); }
    ProtocolTrace m_trace;
    RecordingReceiver m_receiver;
    ModuleImageTable m_images;
};

TEST_F(ModuleLinkTest, RegistrationBringsTheNineCommandsWithTheHostsContext)
{
    ModuleLink link(m_receiver, m_trace);
    // The 42 is an arbitrary context that must come back in each registration.
    ASSERT_EQ(link.Load(ExeFolder() + L"\\libTitle.dll", &m_images, 42), ModuleLink::Status::Loaded);
    EXPECT_TRUE(link.HasHandler());
    const std::set<std::string> expected = {
        LIBTITLE_COMMAND_CREATE_TITLEBAR,    LIBTITLE_COMMAND_CHANGE_SIZE,     LIBTITLE_COMMAND_CHECK_FOR_UPDATE,
        LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE, LIBTITLE_COMMAND_CHANGE_TYPE,     LIBTITLE_COMMAND_PRESS_MAX_OR_RESET,
        LIBTITLE_COMMAND_OPEN_ABOUT,         LIBTITLE_COMMAND_OPEN_FEEDBACK,   LIBTITLE_COMMAND_MODULE_LOADED};
    std::set<std::string> names;
    for (const ModuleRegistry::Registration& entry : m_receiver.registry.All()) {
        names.insert(entry.name);
        EXPECT_EQ(entry.kind, 1u);
        EXPECT_EQ(entry.context, 42u);
    }
    EXPECT_EQ(names, expected);
    // The set of names would hide a repeated registration; this count excludes one. Nine records
    // with two trace lines each give the 18 below.
    EXPECT_EQ(m_receiver.records, 9);
    // Each record in and its answer out.
    EXPECT_EQ(m_trace.LineCount(), 18);
}

TEST_F(ModuleLinkTest, AMissingLibraryIsReportedAsSuch)
{
    ModuleLink link(m_receiver, m_trace);
    EXPECT_EQ(link.Load(ExeFolder() + L"\\no-such-module.dll", &m_images, 1), ModuleLink::Status::LibraryMissing);
    EXPECT_FALSE(link.HasHandler());
    EXPECT_EQ(m_receiver.records, 0);
    EXPECT_NE(std::string(ModuleLink::Describe(ModuleLink::Status::LibraryMissing)).find("libTitle.dll is missing"),
              std::string::npos);
}

TEST_F(ModuleLinkTest, ALibraryWithoutTheEntryIsReportedAsSuch)
{
    ModuleLink link(m_receiver, m_trace);
    // This library is found but has no RegisterModule, so the result must differ from that of a
    // missing file.
    EXPECT_EQ(link.Load(ExeFolder() + L"\\libBasic.dll", &m_images, 1), ModuleLink::Status::EntryMissing);
    EXPECT_FALSE(link.HasHandler());
    EXPECT_NE(std::string(ModuleLink::Describe(ModuleLink::Status::EntryMissing)).find("RegisterModule not found"),
              std::string::npos);
}

TEST_F(ModuleLinkTest, SendingWithoutAHandlerLeavesTheRecordAndTracesIt)
{
    ModuleLink link(m_receiver, m_trace);
    ModuleCommand record;
    // Zeroes the whole record, so the command is the only field set before the copy is taken.
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE;
    const ModuleCommand before = record;
    link.Send(record);
    EXPECT_TRUE(SameRecord(record, before));
    // Both lines of the exchange are traced even though no handler took the record.
    EXPECT_EQ(m_trace.LineCount(), 2);
}

// The link's records pass the protocol checker: a receiver that answers the registrations (they have no
// answer) gets one warning line in the trace for each, after the record's answer line.
class AnsweringReceiver : public ModuleLink::Receiver {
public:
    std::string OnModuleRecord(ModuleCommand& record) override
    {
        // This write is the change that the checker has to notice.
        record.value = 1;
        return "answered";
    }
};

TEST_F(ModuleLinkTest, TheTraceWarnsWhenTheHostWritesIntoARegistration)
{
    AnsweringReceiver receiver;
    ModuleLink link(receiver, m_trace);
    ASSERT_EQ(link.Load(ExeFolder() + L"\\libTitle.dll", &m_images, 1), ModuleLink::Status::Loaded);
    // The module reuses one record for its nine names: once written, every later one arrives changed
    // already, and only the first write is a change.
    EXPECT_EQ(link.Checker().Count(ProtocolChecker::Mistake::RecordChanged), 1u);
    // The total is one as well, so the checker found no mistake of another kind.
    EXPECT_EQ(link.Checker().Warnings().size(), 1u);
    // Nine records give 18 lines and the single warning makes 19.
    EXPECT_EQ(m_trace.LineCount(), 18 + 1);
}

} // namespace
