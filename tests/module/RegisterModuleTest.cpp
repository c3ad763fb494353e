// RegisterModule through the DLL's export: the registration records, the handler, the export table and
// the embedded manifest.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include "tests/support/LoadedModule.h"
#include "tests/support/MessagePump.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestWindow.h"

namespace {

// The tests compare this list with the received records index by index, so a registration added or
// moved in the module needs the same change here, and a new count where the tests say 9.
const char* const kRegistrationOrder[] = {
    "LIBTITLE_COMMAND_CREATE_TITLEBAR",   "LIBTITLE_COMMAND_CHANGE_SIZE",         "LIBTITLE_COMMAND_OPEN_ABOUT",
    "LIBTITLE_COMMAND_CHECK_FOR_UPDATE",  "LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE",  "LIBTITLE_COMMAND_CHANGE_TYPE",
    "LIBTITLE_COMMAND_PRESS_MAX_OR_RESET", "LIBTITLE_COMMAND_OPEN_FEEDBACK",      "LIBTITLE_COMMAND_MODULE_LOADED",
};

// Every byte of a registration record other than kind, command and context is zero.
void ExpectRegistrationRecord(const ReceivedRecord& received, const char* name, HostContext context)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(received.command, name);
    const ModuleCommand record = received.Record();
    EXPECT_EQ(record.kind, 1u);
    EXPECT_EQ(record.context, context);
    for (size_t offset = 0; offset < sizeof(ModuleCommand); ++offset) {
        // The range is half open: a field at offset 8 with size 8 covers bytes 8 to 15, and byte
        // 16 must be zero again unless another field claims it.
        const auto within = [offset](size_t start, size_t size) { return offset >= start && offset < start + size; };
        // Walking the raw bytes also covers padding and the fields not named here. Offsets and
        // sizes come from the structure, so the check holds for 32-bit and 64-bit layouts alike.
        const bool isField = within(offsetof(ModuleCommand, kind), sizeof(record.kind)) ||
                             within(offsetof(ModuleCommand, command), sizeof(record.command)) ||
                             within(offsetof(ModuleCommand, context), sizeof(record.context));
        if (!isField) {
            EXPECT_EQ(received.bytes[offset], 0) << "byte 0x" << std::hex << offset;
        }
    }
}

// The module is a fixture member while the hosts are locals of the test bodies, so it is still
// there when a host is destroyed.
class RegisterModuleTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
    // module that did not load.
    void SetUp() override { ASSERT_TRUE(module.IsLoaded()); }
    LoadedModule module;
};

} // namespace

TEST_F(RegisterModuleTest, SendsNineZeroedRegistrationsInOrder)
{
    // A context with every byte set: in 64-bit processes its upper half must arrive as well.
    const HostContext context = sizeof(HostContext) == 8 ? static_cast<HostContext>(0xC0FFEE01DECAF002ull) : 0xC0FFEE01u;
    RecordingHost host(context);
    host.Register(module);
    // Fatal on purpose: the loop below indexes nine records and would read past the end of a
    // shorter list.
    ASSERT_EQ(host.Received().size(), 9u);
    for (size_t i = 0; i < 9; ++i)
        ExpectRegistrationRecord(host.Received()[i], kRegistrationOrder[i], context);
}

TEST_F(RegisterModuleTest, InstallsTheHandlerBeforeTheFirstRegistration)
{
    RecordingHost host;
    ModuleSendFunction handlerAtFirstSend = nullptr;
    // The answer runs while the module is still inside its first send, so it sees the host
    // structure as it stands at that moment. A handler stored only later would be read here as
    // null.
    host.SetAnswer("LIBTITLE_COMMAND_CREATE_TITLEBAR",
                   [&](ModuleCommand&) { handlerAtFirstSend = RecordingHost::Current()->Host().handler; });
    host.Register(module);
    // Without this check two null pointers would compare equal below and the test would pass.
    ASSERT_NE(host.Handler(), nullptr);
    EXPECT_EQ(handlerAtFirstSend, host.Handler());
}

