// The protocol checker's C interface (libTitleChecker.dll): attached to a plain C host structure it
// traces and warns exactly as the C++ checker does, its warnings read back by name and text, and it lets
// nothing but its return values cross back to C.
#include "libTitle/checker/LibTitleChecker.h"

#include <ole2.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "libTitle/checker/ProtocolChecker.h"

namespace {

ModuleCommand Zeroed(const char* command)
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = command;
    return record;
}

// The host's answers: a DPI answer given as a factor where the plain C way wants a percent, and a font
// request left unanswered; two mistakes the checker names.
void __cdecl MistakenHostSend(ModuleCommand* record)
{
    if (IsCommand(record->command, LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT))
        record->value = 2;
}

// A module that knows the plain C way, and an options command after the create, a third mistake.
void __cdecl ScriptedModule(ModuleCommand* record)
{
    if (IsCommand(record->command, LIBTITLE_COMMAND_SET_OPTIONS))
        record->value = LIBTITLE_OPTION_IMAGES_BY_RESOLUTION | LIBTITLE_OPTION_PLAIN_C;
}

// One exchange: options, a create during which the module asks for the scale and a font, options again.
// `send` hands a record to the module through the checker; the module's requests go through `host`.
void Exchange(LibTitleHost& host, const std::function<void(ModuleCommand&)>& send)
{
    host.handler = &ScriptedModule; // what RegisterModule does
    ModuleCommand options = Zeroed(LIBTITLE_COMMAND_SET_OPTIONS);
    options.arg = LIBTITLE_OPTION_PLAIN_C;
    send(options);
    ModuleCommand create = Zeroed(LIBTITLE_COMMAND_CREATE_TITLEBAR);
    send(create);
    ModuleCommand dpi = Zeroed(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT);
    host.send(&dpi);
    ModuleCommand font = Zeroed(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT);
    font.key = "font:gdiplus:16:bold";
    host.send(&font);
    ModuleCommand late = Zeroed(LIBTITLE_COMMAND_SET_OPTIONS);
    send(late);
}

void __cdecl CollectLine(const char* line, void* context)
{
    static_cast<std::vector<std::string>*>(context)->push_back(line);
}

struct Found {
    std::vector<std::string> names;
    std::vector<std::string> texts;
};

} // namespace

