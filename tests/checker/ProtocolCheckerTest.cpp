// The protocol checker: records pass unchanged both ways, every line is in the trace form, and each
// host mistake it knows gives exactly its warning. A scripted module stands in for libTitle.dll so that
// each mistake can be fed on its own; the last suite puts the checker in front of the real module.
#include "libTitle/checker/ProtocolChecker.h"

#include <gtest/gtest.h>

#include <ole2.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LoadedModule.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestWindow.h"

namespace {

// The unused bytes around `hwnd` and `context`, which the 32-bit and the 64-bit record place differently.
#if defined(_WIN64)
uint8_t* UnusedBeforeHwnd(ModuleCommand& record) { return record.reserved30; }
uint8_t* UnusedAfterContext(ModuleCommand& record) { return record.reserved58; }
constexpr const char* kUnusedBeforeHwndName = "bytes 0x30..0x47";
#else
uint8_t* UnusedBeforeHwnd(ModuleCommand& record) { return record.reserved2C; }
uint8_t* UnusedAfterContext(ModuleCommand& record) { return record.reserved50; }
constexpr const char* kUnusedBeforeHwndName = "bytes 0x2C..0x47";
#endif

using Mistake = ProtocolChecker::Mistake;

ModuleCommand Zeroed(const char* command)
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = command;
    return record;
}

// The host side: its send entry runs whatever the case sets.
std::function<void(ModuleCommand&)> g_hostAnswer;
void __cdecl HostSend(ModuleCommand* record)
{
    if (g_hostAnswer)
        g_hostAnswer(*record);
}

// The host structure the scripted module was given, for the module's own sends from its handler.
ModuleHost* g_moduleHost = nullptr;

// The module side: a handler that counts calls, and sends through the host structure as a module does.
int g_handlerCalls = 0;
ModuleCommand g_handled;
void __cdecl ModuleHandler(ModuleCommand* record)
{
    ++g_handlerCalls;
    g_handled = *record;
}

// COM on the thread for as long as it lives, as a host that follows the rules has it before the create.
class OleOnThread {
public:
    OleOnThread() : m_result(::OleInitialize(nullptr)) {}
    ~OleOnThread()
    {
        if (SUCCEEDED(m_result))
            ::OleUninitialize();
    }
    OleOnThread(const OleOnThread&) = delete;
    OleOnThread& operator=(const OleOnThread&) = delete;

private:
    HRESULT m_result;
};

class ProtocolCheckerTest : public ::testing::Test {
protected:
    ProtocolCheckerTest() : m_checker([this](const std::string& line) { m_lines.push_back(line); }) {}

    void SetUp() override
    {
        g_hostAnswer = nullptr;
        g_handlerCalls = 0;
        m_host = {&HostSend, nullptr, 7, &m_images};
        ASSERT_TRUE(m_checker.Attach(m_host));
        m_host.handler = &ModuleHandler; // what RegisterModule does
        g_moduleHost = &m_host;
    }
    void TearDown() override { g_hostAnswer = nullptr; }

    // The module sends `record` to the host as libTitle does: through the word the host structure holds.
    void ModuleSends(ModuleCommand& record) { m_host.send(&record); }

    std::string Warnings() const
    {
        std::string text;
        for (const ProtocolChecker::Warning& w : m_checker.Warnings())
            text += std::string(ProtocolChecker::Name(w.mistake)) + ": " + w.text + "\n";
        return text;
    }

    OleOnThread m_com;
    ModuleImageTable m_images;
    ModuleHost m_host = {};
    std::vector<std::string> m_lines;
    ProtocolChecker m_checker;
};

TEST_F(ProtocolCheckerTest, RecordsPassUnchangedAndAreTracedInTheReferenceForm)
{
    ModuleCommand seenByHost = Zeroed(nullptr);
    float* answered = new float(1.5f);
    g_hostAnswer = [&](ModuleCommand& record) {
        seenByHost = record;
        record.data = answered;
        m_checker.NoteAnswer("float 1.5");
    };
    ModuleCommand request = Zeroed(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT);
    UnusedAfterContext(request)[3] = 0x5A; // whatever the module's bytes are, the host gets them as they are
    const ModuleCommand sent = request;
    ModuleSends(request);
    EXPECT_EQ(std::memcmp(&seenByHost, &sent, sizeof(sent)), 0);
    EXPECT_EQ(request.data, answered);
    delete answered;

    ModuleCommand create = Zeroed(LIBTITLE_COMMAND_CREATE_TITLEBAR);
    create.hwnd = reinterpret_cast<HWND>(0x1234);
    const ModuleCommand toModule = create;
    m_checker.Send(create, "rect 0,0,800,40");
    EXPECT_EQ(g_handlerCalls, 1);
    EXPECT_EQ(std::memcmp(&g_handled, &toModule, sizeof(toModule)), 0);

    const std::vector<std::string> expected = {
        TraceFormat::FormatLine(1, 0, TraceFormat::Direction::ModuleToHost, sent, ""),
        TraceFormat::FormatLine(1, 0, TraceFormat::Direction::HostAnswers, request, "float 1.5"),
        TraceFormat::FormatLine(2, 0, TraceFormat::Direction::HostToModule, toModule, "rect 0,0,800,40"),
        TraceFormat::FormatLine(2, 0, TraceFormat::Direction::ModuleAnswers, create, ""),
    };
    EXPECT_EQ(m_lines, expected);
    EXPECT_TRUE(m_checker.Warnings().empty()) << Warnings();
}

