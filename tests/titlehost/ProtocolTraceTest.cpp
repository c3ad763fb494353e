/*
 * Checks the text ProtocolTrace makes of command records: first one record at a time through
 * FormatRecord, then a nested exchange written to a file and read back. Each Request returns a
 * number that the matching Answer hands back, which is how question and answer lines come to carry
 * the same number. Records start zeroed, so a test sets just the fields it is about.
 */
#include "titlehost/ProtocolTrace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

ModuleCommand Record(const char* command)
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = command;
    return record;
}

TEST(ProtocolTrace, ARecordIsWrittenWithEveryFieldTheProtocolUses)
{
    struct Case {
        ModuleCommand record;
        const char* expected;
    };
    ModuleCommand full = Record("LIBPLATFORM_COMMAND_GET_FONT");
    full.key = "font:15:normal";
    full.arg = 1;
    full.value = -2;
    full.kind = 0;
    full.data = reinterpret_cast<void*>(0x00a41b28);
    full.hwnd = reinterpret_cast<HWND>(0x0001004e);
    full.context = 7;
    ModuleCommand registration = Record("LIBTITLE_COMMAND_CHANGE_SIZE");
    registration.kind = 1;
    registration.context = 1;
    // A null command prints as (no command); the tab and the 0x01 byte in the key each print as a
    // question mark, so they cannot break up the trace line.
    ModuleCommand unprintable = Record(nullptr);
    unprintable.key = "a\tb\x01";
    const Case cases[] = {
        {full, "LIBPLATFORM_COMMAND_GET_FONT kind=0 arg=1 value=-2 key=\"font:15:normal\" data=0x00a41b28 "
               "hwnd=0x0001004e context=7"},
        {registration, "LIBTITLE_COMMAND_CHANGE_SIZE kind=1 arg=0 value=0 key=- data=null hwnd=null context=1"},
        {unprintable, "(no command) kind=0 arg=0 value=0 key=\"a?b?\" data=null hwnd=null context=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ProtocolTrace::FormatRecord(c.record), c.expected);
    }
}

TEST(ProtocolTrace, LongKeysAreShortened)
{
    const std::string longKey(300, 'k');
    ModuleCommand record = Record("X");
    record.key = longKey.c_str();
    const std::string text = ProtocolTrace::FormatRecord(record);
    // The first 80 of the 300 characters stay, followed by three dots inside the quotes.
    EXPECT_NE(text.find("key=\"" + std::string(80, 'k') + "...\""), std::string::npos) << text;
    EXPECT_LT(text.size(), 200u);
}

TEST(ProtocolTrace, NestedRecordsAreNumberedIndentedAndWrittenToTheFile)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"titlehost-trace-" + std::to_wstring(::GetCurrentProcessId()) + L".txt";
    {
        // This block destroys the trace before the file is read, so its lines must have reached
        // the file by then.
        ProtocolTrace trace;
        trace.SetStdout(false);
        ASSERT_TRUE(trace.OpenFile(path));
        ModuleCommand create = Record(LIBTITLE_COMMAND_CREATE_TITLEBAR);
        ModuleCommand dpi = Record(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT);
        const int outer = trace.Request(ProtocolTrace::Direction::HostToModule, create, "rect 0,0,800,40");
        // Sent before the outer request is answered, so it gets number 2 and two more spaces of
        // indent; the answers then come back in the order 2, 1.
        const int inner = trace.Request(ProtocolTrace::Direction::ModuleToHost, dpi);
        trace.Answer(ProtocolTrace::Direction::HostAnswers, inner, dpi, "float 1");
        trace.Answer(ProtocolTrace::Direction::ModuleAnswers, outer, create);
        trace.Note("done");
        EXPECT_EQ(trace.LineCount(), 5);
    }
    std::ifstream file(path.c_str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    // An open stream would keep DeleteFileW from removing the file.
    file.close();
    ::DeleteFileW(path.c_str());
    ASSERT_EQ(lines.size(), 5u);
    // rfind with position 0 can match at the start only, which makes it a prefix test.
    EXPECT_EQ(lines[0].rfind("[   1] host->module   LIBTITLE_COMMAND_CREATE_TITLEBAR ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("(rect 0,0,800,40)"), std::string::npos);
    EXPECT_EQ(lines[1].rfind("[   2]   module->host   LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("[   2]   host answers   LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT ", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find("(float 1)"), std::string::npos);
    EXPECT_EQ(lines[3].rfind("[   1] module answers LIBTITLE_COMMAND_CREATE_TITLEBAR ", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4], "# done");
}

} // namespace