// A second RegisterModule adopts the new host structure: it gets the handler and the nine names, and the
// one title bar made before stays the only one.
TEST_F(RegisterModuleTest, SecondRegistrationAdoptsTheNewHostAndKeepsTheTitlebar)
{
    RecordingHost host(11);
    testsupport::TestWindow parent;
    host.Register(module);
    const ModuleSendFunction handler = host.Handler();
    HWND bar = host.CreateTitlebar(parent, RECT{0, 0, 900, 40}, L"Title");
    ASSERT_NE(bar, nullptr);

    ModuleImageTable secondImages;
    // The second host sends through the recording host's own entry, so its records land in the
    // same list. The context tells them apart: 11 for the first registration, 22 for this one.
    ModuleHost second = {&RecordingHost::SendEntry, nullptr, 22, &secondImages};
    host.ClearReceived();
    module.Register(&second);
    ASSERT_EQ(host.Received().size(), 9u);
    for (size_t i = 0; i < 9; ++i)
        ExpectRegistrationRecord(host.Received()[i], kRegistrationOrder[i], 22);
    EXPECT_EQ(second.handler, handler);

    host.ClearReceived();
    TitlebarParams params;
    params.rect = RECT{0, 0, 500, 40};
    ModuleCommand create = {};
    create.command = "LIBTITLE_COMMAND_CREATE_TITLEBAR";
    create.hwnd = parent;
    create.data = &params;
    second.handler(&create);
    // The record goes in with the parent in hwnd. A create that makes a bar puts another window
    // there, so finding the parent unchanged means that none was made.
    EXPECT_EQ(create.hwnd, static_cast<HWND>(parent)) << "no second title bar";
    EXPECT_EQ(host.Count("LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT"), 0);

    int32_t width = 640;
    ModuleCommand resize = {};
    resize.command = "LIBTITLE_COMMAND_CHANGE_SIZE";
    resize.data = &width;
    second.handler(&resize);
    RECT client = {};
    ::GetClientRect(bar, &client);
    // The bar was created 900 wide and the refused create asked for 500, so a width of 640 can
    // come only from this resize.
    EXPECT_EQ(client.right, 640) << "the existing title bar still takes commands";
}

// One record, zeroed once: what the host writes into it while answering a registration goes out again
// with the next ones, which differ only in `command`.
TEST_F(RegisterModuleTest, RegistrationsShareOneRecordZeroedOnce)
{
    RecordingHost host(7);
    host.SetAnswer("LIBTITLE_COMMAND_CHANGE_SIZE", [](ModuleCommand& record) { record.value = 0x1234; });
    host.Register(module);
    ASSERT_EQ(host.Received().size(), 9u);
    // Record 1 is the CHANGE_SIZE registration itself. Its recorded copy still holds 0, because it
    // shows the record as it arrived, before the answer wrote 0x1234.
    EXPECT_EQ(host.Received()[1].Record().value, 0);
    for (size_t i = 2; i < 9; ++i) {
        SCOPED_TRACE(kRegistrationOrder[i]);
        EXPECT_EQ(host.Received()[i].command, kRegistrationOrder[i]);
        EXPECT_EQ(host.Received()[i].Record().value, 0x1234);
        EXPECT_EQ(host.Received()[i].Record().kind, 1u);
        EXPECT_EQ(host.Received()[i].Record().context, 7u);
    }
}

namespace {

// Hosts that count what reaches them, apart from the recording host (one of which exists at a time).
struct CountingHost {
    ModuleHost host;
    // Atomic because two threads register at once, and a record that went to the wrong host would
    // be counted from the other host's thread.
    std::atomic<int> records{0};
    std::atomic<int> foreign{0}; // records carrying another host's context
};
// A send function receives only the record and no pointer to its host, so each counting host is a
// global with a send function of its own.
CountingHost g_first;
CountingHost g_second;
// Set only while the nested registration test runs; null keeps FirstSend from registering the
// second host.
LoadedModule* g_module = nullptr;

void Count(CountingHost& counting, const ModuleCommand* record)
{
    // The other thread gets its turn in the middle of a registration.
    ::SwitchToThread();
    // Misrouting shows in two ways: a wrong total here, or a record whose context is not that of
    // the host whose send function was called.
    ++counting.records;
    if (record->context != counting.host.context)
        ++counting.foreign;
}
void __cdecl SecondSend(ModuleCommand* record) { Count(g_second, record); }
void __cdecl FirstSend(ModuleCommand* record)
{
    // Counting comes first, so the third record is the one that makes the total 3. The nested
    // registration goes to the second host and leaves this total alone, so the condition holds
    // once, and records 4 to 9 follow after it.
    Count(g_first, record);
    // The host registers another host from inside its third registration.
    if (g_first.records == 3 && g_module)
        g_module->Register(&g_second.host);
}
void __cdecl FirstSendPlain(ModuleCommand* record) { Count(g_first, record); }

// The globals outlive a test, so both counters start again here. Call it before the host is
// registered and before any thread uses it.
void Reset(CountingHost& counting, ModuleSendFunction send, HostContext context)
{
    counting.host = ModuleHost{send, nullptr, context, nullptr};
    counting.records = 0;
    counting.foreign = 0;
}

} // namespace