TEST_F(ProtocolCheckerTest, NestedRecordsAreIndentedAndTheHostGetsItsOwnSendBackAfterwards)
{
    // The module asks for a font from inside the host's command.
    g_hostAnswer = [](ModuleCommand& record) { record.data = reinterpret_cast<void*>(0x4000); };
    m_host.handler = [](ModuleCommand*) {
        ModuleCommand font = Zeroed(LIBPLATFORM_COMMAND_GET_FONT);
        font.key = "font:15:normal";
        g_moduleHost->send(&font);
    };
    ModuleCommand create = Zeroed(LIBTITLE_COMMAND_CREATE_TITLEBAR);
    m_checker.Send(create);
    ASSERT_EQ(m_lines.size(), 4u);
    EXPECT_EQ(m_lines[0].rfind("[   1] host->module   LIBTITLE_COMMAND_CREATE_TITLEBAR", 0), 0u) << m_lines[0];
    EXPECT_EQ(m_lines[1].rfind("[   2]   module->host   LIBPLATFORM_COMMAND_GET_FONT", 0), 0u) << m_lines[1];
    EXPECT_EQ(m_lines[2].rfind("[   2]   host answers   LIBPLATFORM_COMMAND_GET_FONT", 0), 0u) << m_lines[2];
    EXPECT_EQ(m_lines[3].rfind("[   1] module answers LIBTITLE_COMMAND_CREATE_TITLEBAR", 0), 0u) << m_lines[3];
    EXPECT_TRUE(m_checker.Warnings().empty()) << Warnings();
}

TEST(ProtocolCheckerLifetime, DetachesOnDestructionAndRefusesASecondChecker)
{
    ModuleHost host = {&HostSend, nullptr, 0, nullptr};
    {
        ProtocolChecker first([](const std::string&) {});
        ASSERT_TRUE(first.Attach(host));
        EXPECT_NE(host.send, &HostSend);
        ProtocolChecker second([](const std::string&) {});
        ModuleHost other = {&HostSend, nullptr, 0, nullptr};
        EXPECT_FALSE(second.Attach(other));
        EXPECT_EQ(other.send, &HostSend);
    }
    EXPECT_EQ(host.send, &HostSend);
    ModuleHost noSend = {};
    ProtocolChecker third([](const std::string&) {});
    EXPECT_FALSE(third.Attach(noSend));
}