TEST(CChecker, WarnsACHostOfWhatTheCxxCheckerWarnsAPlainCHostOf)
{
    // COM on the thread, as a host that follows the rules has it: the mistakes are the exchange's alone.
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    LibTitleHost cHost = {&MistakenHostSend, nullptr, 3, nullptr};
    std::vector<std::string> lines;
    ASSERT_EQ(LibTitleChecker_Attach(&cHost, &CollectLine, &lines), 1);
    EXPECT_EQ(LibTitleChecker_PlainC(), 1);
    Exchange(cHost, [](ModuleCommand& record) { EXPECT_EQ(LibTitleChecker_Send(&record, "from C"), 1); });
    Found c;
    for (int i = 0; i < LibTitleChecker_WarningCount(); ++i) {
        c.names.push_back(LibTitleChecker_WarningName(i));
        std::vector<char> text(LibTitleChecker_WarningText(i, nullptr, 0) + 1);
        LibTitleChecker_WarningText(i, text.data(), text.size());
        c.texts.push_back(text.data());
    }
    EXPECT_EQ(LibTitleChecker_Count("DpiOutOfRange"), 1);
    EXPECT_EQ(LibTitleChecker_Count("NoSuchMistake"), 0);
    EXPECT_EQ(LibTitleChecker_Count(nullptr), 0);
    LibTitleChecker_Detach();

    LibTitleHost cxxHost = {&MistakenHostSend, nullptr, 3, nullptr};
    ProtocolChecker checker([](const std::string&) {});
    ASSERT_TRUE(checker.Attach(cxxHost));
    Exchange(cxxHost, [&](ModuleCommand& record) { checker.Send(record, "from C"); });
    Found cxx;
    for (const ProtocolChecker::Warning& warning : checker.Warnings()) {
        cxx.names.push_back(ProtocolChecker::Name(warning.mistake));
        cxx.texts.push_back(warning.text);
    }

    const std::vector<std::string> expected = {"DpiOutOfRange", "FontUnanswered", "OptionsAfterCreate"};
    EXPECT_EQ(c.names, expected);
    EXPECT_EQ(c.names, cxx.names);
    EXPECT_EQ(c.texts, cxx.texts);
    // The trace went to the sink: every record out and back, the note, the warnings.
    size_t traced = 0, warned = 0, noted = 0;
    for (const std::string& line : lines) {
        traced += line.find("host->module   LIBTITLE_COMMAND_") != std::string::npos ? 1 : 0;
        warned += line.rfind("# warning: ", 0) == 0 ? 1 : 0;
        noted += line.find("(from C)") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(traced, 3u);
    EXPECT_EQ(warned, 3u);
    EXPECT_EQ(noted, 3u);
    ::OleUninitialize();
}

TEST(CChecker, ReadsBackWarningsWithinTheirBoundsAndCutsTextsToTheBuffer)
{
    LibTitleHost host = {&MistakenHostSend, nullptr, 3, nullptr};
    std::vector<std::string> lines;
    ASSERT_EQ(LibTitleChecker_Attach(&host, &CollectLine, &lines), 1);
    ModuleCommand dpi = Zeroed(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT);
    host.send(&dpi);
    ASSERT_EQ(LibTitleChecker_WarningCount(), 1);
    const size_t length = LibTitleChecker_WarningText(0, nullptr, 0);
    ASSERT_GT(length, 8u);
    char small[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(LibTitleChecker_WarningText(0, small, sizeof(small)), length);
    EXPECT_EQ(std::strlen(small), 4u);
    std::vector<char> whole(length + 1, 'x');
    EXPECT_EQ(LibTitleChecker_WarningText(0, whole.data(), whole.size()), length);
    EXPECT_EQ(std::strlen(whole.data()), length);
    for (int outside : {-1, 1, 1000}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(LibTitleChecker_WarningName(outside), nullptr);
        char buffer[4] = {'x', 'x', 'x', 'x'};
        EXPECT_EQ(LibTitleChecker_WarningText(outside, buffer, sizeof(buffer)), 0u);
        EXPECT_EQ(buffer[0], '\0');
    }
    LibTitleChecker_Detach();
}

TEST(CChecker, AttachesOnceAndGivesTheHostItsSendBackOnDetach)
{
    LibTitleHost host = {&MistakenHostSend, nullptr, 3, nullptr};
    LibTitleHost other = {&MistakenHostSend, nullptr, 4, nullptr};
    LibTitleHost noSend = {nullptr, nullptr, 5, nullptr};
    ModuleCommand record = Zeroed(LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE);
    EXPECT_EQ(LibTitleChecker_Attach(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(LibTitleChecker_Attach(&noSend, nullptr, nullptr), 0);
    EXPECT_EQ(LibTitleChecker_Send(&record, nullptr), 0) << "not attached: nothing sent";
    EXPECT_EQ(LibTitleChecker_PlainC(), 0);

    std::vector<std::string> lines;
    ASSERT_EQ(LibTitleChecker_Attach(&host, &CollectLine, &lines), 1);
    EXPECT_NE(host.send, &MistakenHostSend) << "the checker's entry in its place";
    EXPECT_EQ(LibTitleChecker_Attach(&other, nullptr, nullptr), 0) << "one checker per process";
    EXPECT_EQ(other.send, &MistakenHostSend);
    EXPECT_EQ(LibTitleChecker_Send(nullptr, nullptr), 0);
    host.handler = &ScriptedModule;
    EXPECT_EQ(LibTitleChecker_Send(&record, nullptr), 1);

    LibTitleChecker_Detach();
    EXPECT_EQ(host.send, &MistakenHostSend);
    EXPECT_EQ(LibTitleChecker_WarningCount(), 0);
    EXPECT_EQ(LibTitleChecker_Send(&record, nullptr), 0);
    LibTitleChecker_Detach(); // again: nothing
    ASSERT_EQ(LibTitleChecker_Attach(&other, nullptr, nullptr), 1) << "free again after the detach";
    LibTitleChecker_Detach();
}

// The module's handler lets an allocation failure out; a C caller gets 0 instead of an exception.
TEST(CChecker, AnAllocationFailureInTheModuleComesBackAsZero)
{
    LibTitleHost host = {&MistakenHostSend, nullptr, 3, nullptr};
    std::vector<std::string> lines;
    ASSERT_EQ(LibTitleChecker_Attach(&host, &CollectLine, &lines), 1);
    host.handler = [](ModuleCommand*) { throw std::bad_alloc(); };
    ModuleCommand record = Zeroed(LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE);
    EXPECT_EQ(LibTitleChecker_Send(&record, nullptr), 0);
    LibTitleChecker_Detach();
}