TEST_F(RegisterModuleTest, ARegistrationFromInsideARegistrationLeavesTheFirstHostItsRecords)
{
    g_module = &module;
    Reset(g_first, &FirstSend, 1);
    Reset(g_second, &SecondSend, 2);
    module.Register(&g_first.host);
    // The pointer refers to a fixture member, which is gone after this test.
    g_module = nullptr;
    EXPECT_EQ(g_first.records, 9);
    EXPECT_EQ(g_first.foreign, 0);
    EXPECT_EQ(g_second.records, 9);
    EXPECT_EQ(g_second.foreign, 0);
}

TEST_F(RegisterModuleTest, RegistrationsFromTwoThreadsEachReachTheirOwnHost)
{
    constexpr int kRounds = 200;
    Reset(g_first, &FirstSendPlain, 1);
    Reset(g_second, &SecondSend, 2);
    // Each thread passes its own host structure again and again, so the module's handling of two
    // registrations overlaps many times.
    auto registerMany = [this](ModuleHost* host) {
        for (int i = 0; i < kRounds; ++i)
            module.Register(host);
    };
    std::thread first(registerMany, &g_first.host);
    std::thread second(registerMany, &g_second.host);
    // Both threads must have ended before the totals are read: 200 rounds of nine records make
    // 1800 for each host.
    first.join();
    second.join();
    EXPECT_EQ(g_first.records, 9 * kRounds);
    EXPECT_EQ(g_first.foreign, 0);
    EXPECT_EQ(g_second.records, 9 * kRounds);
    EXPECT_EQ(g_second.foreign, 0);
}

TEST_F(RegisterModuleTest, NullHostIsIgnored)
{
    // The recording host exists before the null call, so a record sent in spite of it would be
    // seen. The normal registration afterwards shows that the null call left the module usable.
    RecordingHost host;
    module.Register(nullptr);
    EXPECT_TRUE(host.Received().empty());
    host.Register(module);
    EXPECT_EQ(host.Received().size(), 9u);
}

TEST_F(RegisterModuleTest, ExportsOnlyRegisterModule)
{
    // A module handle is the address the image is loaded at, and the offsets in its headers count
    // from there.
    const auto* base = reinterpret_cast<const unsigned char*>(module.Handle());
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    ASSERT_NE(directory.VirtualAddress, 0u);
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    // This counts every exported function, including one exported by ordinal alone, which the
    // count of names would miss.
    EXPECT_EQ(exports->NumberOfFunctions, 1u);
    ASSERT_EQ(exports->NumberOfNames, 1u);
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    EXPECT_STREQ(reinterpret_cast<const char*>(base + names[0]), "RegisterModule");
}