// Each answer of the host to one request of the module, and what the checker says of it.
TEST_F(ProtocolCheckerTest, EachMistakeInAnAnswerGivesItsWarning)
{
    // Answered as a host must, made with new (the scripted module does not delete them; the test does).
    std::unique_ptr<float> heap150(new float(150.0f)), heap15(new float(1.5f)), heapQuarter(new float(0.25f)),
        heapHalf(new float(0.5f)), heapFour(new float(4.0f));
    float* dpi150 = heap150.get();
    float* dpi15 = heap15.get();
    float* dpiQuarter = heapQuarter.get();
    float* dpiHalf = heapHalf.get();
    float* dpiFour = heapFour.get();
    float onTheStack = 1.5f;
    static float inStaticStorage = 1.5f;
    static float percentInStaticStorage = 150.0f;
    struct Case {
        const char* name;
        const char* command;
        const char* key;
        uint32_t kind;
        std::function<void(ModuleCommand&)> answer;
        std::vector<Mistake> expected;
        const char* textPart;
    };
    const Case cases[] = {
        {"percentage", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr, 0,
         [=](ModuleCommand& r) { r.data = dpi150; }, {Mistake::DpiOutOfRange}, "looks like a percentage"},
        {"too small", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr, 0,
         [=](ModuleCommand& r) { r.data = dpiQuarter; }, {Mistake::DpiOutOfRange}, "1.0 = 100 %"},
        {"factor", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr, 0, [=](ModuleCommand& r) { r.data = dpi15; },
         {}, nullptr},
        {"lowest", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr, 0, [=](ModuleCommand& r) { r.data = dpiHalf; },
         {}, nullptr},
        {"highest", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr, 0, [=](ModuleCommand& r) { r.data = dpiFour; },
         {}, nullptr},
        {"float on the stack", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr, 0,
         [&](ModuleCommand& r) { r.data = &onTheStack; }, {Mistake::DpiNotFromNew}, "points into the stack"},
        {"float in static storage", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr, 0,
         [](ModuleCommand& r) { r.data = &inStaticStorage; }, {Mistake::DpiNotFromNew},
         "the static storage of checker_tests.exe"},
        {"percentage in static storage", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr, 0,
         [](ModuleCommand& r) { r.data = &percentInStaticStorage; }, {Mistake::DpiOutOfRange, Mistake::DpiNotFromNew},
         "looks like a percentage"},
        {"no DPI answer", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr, 0, [](ModuleCommand&) {}, {}, nullptr},
        {"GDI+ font unanswered", LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, "font:gdiplus:16:bold", 0,
         [](ModuleCommand&) {}, {Mistake::FontUnanswered}, "font:gdiplus:16:bold"},
        {"font unanswered", LIBPLATFORM_COMMAND_GET_FONT, "font:15:normal", 0, [](ModuleCommand&) {},
         {Mistake::FontUnanswered}, "font:15:normal"},
        {"font answered", LIBPLATFORM_COMMAND_GET_FONT, "font:15:normal", 0,
         [](ModuleCommand& r) { r.data = reinterpret_cast<void*>(0x1000); }, {}, nullptr},
        {"notification changed", LIBTITLE_COMMAND_OPEN_ABOUT, nullptr, 0, [](ModuleCommand& r) { r.value = 1; },
         {Mistake::RecordChanged}, "value of LIBTITLE_COMMAND_OPEN_ABOUT, which has no answer"},
        {"unused bytes written", LIBTITLE_COMMAND_CHANGE_TYPE, nullptr, 0,
         [](ModuleCommand& r) { UnusedBeforeHwnd(r)[0] = 1; }, {Mistake::RecordChanged}, kUnusedBeforeHwndName},
        {"registration answered", LIBTITLE_COMMAND_CREATE_TITLEBAR, nullptr, 1,
         [](ModuleCommand& r) { r.hwnd = reinterpret_cast<HWND>(0x10); }, {Mistake::RecordChanged},
         "hwnd of the registration record of LIBTITLE_COMMAND_CREATE_TITLEBAR"},
        {"request changed outside its answer", LIBPLATFORM_COMMAND_FIND_URL, "url:help", 0,
         [](ModuleCommand& r) {
             r.data = const_cast<char*>("https://example.com/");
             r.key = "url:other";
         },
         {Mistake::RecordChanged}, "key of LIBPLATFORM_COMMAND_FIND_URL outside its answer field (data)"},
        {"URL answered", LIBPLATFORM_COMMAND_FIND_URL, "url:help", 0,
         [](ModuleCommand& r) { r.data = const_cast<char*>("https://example.com/"); }, {}, nullptr},
        {"module loaded answered", LIBTITLE_COMMAND_MODULE_LOADED, nullptr, 0, [](ModuleCommand& r) { r.value = 1; },
         {}, nullptr},
        {"notification left alone", LIBTITLE_COMMAND_PRESS_MAX_OR_RESET, nullptr, 0, [](ModuleCommand&) {}, {},
         nullptr},
        // Acting later on a request, as the reference host maximises, is what a host should do.
        {"notification acted on later", LIBTITLE_COMMAND_PRESS_MAX_OR_RESET, nullptr, 0,
         [](ModuleCommand&) { ::PostThreadMessageW(::GetCurrentThreadId(), WM_APP + 7, 0, 0); }, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = m_checker.Warnings().size();
        g_hostAnswer = c.answer;
        ModuleCommand record = Zeroed(c.command);
        record.key = c.key;
        record.kind = c.kind;
        ModuleSends(record);
        std::vector<Mistake> found;
        for (size_t i = before; i < m_checker.Warnings().size(); ++i)
            found.push_back(m_checker.Warnings()[i].mistake);
        EXPECT_EQ(found, c.expected) << Warnings();
        if (c.textPart && !found.empty()) {
            EXPECT_NE(m_checker.Warnings()[before].text.find(c.textPart), std::string::npos) << Warnings();
        }
        // Each warning is a trace line of its own right after the answer.
        if (!found.empty()) {
            EXPECT_EQ(m_lines.back(), "# warning: " + m_checker.Warnings().back().text);
        }
    }
}

TEST_F(ProtocolCheckerTest, HandingTheModulesUpdateCheckStraightBackIsAMistakeSendingItLaterIsNot)
{
    g_hostAnswer = [this](ModuleCommand& record) {
        if (record.kind == 0 && std::strcmp(record.command, LIBTITLE_COMMAND_CHECK_FOR_UPDATE) == 0) {
            ModuleCommand back = Zeroed(LIBTITLE_COMMAND_CHECK_FOR_UPDATE);
            m_checker.Send(back);
        }
    };
    ModuleCommand check = Zeroed(LIBTITLE_COMMAND_CHECK_FOR_UPDATE);
    ModuleSends(check);
    EXPECT_EQ(m_checker.Count(Mistake::UpdateCheckHandedBack), 1u) << Warnings();

    // The right way: the host's check ends later, and then it offers the check again.
    g_hostAnswer = nullptr;
    ModuleCommand again = Zeroed(LIBTITLE_COMMAND_CHECK_FOR_UPDATE);
    ModuleSends(again);
    ModuleCommand later = Zeroed(LIBTITLE_COMMAND_CHECK_FOR_UPDATE);
    m_checker.Send(later);
    EXPECT_EQ(m_checker.Count(Mistake::UpdateCheckHandedBack), 1u) << Warnings();
    EXPECT_EQ(m_checker.Warnings().size(), 1u) << Warnings();
}

TEST_F(ProtocolCheckerTest, DispatchingARegistrationToTheModuleIsActingOnIt)
{
    // A host that dispatches by name sends the module its own CREATE_TITLEBAR when it is announced.
    g_hostAnswer = [this](ModuleCommand& record) {
        if (record.kind == 1) {
            ModuleCommand dispatched = Zeroed(record.command);
            m_checker.Send(dispatched);
        }
    };
    ModuleCommand registration = Zeroed(LIBTITLE_COMMAND_CREATE_TITLEBAR);
    registration.kind = 1;
    ModuleSends(registration);
    ASSERT_EQ(m_checker.Count(Mistake::ActedOnRegistration), 1u) << Warnings();
    EXPECT_NE(m_checker.Warnings()[0].text.find("registration of LIBTITLE_COMMAND_CREATE_TITLEBAR"), std::string::npos);

    // Keeping the name, as a host should, is no mistake.
    g_hostAnswer = [](ModuleCommand&) {};
    ModuleCommand quiet = Zeroed(LIBTITLE_COMMAND_OPEN_ABOUT);
    quiet.kind = 1;
    ModuleSends(quiet);
    EXPECT_EQ(m_checker.Warnings().size(), 1u) << Warnings();
}

TEST_F(ProtocolCheckerTest, CallsFromAnotherThreadAreReported)
{
    std::thread worker([this] {
        ModuleCommand create = Zeroed(LIBTITLE_COMMAND_CREATE_TITLEBAR);
        m_checker.Send(create);
    });
    worker.join();
    ASSERT_EQ(m_checker.Count(Mistake::WrongThread), 1u) << Warnings();
    EXPECT_NE(m_checker.Warnings()[0].text.find("belong to the creating thread"), std::string::npos) << Warnings();

    // The bar now belongs to the worker's thread. A size change from this thread is carried over to
    // it, as every command without an answer is: no mistake. A send of the module from here is one.
    ModuleCommand size = Zeroed(LIBTITLE_COMMAND_CHANGE_SIZE);
    m_checker.Send(size);
    EXPECT_EQ(m_checker.Count(Mistake::WrongThread), 1u) << Warnings();
    ModuleCommand about = Zeroed(LIBTITLE_COMMAND_OPEN_ABOUT);
    ModuleSends(about);
    EXPECT_EQ(m_checker.Count(Mistake::WrongThread), 2u) << Warnings();
}

TEST_F(ProtocolCheckerTest, OptionsAreExpectedBeforeTheCreateOnly)
{
    ModuleCommand early = Zeroed(LIBTITLE_COMMAND_SET_OPTIONS);
    early.arg = LIBTITLE_OPTION_IMAGES_BY_RESOLUTION;
    m_checker.Send(early);
    EXPECT_EQ(m_checker.Count(Mistake::OptionsAfterCreate), 0u) << Warnings();
    ModuleCommand create = Zeroed(LIBTITLE_COMMAND_CREATE_TITLEBAR);
    m_checker.Send(create);
    ModuleCommand late = Zeroed(LIBTITLE_COMMAND_SET_OPTIONS);
    m_checker.Send(late);
    ASSERT_EQ(m_checker.Count(Mistake::OptionsAfterCreate), 1u) << Warnings();
    EXPECT_EQ(g_handlerCalls, 3) << "records still pass";
}

// An older module answers the options it knows: each bit asked for and not answered is named with what
// the host has to do itself; the bits it knows, and an answer of 0 (NotCarriedOut's), say nothing here.
TEST_F(ProtocolCheckerTest, EachOptionTheModuleDoesNotKnowIsNamed)
{
    struct Case {
        int64_t asked;
        int64_t known;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {LIBTITLE_OPTION_WINDOW_MENU | LIBTITLE_OPTION_CAPTION_HIT_TEST, LIBTITLE_OPTION_IMAGES_BY_RESOLUTION,
         {"LIBTITLE_OPTION_WINDOW_MENU", "LIBTITLE_OPTION_CAPTION_HIT_TEST"}},
        {LIBTITLE_OPTION_WINDOW_MENU | LIBTITLE_OPTION_CAPTION_HIT_TEST, 0xF, {}},
        {LIBTITLE_OPTION_CAPTION_HIT_TEST, LIBTITLE_OPTION_WINDOW_MENU, {"LIBTITLE_OPTION_CAPTION_HIT_TEST"}},
        {LIBTITLE_OPTION_WINDOW_MENU, 0, {}},
        // A module of the release before the clip bit.
        {LIBTITLE_OPTION_WINDOW_MENU | LIBTITLE_OPTION_CLIP_CHILDREN, 0xF, {"LIBTITLE_OPTION_CLIP_CHILDREN"}},
    };
    static int64_t s_known = 0;
    m_host.handler = [](ModuleCommand* r) {
        if (IsCommand(r->command, LIBTITLE_COMMAND_SET_OPTIONS))
            r->value = s_known;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "asked 0x" << std::hex << c.asked << ", known 0x" << c.known);
        s_known = c.known;
        const size_t before = m_checker.Warnings().size();
        ModuleCommand options = Zeroed(LIBTITLE_COMMAND_SET_OPTIONS);
        options.arg = c.asked;
        m_checker.Send(options);
        std::vector<std::string> named;
        for (size_t i = before; i < m_checker.Warnings().size(); ++i) {
            const ProtocolChecker::Warning& warning = m_checker.Warnings()[i];
            if (warning.mistake != Mistake::OptionUnknown)
                continue;
            for (const char* bit :
                 {"LIBTITLE_OPTION_WINDOW_MENU", "LIBTITLE_OPTION_CAPTION_HIT_TEST", "LIBTITLE_OPTION_CLIP_CHILDREN"})
                if (warning.text.find(bit) != std::string::npos)
                    named.push_back(bit);
        }
        EXPECT_EQ(named, c.named) << Warnings();
    }
}

// The window menu asked for, and taken by a module that knows it, before a create in a window of `style`.
class ProtocolCheckerWindowMenuTest : public ProtocolCheckerTest {
protected:
    size_t NoWindowMenuWarningsFor(DWORD style)
    {
        m_host.handler = [](ModuleCommand* r) {
            if (IsCommand(r->command, LIBTITLE_COMMAND_SET_OPTIONS))
                r->value = 0xF;
        };
        ModuleCommand options = Zeroed(LIBTITLE_COMMAND_SET_OPTIONS);
        options.arg = LIBTITLE_OPTION_WINDOW_MENU;
        m_checker.Send(options);
        testsupport::TestWindow window({400, 100, false, style});
        ModuleCommand create = Zeroed(LIBTITLE_COMMAND_CREATE_TITLEBAR);
        create.hwnd = window;
        m_checker.Send(create);
        return m_checker.Count(Mistake::NoWindowMenu);
    }
};

// A window without WS_SYSMENU has no window menu: the bar's right-click would open nothing.
TEST_F(ProtocolCheckerWindowMenuTest, TheWindowMenuOptionNeedsAWindowWithAWindowMenu)
{
    ASSERT_EQ(NoWindowMenuWarningsFor(WS_POPUP | WS_THICKFRAME), 1u) << Warnings();
    EXPECT_NE(m_checker.Warnings().back().text.find("WS_SYSMENU"), std::string::npos);
}