// The host's libraries as the module may use them: only the operations their descriptions give, so
// that a host shipping its own Module.View, libBasic or libI18n still loads the module.
TEST_F(RegisterModuleTest, ImportsOnlyTheDescribedOperationsOfTheHostLibraries)
{
    // These are mangled names and are compared whole, so an overload with other parameter types
    // counts as another operation: the final "f" in the SetDpiScale entries is its float
    // parameter.
    const std::set<std::string> allowed = {
        // Module.View: DhImgButton
        "_ZN11DhImgButtonC1Ev", "_ZN11DhImgButtonD1Ev", "_ZN11DhImgButton11SetDpiScaleEf",
        "_ZN11DhImgButton12CreateButtonEP6HWND__N3ATL11_U_MENUorIDEb",
        "_ZN11DhImgButton4InitEPN7Gdiplus6BitmapEiiS2_PKwiiii", "_ZN11DhImgButton11SetBkgColorEm",
        "_ZN11DhImgButton7SetFontEP7HFONT__", "_ZN11DhImgButton10SetTooltipEPKw", "_ZN11DhImgButton10ShowWindowEi",
        "_ZNK11DhImgButtoncvP6HWND__Ev", "_ZNK11DhImgButton13GetClientRectEP7tagRECT",
        // Module.View: DhSwitchButton
        "_ZN14DhSwitchButtonC1Ev", "_ZN14DhSwitchButtonD1Ev", "_ZN14DhSwitchButton11SetDpiScaleEf",
        "_ZN14DhSwitchButton12CreateButtonEP6HWND__PN7Gdiplus4FontEN3ATL11_U_MENUorIDE",
        "_ZN14DhSwitchButton15SetColorDisableEmm", "_ZN14DhSwitchButton10SetHMarginEi",
        "_ZN14DhSwitchButton10SetVMarginEi", "_ZN14DhSwitchButton14SetColorBorderEm",
        "_ZN14DhSwitchButton18SetBackgroundColorEm", "_ZN14DhSwitchButton4InitEiiPKwmmmm",
        "_ZNK14DhSwitchButton13GetClientRectEP7tagRECT", "_ZN14DhSwitchButton10MoveWindowEPK7tagRECTi",
        "_ZNK14DhSwitchButtoncvP6HWND__Ev", "_ZN14DhSwitchButton16SetPressedStatusEv",
        "_ZN14DhSwitchButton11ResetStatusEv",
        // Module.View: Utils
        "_ZN5Utils14DrawTextCenterERN7Gdiplus8GraphicsENS0_5RectFEPKwPNS0_4FontEPNS0_5ColorE",
        "_ZN5Utils21GetWindowRelativeRectEP6HWND__",
        // libBasic
        "_ZN15BASUserDefaults15GetUserDefaultsEPKc", "_ZN15BASUserDefaults6GetRGBEPKc",
        "_ZN13BASUtilityApp7OpenUrlEPKc",
        // libI18n
        "wxGetTranslation",
    };
    // Written in lower case because the loop lowers each library name before looking it up; the
    // import table may spell it in any case.
    const std::set<std::string> hostLibraries = {"module.view.dll", "libbasic.dll", "libi18n.dll"};
    const auto* base = reinterpret_cast<const unsigned char*>(module.Handle());
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    ASSERT_NE(directory.VirtualAddress, 0u);
    int hostImports = 0;
    for (const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         entry->Name != 0; ++entry) {
        std::string library = reinterpret_cast<const char*>(base + entry->Name);
        for (char& c : library)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!hostLibraries.count(library))
            continue;
        SCOPED_TRACE(library);
        // The loader overwrites FirstThunk with function addresses, so the names of a loaded
        // module are read through OriginalFirstThunk where there is one.
        const auto* thunk = reinterpret_cast<const IMAGE_THUNK_DATA*>(
            base + (entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk));
        for (; thunk->u1.AddressOfData != 0; ++thunk) {
            // An import by ordinal has no name, and its value is no offset to follow, so the test
            // stops before the next line would use it as one.
            ASSERT_EQ(thunk->u1.Ordinal & IMAGE_ORDINAL_FLAG, 0u) << "import by ordinal";
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + thunk->u1.AddressOfData);
            const std::string name = reinterpret_cast<const char*>(byName->Name);
            EXPECT_TRUE(allowed.count(name)) << name;
            ++hostImports;
        }
    }
    // Without this the test would also pass if no host library had been matched at all.
    EXPECT_GT(hostImports, 0);
}

TEST_F(RegisterModuleTest, EmbedsTheManifest)
{
    // Manifest resource 2 is the one Windows uses for a DLL; an executable carries its own as 1.
    HRSRC resource = ::FindResourceW(module.Handle(), MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    ASSERT_NE(resource, nullptr);
    HGLOBAL loaded = ::LoadResource(module.Handle(), resource);
    ASSERT_NE(loaded, nullptr);
    const auto* bytes = static_cast<const char*>(::LockResource(loaded));
    // Resource data has no terminating null, so the length must come from SizeofResource.
    const std::string manifest(bytes, ::SizeofResource(module.Handle(), resource));
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos) << manifest;
    EXPECT_NE(manifest.find("uiAccess=\"false\""), std::string::npos) << manifest;
    // The search starts at the end of the opening tag, so the element may carry any namespace
    // attribute, but its content must be exactly "true".
    EXPECT_NE(manifest.find("\">true</dpiAware>"), std::string::npos) << manifest;
}