TEST_F(ProtocolCheckerWindowMenuTest, AWindowWithAWindowMenuIsFine)
{
    EXPECT_EQ(NoWindowMenuWarningsFor(WS_POPUP | WS_THICKFRAME | WS_SYSMENU), 0u) << Warnings();
}

// The scripted module answers nothing: a command that answers in `value` and comes back 0 was not carried
// out, and the host hears of it; one that the module answers is fine, and older commands never warn.
TEST_F(ProtocolCheckerTest, ANewCommandAnsweredZeroWasNotCarriedOut)
{
    for (const char* command : {LIBTITLE_COMMAND_SET_TITLE, LIBTITLE_COMMAND_SET_ACTIVE, LIBTITLE_COMMAND_SET_OPTIONS}) {
        SCOPED_TRACE(command);
        const size_t before = m_checker.Count(Mistake::NotCarriedOut);
        ModuleCommand unanswered = Zeroed(command);
        m_checker.Send(unanswered);
        EXPECT_EQ(m_checker.Count(Mistake::NotCarriedOut), before + 1) << Warnings();
        EXPECT_NE(m_checker.Warnings().back().text.find(command), std::string::npos);
    }
    const size_t warned = m_checker.Warnings().size();
    m_host.handler = [](ModuleCommand* record) { record->value = 1; };
    ModuleCommand answered = Zeroed(LIBTITLE_COMMAND_SET_TITLE);
    m_checker.Send(answered);
    ModuleCommand old = Zeroed(LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE);
    m_host.handler = &ModuleHandler;
    m_checker.Send(old);
    EXPECT_EQ(m_checker.Warnings().size(), warned) << Warnings();
}

// A DPI change: the module asks the scale and a font again. Answering the font of the old scale at a new
// scale is a mistake (the module does not scale fonts); a new font, or the same one at the same scale, is
// not. The trace shows the bar's new place; a change the module did not carry out says to keep the fonts.
TEST_F(ProtocolCheckerTest, ADpiChangeWantsFontsForTheNewScale)
{
    static float s_scale = 1.0f;
    static void* s_font = nullptr;
    g_hostAnswer = [](ModuleCommand& record) {
        if (IsCommand(record.command, LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT))
            record.data = new float(s_scale);
        else if (IsCommand(record.command, LIBPLATFORM_COMMAND_GET_FONT))
            record.data = s_font;
    };
    // The scripted module: the scale and the font, as a create and a DPI change ask for them, then 1.
    m_host.handler = [](ModuleCommand* record) {
        ModuleCommand dpi = Zeroed(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT);
        g_moduleHost->send(&dpi);
        delete static_cast<float*>(dpi.data);
        ModuleCommand font = Zeroed(LIBPLATFORM_COMMAND_GET_FONT);
        font.key = "font:15:normal";
        g_moduleHost->send(&font);
        record->value = 1;
    };
    int fontA = 0;
    int fontB = 0;
    struct Case {
        const char* what;
        float scale;
        void* font;
        size_t warnings; // FontKeptAcrossScales after it
    };
    const Case cases[] = {
        {"the first answers", 1.0f, &fontA, 0},
        {"the old font at a new scale", 2.0f, &fontA, 1},
        {"a new font at the new scale", 2.0f, &fontB, 1},
        {"the same font at the same scale", 2.0f, &fontB, 1},
        {"a font of before at yet another scale", 1.5f, &fontA, 1},
        {"the font of the last change at another scale", 1.0f, &fontA, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s_scale = c.scale;
        s_font = c.font;
        ModuleCommand change = Zeroed(&c == cases ? LIBTITLE_COMMAND_CREATE_TITLEBAR : LIBTITLE_COMMAND_DPI_CHANGED);
        m_checker.Send(change);
        EXPECT_EQ(m_checker.Count(Mistake::FontKeptAcrossScales), c.warnings) << Warnings();
    }
    m_lines.clear();
    RECT place = {0, 0, 800, 60};
    ModuleCommand moved = Zeroed(LIBTITLE_COMMAND_DPI_CHANGED);
    moved.data = &place;
    m_checker.Send(moved);
    ASSERT_FALSE(m_lines.empty());
    EXPECT_NE(m_lines.front().find("(place 0,0,800,60)"), std::string::npos) << m_lines.front();
    m_host.handler = &ModuleHandler; // answers nothing
    ModuleCommand refused = Zeroed(LIBTITLE_COMMAND_DPI_CHANGED);
    m_checker.Send(refused);
    ASSERT_EQ(m_checker.Count(Mistake::NotCarriedOut), 1u) << Warnings();
    EXPECT_NE(m_checker.Warnings().back().text.find("keep them alive"), std::string::npos);
}

TEST_F(ProtocolCheckerTest, CallsOnTheAttachingThreadAreNotReported)
{
    ModuleCommand create = Zeroed(LIBTITLE_COMMAND_CREATE_TITLEBAR);
    m_checker.Send(create);
    ModuleCommand size = Zeroed(LIBTITLE_COMMAND_CHANGE_SIZE);
    m_checker.Send(size);
    ModuleCommand type = Zeroed(LIBTITLE_COMMAND_CHANGE_TYPE);
    ModuleSends(type);
    EXPECT_EQ(m_checker.Count(Mistake::WrongThread), 0u) << Warnings();
    EXPECT_EQ(g_handlerCalls, 2);
}

// The host's binary is the one the checker is linked into: this test executable uses the shared
// runtime; a DLL linked with -static-libstdc++ does not, and its checker says so once, at Attach.
TEST_F(ProtocolCheckerTest, AHostWithACppRuntimeOfItsOwnIsReportedTheSharedOneIsNot)
{
    EXPECT_EQ(m_checker.Count(Mistake::SeparateRuntime), 0u) << Warnings();
    HMODULE probe = ::LoadLibraryW(L"StaticRuntimeHost.dll");
    ASSERT_NE(probe, nullptr);
    using CountFunction = int(__cdecl*)();
    auto count = reinterpret_cast<CountFunction>(
        reinterpret_cast<void*>(::GetProcAddress(probe, "CountSeparateRuntimeWarnings")));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count(), 1);
    auto countPlainC = reinterpret_cast<CountFunction>(
        reinterpret_cast<void*>(::GetProcAddress(probe, "CountSeparateRuntimeWarningsPlainC")));
    ASSERT_NE(countPlainC, nullptr);
    EXPECT_EQ(countPlainC(), 0) << "attached as a plain C host";
    ::FreeLibrary(probe);
}

// A host of the plain C way: its LibTitleHost attached; the module's requests answered as that way does.
class ProtocolCheckerPlainCTest : public ::testing::Test {
protected:
    ProtocolCheckerPlainCTest() : m_checker([this](const std::string& line) { m_lines.push_back(line); }) {}

    void SetUp() override
    {
        g_hostAnswer = nullptr;
        g_handlerCalls = 0;
        m_host = {&HostSend, nullptr, 7, nullptr};
        ASSERT_TRUE(m_checker.Attach(m_host));
        m_host.handler = [](ModuleCommand* record) {
            // A module that knows the plain C way.
            if (IsCommand(record->command, LIBTITLE_COMMAND_SET_OPTIONS))
                record->value = LIBTITLE_OPTION_IMAGES_BY_RESOLUTION | LIBTITLE_OPTION_PLAIN_C;
        };
    }
    void TearDown() override { g_hostAnswer = nullptr; }

    std::vector<Mistake> MistakesSince(size_t before) const
    {
        std::vector<Mistake> found;
        for (size_t i = before; i < m_checker.Warnings().size(); ++i)
            found.push_back(m_checker.Warnings()[i].mistake);
        return found;
    }

    OleOnThread m_com;
    LibTitleHost m_host = {};
    std::vector<std::string> m_lines;
    ProtocolChecker m_checker;
};

TEST_F(ProtocolCheckerPlainCTest, EachAnswerIsCheckedAsThePlainCWaysAnswer)
{
    static float hostFloat = 1.5f;
    struct Case {
        const char* name;
        const char* command;
        const char* key;
        std::function<void(ModuleCommand&)> answer;
        std::vector<Mistake> expected;
        const char* textPart;
    };
    const Case cases[] = {
        {"percent", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr, [](ModuleCommand& r) { r.value = 150; }, {},
         nullptr},
        {"lowest", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr, [](ModuleCommand& r) { r.value = 50; }, {},
         nullptr},
        {"highest", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr, [](ModuleCommand& r) { r.value = 400; }, {},
         nullptr},
        {"factor", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr, [](ModuleCommand& r) { r.value = 2; },
         {Mistake::DpiOutOfRange}, "looks like a factor"},
        {"too large", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr, [](ModuleCommand& r) { r.value = 15000; },
         {Mistake::DpiOutOfRange}, "outside 50 to 400 %"},
        {"a float as in the C++ way", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr,
         [](ModuleCommand& r) {
             r.value = 150;
             r.data = &hostFloat;
         },
         {Mistake::WrongWay, Mistake::RecordChanged}, "leave data null"},
        {"no DPI answer", LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, nullptr, [](ModuleCommand&) {}, {}, nullptr},
        {"image answered", LIBPLATFORM_COMMAND_GET_IMAGE, "common\\close-normal.png",
         [](ModuleCommand& r) { r.data = reinterpret_cast<void*>(0x5000); }, {}, nullptr},
        {"image request changed", LIBPLATFORM_COMMAND_GET_IMAGE, "common\\close-normal.png",
         [](ModuleCommand& r) { r.key = "common\\other.png"; }, {Mistake::RecordChanged},
         "key of LIBPLATFORM_COMMAND_GET_IMAGE outside its answer field (data)"},
        {"flat font unanswered", LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, "font:gdiplus:16:bold", [](ModuleCommand&) {},
         {Mistake::FontUnanswered}, "font:gdiplus:16:bold"},
    };
    ModuleCommand options = Zeroed(LIBTITLE_COMMAND_SET_OPTIONS);
    options.arg = LIBTITLE_OPTION_PLAIN_C;
    m_checker.Send(options);
    ASSERT_TRUE(m_checker.PlainC());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = m_checker.Warnings().size();
        g_hostAnswer = c.answer;
        ModuleCommand record = Zeroed(c.command);
        record.key = c.key;
        m_host.send(&record);
        const std::vector<Mistake> found = MistakesSince(before);
        EXPECT_EQ(found, c.expected);
        if (c.textPart && !found.empty()) {
            EXPECT_NE(m_checker.Warnings()[before].text.find(c.textPart), std::string::npos)
                << m_checker.Warnings()[before].text;
        }
    }
}

TEST_F(ProtocolCheckerPlainCTest, ACreateWithoutTheOptionIsTheWrongWay)
{
    ModuleCommand create = Zeroed(LIBTITLE_COMMAND_CREATE_TITLEBAR);
    m_checker.Send(create);
    ASSERT_EQ(m_checker.Count(Mistake::WrongWay), 1u);
    EXPECT_NE(m_checker.Warnings()[0].text.find("without LIBTITLE_OPTION_PLAIN_C"), std::string::npos);
}

TEST_F(ProtocolCheckerPlainCTest, AnImageTableInThePlainCWayIsReportedAtTheCreate)
{
    ModuleImageTable images;
    m_host.imageTable = &images;
    ModuleCommand options = Zeroed(LIBTITLE_COMMAND_SET_OPTIONS);
    options.arg = LIBTITLE_OPTION_PLAIN_C;
    m_checker.Send(options);
    ModuleCommand create = Zeroed(LIBTITLE_COMMAND_CREATE_TITLEBAR);
    m_checker.Send(create);
    ASSERT_EQ(m_checker.Count(Mistake::WrongWay), 1u);
    EXPECT_NE(m_checker.Warnings()[0].text.find("takes no image table"), std::string::npos);
}

// A C++ way host switches to the plain C way's checks when the module takes the option; an older module
// that does not know it leaves the C++ way's.
TEST_F(ProtocolCheckerTest, TheOptionTakenByTheModuleSwitchesToThePlainCWaysChecks)
{
    for (const bool moduleKnowsIt : {false, true}) {
        SCOPED_TRACE(moduleKnowsIt ? "module knows the plain C way" : "older module");
        m_host.handler = moduleKnowsIt ? [](ModuleCommand* r) { r->value = LIBTITLE_OPTION_PLAIN_C; }
                                       : [](ModuleCommand*) {};
        ModuleCommand options = Zeroed(LIBTITLE_COMMAND_SET_OPTIONS);
        options.arg = LIBTITLE_OPTION_PLAIN_C;
        m_checker.Send(options);
        EXPECT_EQ(m_checker.PlainC(), moduleKnowsIt);
        const size_t before = m_checker.Warnings().size();
        g_hostAnswer = [](ModuleCommand& r) { r.value = 150; };
        ModuleCommand dpi = Zeroed(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT);
        ModuleSends(dpi);
        std::vector<Mistake> found;
        for (size_t i = before; i < m_checker.Warnings().size(); ++i)
            found.push_back(m_checker.Warnings()[i].mistake);
        const std::vector<Mistake> expected =
            moduleKnowsIt ? std::vector<Mistake>{} : std::vector<Mistake>{Mistake::WrongWay, Mistake::RecordChanged};
        EXPECT_EQ(found, expected) << Warnings();
    }
}

// Windows shown or maximised while a registration is answered: what a host that opens About or
// maximises on the announcement does.
TEST_F(ProtocolCheckerTest, ShowingOrMaximisingAWindowOnARegistrationOnScreen)
{
    testsupport::TestWindow::Options options;
    options.show = true;
    testsupport::TestWindow main(options);
    HWND about = nullptr;
    struct Case {
        const char* registration;
        std::function<void()> act;
        const char* textPart;
    };
    const Case cases[] = {
        {LIBTITLE_COMMAND_OPEN_ABOUT,
         [&] {
             about = ::CreateWindowExW(0, L"STATIC", L"About", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 80, nullptr,
                                       nullptr, nullptr, nullptr);
         },
         "showed a window"},
        {LIBTITLE_COMMAND_PRESS_MAX_OR_RESET, [&] { ::ShowWindow(main.Handle(), SW_MAXIMIZE); }, "maximised a window"},
        // What a host that dispatches by name and acts later does: the action is posted, nothing shows yet.
        {LIBTITLE_COMMAND_OPEN_FEEDBACK, [&] { ::PostMessageW(main.Handle(), WM_APP + 1, 0, 0); },
         "posted a message (an action for later)"},
        {LIBTITLE_COMMAND_CHANGE_SIZE, [&] { ::PostThreadMessageW(::GetCurrentThreadId(), WM_APP + 2, 0, 0); },
         "posted a message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registration);
        const size_t before = m_checker.Warnings().size();
        g_hostAnswer = [&](ModuleCommand&) { c.act(); };
        ModuleCommand registration = Zeroed(c.registration);
        registration.kind = 1;
        ModuleSends(registration);
        ASSERT_EQ(m_checker.Warnings().size(), before + 1) << Warnings();
        EXPECT_EQ(m_checker.Warnings()[before].mistake, Mistake::ActedOnRegistration);
        EXPECT_NE(m_checker.Warnings()[before].text.find(c.textPart), std::string::npos) << Warnings();
    }
    if (about)
        ::DestroyWindow(about);
}

// The checker in front of libTitle.dll through the whole creation of the bar (one bar per process:
// one case per test). A host that follows the rules gets no warning; one that answers the DPI scale as
// a percentage gets exactly that warning, and the module still gets the answer unchanged.
// `then` runs once the bar is made and sized, with the checker still in front of the module.
void CreateBarThroughTheChecker(float scale, std::vector<ProtocolChecker::Warning>& warnings,
                                std::vector<std::string>& lines,
                                const std::function<void(ProtocolChecker&)>& then = nullptr)
{
    OleOnThread com;
    LoadedModule module;
    ASSERT_TRUE(module.IsLoaded());
    RecordingHost host;
    host.SetDpiScale(scale);
    // The question is answered; its registration record, like every other, is left as it came.
    host.SetAnswer(LIBTITLE_COMMAND_MODULE_LOADED, [](ModuleCommand& record) {
        if (record.kind == 0)
            record.value = 1;
    });
    ProtocolChecker checker([&lines](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(checker.Attach(host.Host()));
    host.Register(module);
    testsupport::TestWindow::Options options;
    options.show = true;
    testsupport::TestWindow parent(options);
    TitlebarParams params;
    params.rect = {0, 0, 800, 40};
    params.title = L"Checked";
    ModuleCommand create = Zeroed(LIBTITLE_COMMAND_CREATE_TITLEBAR);
    create.hwnd = parent.Handle();
    create.data = &params;
    checker.Send(create);
    EXPECT_NE(create.hwnd, parent.Handle());
    int32_t width = 800;
    ModuleCommand size = Zeroed(LIBTITLE_COMMAND_CHANGE_SIZE);
    size.data = &width;
    checker.Send(size);
    // What the module asked passed to the host: the DPI query and the tab question (after its
    // registration), and the bar was made with its child windows.
    EXPECT_EQ(host.Count(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT), 1);
    EXPECT_EQ(host.Count(LIBTITLE_COMMAND_MODULE_LOADED), 2);
    EXPECT_NE(::FindWindowExW(create.hwnd, nullptr, nullptr, nullptr), nullptr);
    if (then)
        then(checker);
    warnings = checker.Warnings();
    ::DestroyWindow(parent.Handle());
}

TEST(ProtocolCheckerWithModuleOnScreen, AHostThatFollowsTheRulesGetsNoWarning)
{
    std::vector<ProtocolChecker::Warning> warnings;
    std::vector<std::string> lines;
    CreateBarThroughTheChecker(1.0f, warnings, lines);
    for (const ProtocolChecker::Warning& w : warnings)
        ADD_FAILURE() << w.text;
    // 9 registrations, the creation with its nested requests, the size change: every record twice.
    EXPECT_GE(lines.size(), 2u * (9 + 1 + 1 + 1));
}

TEST(ProtocolCheckerWithModuleOnScreen, ADpiAnswerGivenAsAPercentageIsReported)
{
    std::vector<ProtocolChecker::Warning> warnings;
    std::vector<std::string> lines;
    CreateBarThroughTheChecker(150.0f, warnings, lines);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].mistake, ProtocolChecker::Mistake::DpiOutOfRange);
    EXPECT_NE(warnings[0].text.find("150"), std::string::npos) << warnings[0].text;
}

// A worker's commands through the checker to the real module: the ones the module carries over to the
// bar's thread pass in silence, the ones it refuses there (it answers LIBTITLE_VALUE_OTHER_THREAD) are
// each reported by name.
TEST(ProtocolCheckerWithModuleOnScreen, AWorkersCommandTheModuleRefusesIsReportedOneItCarriesOverIsNot)
{
    struct Case {
        const char* command;
        int64_t answer; // the module's
        bool reported;
    };
    const Case cases[] = {
        {LIBTITLE_COMMAND_SET_TITLE, 1, false},
        {LIBTITLE_COMMAND_FOCUS, LIBTITLE_VALUE_OTHER_THREAD, true},
        {LIBTITLE_COMMAND_SET_ACTIVE, 1, false},
        {LIBTITLE_COMMAND_DPI_CHANGED, LIBTITLE_VALUE_OTHER_THREAD, true},
    };
    std::vector<ProtocolChecker::Warning> warnings;
    std::vector<std::string> lines;
    std::vector<int64_t> answers;
    CreateBarThroughTheChecker(1.0f, warnings, lines, [&](ProtocolChecker& checker) {
        std::thread worker([&] {
            for (const Case& c : cases) {
                ModuleCommand record = Zeroed(c.command);
                if (std::strcmp(c.command, LIBTITLE_COMMAND_SET_TITLE) == 0)
                    record.data = const_cast<wchar_t*>(L"From a worker");
                checker.Send(record);
                answers.push_back(record.value);
            }
        });
        worker.join();
    });
    ASSERT_EQ(answers.size(), std::size(cases));
    std::vector<std::string> reported;
    for (const ProtocolChecker::Warning& w : warnings) {
        EXPECT_EQ(w.mistake, ProtocolChecker::Mistake::WrongThread) << w.text;
        reported.push_back(w.text);
    }
    size_t next = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].command);
        EXPECT_EQ(answers[i], cases[i].answer);
        if (!cases[i].reported)
            continue;
        ASSERT_LT(next, reported.size()) << "no warning";
        EXPECT_NE(reported[next].find(cases[i].command), std::string::npos) << reported[next];
        EXPECT_NE(reported[next].find("refuses it there"), std::string::npos) << reported[next];
        ++next;
    }
    EXPECT_EQ(next, reported.size()) << "warnings for commands carried over";
}

// The create on a thread without COM is reported; one with an apartment of either kind is not. Each case
// runs on a thread of its own, which attaches its own checker, so that nothing else is reported.
TEST(ProtocolCheckerCom, ACreateOnAThreadWithoutComIsReported)
{
    struct Case {
        const char* what;
        int com; // 0: none, 1: OleInitialize, 2: a multithreaded apartment
        bool reported;
    };
    const Case cases[] = {{"no COM", 0, true}, {"OleInitialize", 1, false}, {"multithreaded", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t reported = 0;
        size_t others = 0;
        std::thread host([&c, &reported, &others] {
            HRESULT com = S_FALSE;
            if (c.com == 1)
                com = ::OleInitialize(nullptr);
            else if (c.com == 2)
                com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            {
                ModuleImageTable images;
                ProtocolChecker checker([](const std::string&) {});
                ModuleHost hostStructure = {&HostSend, nullptr, 7, &images};
                if (checker.Attach(hostStructure)) {
                    hostStructure.handler = &ModuleHandler;
                    ModuleCommand create = Zeroed(LIBTITLE_COMMAND_CREATE_TITLEBAR);
                    checker.Send(create);
                    reported = checker.Count(Mistake::NoComOnThread);
                    others = checker.Warnings().size() - reported;
                }
            }
            if (c.com == 1 && SUCCEEDED(com))
                ::OleUninitialize();
            else if (c.com == 2 && SUCCEEDED(com))
                ::CoUninitialize();
        });
        host.join();
        EXPECT_EQ(c.reported ? 1u : 0u, reported);
        EXPECT_EQ(0u, others);
    }
}

} // namespace
