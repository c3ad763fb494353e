/*
 * Stands between a host and a module and checks the records that pass both ways. Attach swaps the
 * host's send pointer for SendEntry, so the module's records reach FromModule, which calls the
 * host's own function and compares the record before and after. The host's commands go through
 * Send, which calls the module's handler. Both trace a record before and after the call, and the
 * checks report through Warn, which stores the mistake and writes a line. Calls nest, since either
 * side may send while it answers; the depth counters, flags and font lists carry the state across
 * them.
 */
#include "libTitle/checker/ProtocolChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <objbase.h>

namespace {

// Label and switch at once: it is worded into the thread warning, and CheckThread compares it to
// tell the host's calls from the module's.
constexpr const char* kHostCall = "the host's call of the module's handler";

constexpr float kLowestScale = 0.5f;
constexpr float kHighestScale = 4.0f;
constexpr float kPercentLike = 50.0f; // an answer this large was most likely meant as a percentage
constexpr int64_t kLowestPercent = 50; // the plain C way's answer, 0.5 to 4 as a percent
constexpr int64_t kHighestPercent = 400;
constexpr const char* kSharedRuntime = "libstdc++-6.dll";

const char* NameOf(const ModuleCommand& record) { return record.command ? record.command : "(no command)"; }

// The fields a request's answer goes into (kFieldNone for a command without an answer), and their
// names for the warning.
unsigned AnswerFields(const ModuleCommand& record)
{
    if (record.kind == 1)
        return kFieldNone; // registrations are announcements
    // A command that the table does not hold, or that does not go to the host, also gets
    // kFieldNone, so CheckAnswer then accepts no change in its record.
    const ModuleCommandInfo* info = FindModuleCommand(record.command);
    return info && (info->direction & kToHost) ? info->answers : kFieldNone;
}

std::string FieldNames(unsigned fields)
{
    std::string names;
    // The names come out in the order of the table, separated by ", ".
    for (const ModuleCommandFieldInfo& part : kModuleCommandFields) {
        if (part.field & fields)
            names += (names.empty() ? "" : ", ") + std::string(part.name);
    }
    return names;
}

// Whether `after` holds a window that `before` does not.
bool AnyNew(const std::vector<HWND>& before, const std::vector<HWND>& after)
{
    for (HWND window : after) {
        if (std::find(before.begin(), before.end(), window) == before.end())
            return true;
    }
    return false;
}

// Whether the loaded image `module` imports `dll` (its import directory, names compared without case).
bool ImportsDll(HMODULE module, const char* dll)
{
    // The handle of a loaded module is the address of its first byte, and the addresses in its
    // headers are relative to it, so each one is simply added to `base`.
    const unsigned char* base = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return false;
    // The descriptors carry no count: the array ends with a zeroed entry, known here by its Name
    // of 0.
    for (const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry) {
        if (::lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), dll) == 0)
            return true;
    }
    return false;
}

// Where `address` lies when it is not heap memory: this thread's stack, or the image of a loaded module
// (its static storage); empty otherwise.
// This thread's information block.
const NT_TIB* ThreadInformationBlock()
{
#if defined(__x86_64__)
    // Its self pointer at gs:0x30, which NtCurrentTeb() reads too; the 64-bit header's intrinsic for it
    // trips -Warray-bounds.
    const NT_TIB* tib = nullptr;
    __asm__("movq %%gs:0x30, %0" : "=r"(tib));
    return tib;
#else
    return reinterpret_cast<const NT_TIB*>(::NtCurrentTeb());
#endif
}

std::string StorageOf(const void* address)
{
    const NT_TIB* tib = ThreadInformationBlock();
    // StackBase lies just past the highest byte of the stack, so the range is half open. The stack
    // of another thread is not recognised here.
    if (address >= tib->StackLimit && address < tib->StackBase)
        return "the stack";
    HMODULE module = nullptr;
    // The first flag makes the call accept any address inside an image in place of a name; the
    // second leaves the module's reference count as it was, so no FreeLibrary is owed.
    if (::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             static_cast<LPCWSTR>(address), &module)) {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(module, path, MAX_PATH);
        const char* name = path;
        // Keeps what follows the last separator: C:\app\host.exe gives host.exe. If the path could
        // not be read, the zeroed buffer leaves the name empty.
        for (const char* c = path; *c; ++c) {
            if (*c == '\\' || *c == '/')
                name = c + 1;
        }
        return std::string("the static storage of ") + name;
    }
    return std::string();
}

// Fills the pair that TakeSnapshot passes as context: visible windows first, maximised ones
// second. A window can be in both lists. TRUE keeps the enumeration going.
BOOL CALLBACK CollectWindow(HWND window, LPARAM context)
{
    auto* windows = reinterpret_cast<std::pair<std::vector<HWND>, std::vector<HWND>>*>(context);
    if (::IsWindowVisible(window))
        windows->first.push_back(window);
    if (::IsZoomed(window))
        windows->second.push_back(window);
    return TRUE;
}

} // namespace

// The module calls SendEntry with a record and nothing else, so the checker is found through this
// pointer. That is why only one checker can be attached at a time.
ProtocolChecker* ProtocolChecker::s_attached = nullptr;

ProtocolChecker::ProtocolChecker(LineSink sink) : m_sink(std::move(sink)) {}

ProtocolChecker::~ProtocolChecker()
{
    if (s_attached != this)
        return;
    // The host's function goes back only if the slot still holds the checker's entry; whatever
    // else was put there since stays.
    if (m_sendSlot && *m_sendSlot == &ProtocolChecker::SendEntry)
        *m_sendSlot = m_hostSend;
    s_attached = nullptr;
}

bool ProtocolChecker::Attach(ModuleHost& host)
{
    // The addresses of the members are handed over, not their values, so later changes to the
    // handler or the image table are seen.
    if (!AttachSlots(&host.send, &host.handler, reinterpret_cast<void* const*>(&host.imageTable)))
        return false;
    CheckRuntime();
    return true;
}

bool ProtocolChecker::Attach(LibTitleHost& host)
{
    if (!AttachSlots(&host.send, &host.handler, &host.imageTable))
        return false;
    // Nothing of the C++ runtime crosses in this way: a host of another runtime is what it is for.
    m_attachedPlainC = true;
    // m_attachedPlainC remembers how the host attached, m_plainC says whose rules apply now. An
    // answered SET_OPTIONS works the second out again from the first, so for this host it stays
    // true.
    m_plainC = true;
    return true;
}

// Notes where the host structure keeps its pointers and puts SendEntry in the send slot. The
// handler may still be null at this point, as Send reads it at each call. The structure has to
// outlive the attachment.
bool ProtocolChecker::AttachSlots(ModuleSendFunction* send, ModuleSendFunction* handler, void* const* imageTable)
{
    // A slot that already holds SendEntry is refused: kept as m_hostSend, it would make FromModule
    // call itself without end.
    if ((s_attached && s_attached != this) || !*send || *send == &ProtocolChecker::SendEntry)
        return false;
    s_attached = this;
    m_sendSlot = send;
    m_handlerSlot = handler;
    m_imageTableSlot = imageTable;
    m_hostSend = *send;
    *send = &ProtocolChecker::SendEntry;
    m_thread = ::GetCurrentThreadId();
    return true;
}

void ProtocolChecker::CheckRuntime()
{
    // The checker is linked into the host's binary: that binary's imports tell how the host was linked.
    HMODULE host = nullptr;
    // Any address inside this binary would do to find it. If the lookup fails, the || returns
    // before ImportsDll could read through a null handle.
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCWSTR>(&ProtocolChecker::SendEntry), &host) ||
        ImportsDll(host, kSharedRuntime))
        return;
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(host, path, MAX_PATH);
    const wchar_t* name = path;
    for (const wchar_t* c = path; *c; ++c) {
        if (*c == L'\\' || *c == L'/')
            name = c + 1;
    }
    char text[400];
    std::snprintf(text, sizeof(text),
                  "%ls does not import %s: it was linked with a C++ runtime of its own (-static-libstdc++, "
                  "-static or another compiler), and the module would work on its image table, title and DPI "
                  "float with another runtime and heap; link the host with the shared runtime, or host through "
                  "the plain C way (libTitle/libTitle.h, LIBTITLE_OPTION_PLAIN_C, Attach(LibTitleHost&))",
                  name, kSharedRuntime);
    Warn(Mistake::SeparateRuntime, text);
}

// The spelling is part of the C interface: LibTitleChecker_WarningName hands these strings out and
// LibTitleChecker_Count compares with them. Without a default case, a compiler that warns about
// unhandled enumerators can point to a mistake that has no name yet.
const char* ProtocolChecker::Name(Mistake mistake)
{
    switch (mistake) {
    case Mistake::DpiOutOfRange:
        return "DpiOutOfRange";
    case Mistake::FontUnanswered:
        return "FontUnanswered";
    case Mistake::ActedOnRegistration:
        return "ActedOnRegistration";
    case Mistake::UpdateCheckHandedBack:
        return "UpdateCheckHandedBack";
    case Mistake::RecordChanged:
        return "RecordChanged";
    case Mistake::WrongThread:
        return "WrongThread";
    case Mistake::SeparateRuntime:
        return "SeparateRuntime";
    case Mistake::OptionsAfterCreate:
        return "OptionsAfterCreate";
    case Mistake::FontKeptAcrossScales:
        return "FontKeptAcrossScales";
    case Mistake::NotCarriedOut:
        return "NotCarriedOut";
    case Mistake::WrongWay:
        return "WrongWay";
    case Mistake::DpiNotFromNew:
        return "DpiNotFromNew";
    case Mistake::NoComOnThread:
        return "NoComOnThread";
    case Mistake::OptionUnknown:
        return "OptionUnknown";
    case Mistake::NoWindowMenu:
        return "NoWindowMenu";
    }
    return "?";
}

size_t ProtocolChecker::Count(Mistake mistake) const
{
    return static_cast<size_t>(std::count_if(m_warnings.begin(), m_warnings.end(),
                                             [mistake](const Warning& w) { return w.mistake == mistake; }));
}

// Makes the checks that depend on the moment of sending, traces the record, calls the module's
// handler, then takes over what the answer changes. The module may send requests of its own during
// that call, which run through FromModule, so whatever state those need is set before it.
void ProtocolChecker::Send(ModuleCommand& record, const std::string& note)
{
    CheckThread(kHostCall, record);
    // The depth is above 0 only while FromModule waits for the host's answer to a registration, so
    // this call was made during that answer.
    if (m_registrationDepth > 0)
        Warn(Mistake::ActedOnRegistration,
             std::string("the host sent ") + NameOf(record) + " to the module while answering the registration of " +
                 m_registration + ": registration records are announcements, never requests to act on");
    if (m_updateCheckDepth > 0 && IsCommand(record.command, LIBTITLE_COMMAND_CHECK_FOR_UPDATE))
        Warn(Mistake::UpdateCheckHandedBack,
             "the module's LIBTITLE_COMMAND_CHECK_FOR_UPDATE was handed straight back to it: the menu's update "
             "check is offered again before the host's check ran; send it when the check has finished");
    if (m_titlebarMade && IsCommand(record.command, LIBTITLE_COMMAND_SET_OPTIONS))
        Warn(Mistake::OptionsAfterCreate,
             "LIBTITLE_COMMAND_SET_OPTIONS came after LIBTITLE_COMMAND_CREATE_TITLEBAR: the title bar keeps the "
             "options it was made with; send them between RegisterModule and the create");
    // m_titlebarMade changes only after the handler has returned, so these checks run ahead of the
    // first create and not for a later one.
    const bool create = IsCommand(record.command, LIBTITLE_COMMAND_CREATE_TITLEBAR) && !m_titlebarMade;
    if (create) {
        CheckCreateWay();
        CheckComOnThread();
        CheckWindowMenu(record.hwnd);
    }
    const bool dpiChange = IsCommand(record.command, LIBTITLE_COMMAND_DPI_CHANGED);
    std::string traced = note;
    if (dpiChange) {
        // The place is read during the call only, as the module reads it.
        char place[96] = "place kept";
        if (record.data) {
            const RECT& rect = *static_cast<const RECT*>(record.data);
            std::snprintf(place, sizeof(place), "place %ld,%ld,%ld,%ld", static_cast<long>(rect.left),
                          static_cast<long>(rect.top), static_cast<long>(rect.right), static_cast<long>(rect.bottom));
        }
        traced = traced.empty() ? std::string(place) : traced + ", " + place;
        // Only the outermost change takes the starting state. A nested one raises the depth from 1
        // to 2 and skips this, so m_fontsBeforeChange still holds the fonts from before the outer
        // change, and the fonts answered so far are not lost.
        if (m_dpiChangeDepth++ == 0) {
            m_fontsBeforeChange = m_fonts;
            m_fontsInChange.clear();
            m_scaleChanged = false;
        }
    }
    // Request fills this in and Answer gets it back, which ties the two trace lines together.
    // Being a local, it is not disturbed by records traced during the call.
    int sequence = 0;
    Write(m_format.Request(TraceFormat::Direction::HostToModule, record, traced, &sequence));
    // Read afresh, since the module's handler may have been entered after Attach. With none, the
    // record is still traced both ways, and its answer line says "no handler".
    ModuleSendFunction handler = m_handlerSlot ? *m_handlerSlot : nullptr;
    if (handler)
        handler(&record);
    // A change carried out leaves the module with the fonts answered during it alone.
    if (dpiChange && --m_dpiChangeDepth == 0 && record.value == 1)
        m_fonts = m_fontsInChange;
    // The way is chosen before the create: the option sent and taken by the module.
    if (handler && !m_titlebarMade && IsCommand(record.command, LIBTITLE_COMMAND_SET_OPTIONS)) {
        // An option counts as taken only when it was asked for in `arg` and confirmed in `value`:
        // with arg 6 and value 2, bit 2 is taken and bit 4 is not. A later SET_OPTIONS before the
        // create replaces this result.
        m_plainCTaken = (record.arg & LIBTITLE_OPTION_PLAIN_C) && (record.value & LIBTITLE_OPTION_PLAIN_C);
        m_plainC = m_attachedPlainC || m_plainCTaken;
        m_windowMenuTaken = (record.arg & record.value & LIBTITLE_OPTION_WINDOW_MENU) != 0;
        CheckOptionsKnown(record);
    }
    // Set whatever the module answered: from here on options count as late, and the thread check
    // lets through the commands that the module does not refuse on another thread.
    if (handler && IsCommand(record.command, LIBTITLE_COMMAND_CREATE_TITLEBAR))
        m_titlebarMade = true;
    Write(m_format.Answer(TraceFormat::Direction::ModuleAnswers, sequence, record, handler ? "" : "no handler"));
    const ModuleCommandInfo* info = FindModuleCommand(record.command);
    // Only commands whose whole answer is `value` qualify, hence the equality rather than a mask.
    // Without a handler nobody answered, so a 0 says nothing.
    if (handler && info && (info->direction & kToModule) && info->answers == kFieldValue && record.value == 0)
        Warn(Mistake::NotCarriedOut,
             std::string("the module answered ") + info->name +
                 " with value 0: it did not carry it out (sent before LIBTITLE_COMMAND_CREATE_TITLEBAR?) or does "
                 "not know it (an older libTitle.dll)" +
                 (dpiChange ? "; it still uses the fonts and bitmaps it had: keep them alive" : ""));
}

// The note waits here until the host's function returns; FromModule then takes it for the answer's
// line.
void ProtocolChecker::NoteAnswer(const std::string& note) { m_answerNote = note; }

void ProtocolChecker::CheckComOnThread()
{
    // Asked by trying: the first initialisation of a thread answers S_OK (undone at once); on a thread
    // that has COM it answers S_FALSE, or RPC_E_CHANGED_MODE for another apartment kind.
    const HRESULT probe = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE is a success too and raises the thread's COM count like S_OK, so both need the
    // matching CoUninitialize. RPC_E_CHANGED_MODE raises nothing and must not be balanced.
    if (SUCCEEDED(probe))
        ::CoUninitialize();
    if (probe != S_OK)
        return;
    Warn(Mistake::NoComOnThread,
         "LIBTITLE_COMMAND_CREATE_TITLEBAR came on a thread without COM: the bar and its controls hand their "
         "accessible objects out through COM, and without it a screen reader may get names only; call "
         "OleInitialize on the message-loop thread before the create");
}

void ProtocolChecker::CheckCreateWay()
{
    // Tests the option as taken, not m_plainC, which is true for such a host from Attach on and
    // would hide a create sent without the option.
    if (m_attachedPlainC && !m_plainCTaken)
        Warn(Mistake::WrongWay, "a plain C host's create came without LIBTITLE_OPTION_PLAIN_C: the module reads `data` "
                                "as the C++ way's TitlebarParams; send LIBTITLE_COMMAND_SET_OPTIONS with the option "
                                "first, and check that its answer has the bit");
    // The slot is the address of the host's imageTable member; the table is looked up now, so one
    // set after Attach counts as well.
    if (m_plainC && m_imageTableSlot && *m_imageTableSlot)
        Warn(Mistake::WrongWay, "the plain C way takes no image table (the module asks for each image with "
                                "LIBPLATFORM_COMMAND_GET_IMAGE): pass null in the host structure's imageTable");
}

void ProtocolChecker::CheckOptionsKnown(const ModuleCommand& answered)
{
    // An answer of 0 is NotCarriedOut's; a module that answers names every bit it knows.
    if (answered.value == 0)
        return;
    const struct {
        int64_t bit;
        const char* consequence;
    } options[] = {
        {LIBTITLE_OPTION_IMAGES_BY_RESOLUTION, "LIBTITLE_OPTION_IMAGES_BY_RESOLUTION: the buttons are sized by their "
                                               "bitmaps' pixels, so per-scale images show too large"},
        {LIBTITLE_OPTION_PLAIN_C, "LIBTITLE_OPTION_PLAIN_C: the module cannot be hosted the plain C way"},
        {LIBTITLE_OPTION_WINDOW_MENU, "LIBTITLE_OPTION_WINDOW_MENU: a right-click on the bar reaches your window as "
                                      "WM_CONTEXTMENU; open the window menu there yourself"},
        {LIBTITLE_OPTION_CAPTION_HIT_TEST, "LIBTITLE_OPTION_CAPTION_HIT_TEST: your window's WM_NCHITTEST answers "
                                           "HTCLIENT over the bar, so Windows 11 shows no snap layouts on maximise"},
        {LIBTITLE_OPTION_CLIP_CHILDREN, "LIBTITLE_OPTION_CLIP_CHILDREN: the bar's redraws on a resize repaint its "
                                        "tabs and buttons too, as before (the pixels are the same, only slower)"},
    };
    // One warning for each listed bit that was asked for and not confirmed: three asked and two
    // confirmed give one. A bit outside the list passes without a word.
    for (const auto& option : options)
        if ((answered.arg & option.bit) && !(answered.value & option.bit))
            Warn(Mistake::OptionUnknown, std::string("the module does not know ") + option.consequence);
}

void ProtocolChecker::CheckWindowMenu(HWND parent)
{
    // The style that matters is the top-level window's, while `parent` may be a child inside it,
    // so GA_ROOT climbs to the root. A null parent gives no window and no warning.
    const HWND top = parent ? ::GetAncestor(parent, GA_ROOT) : nullptr;
    if (m_windowMenuTaken && top && !(::GetWindowLongW(top, GWL_STYLE) & WS_SYSMENU))
        Warn(Mistake::NoWindowMenu, "LIBTITLE_OPTION_WINDOW_MENU with a top-level window without WS_SYSMENU: it has "
                                    "no window menu, so the bar's right-click opens nothing and neither does "
                                    "Alt+Space; keep WS_SYSMENU on the window");
}

// What the module calls in place of the host's function. It has to keep that function's signature,
// so it only looks up the attached checker and passes the record on.
void __cdecl ProtocolChecker::SendEntry(ModuleCommand* record)
{
    if (s_attached && record)
        s_attached->FromModule(*record);
}

// Takes one record of the module through the host: it notes the state before, calls the host's own
// function, traces the answer and compares. It can be entered again before it returns, when the
// host's answer calls Send and the module sends from there, so what belongs to one record is kept
// in locals and the shared members are put back afterwards.
void ProtocolChecker::FromModule(ModuleCommand& record)
{
    CheckThread("the module's send", record);
    const bool registration = record.kind == 1;
    const bool updateCheck = !registration && IsCommand(record.command, LIBTITLE_COMMAND_CHECK_FOR_UPDATE);
    // CheckAnswer measures the answer against this copy. It copies pointers, not the text behind
    // them, so the later comparison is one of addresses.
    const ModuleCommand before = record;
    const Snapshot windowsBefore = registration ? TakeSnapshot() : Snapshot();
    if (registration)
        ::GetQueueStatus(QS_POSTMESSAGE); // from here on, the queue's "new" bits say what the answer posted
    int sequence = 0;
    Write(m_format.Request(TraceFormat::Direction::ModuleToHost, record, std::string(), &sequence));

    // Registrations can nest, so the outer name is kept and put back afterwards. The name is the
    // record's own string, not a copy, and is of use only during the call.
    const char* outerRegistration = m_registration;
    if (registration) {
        ++m_registrationDepth;
        m_registration = NameOf(record);
    }
    if (updateCheck)
        ++m_updateCheckDepth;
    // Nested records take their own notes; this record's note is the one set after they returned.
    std::string outerNote = std::move(m_answerNote);
    // A moved-from string has no guaranteed content, so it is emptied explicitly; otherwise a
    // leftover could show up as this record's note.
    m_answerNote.clear();
    m_hostSend(&record);
    const std::string note = std::move(m_answerNote);
    // Gives the outer record its note back: if the host noted "x" for one request and then caused
    // a nested one, "x" is still there when the outer answer is traced.
    m_answerNote = std::move(outerNote);
    if (updateCheck)
        --m_updateCheckDepth;
    if (registration) {
        --m_registrationDepth;
        m_registration = outerRegistration;
    }

    Write(m_format.Answer(TraceFormat::Direction::HostAnswers, sequence, record, note));
    if (registration) {
        // The low word tells which kinds of message were added since the last look at the queue,
        // the call before the answer included. The high word would also report those that were
        // already waiting.
        const bool posted = (LOWORD(::GetQueueStatus(QS_POSTMESSAGE)) & QS_POSTMESSAGE) != 0;
        // A window counts as new when it joined a list: one that existed hidden and was shown
        // counts, one that was visible all along does not. The tests run in order and the first
        // hit names the action, so a registration gets at most one such warning.
        const Snapshot windowsAfter = TakeSnapshot();
        const char* acted = nullptr;
        if (AnyNew(windowsBefore.visible, windowsAfter.visible))
            acted = "showed a window";
        else if (AnyNew(windowsBefore.zoomed, windowsAfter.zoomed))
            acted = "maximised a window";
        else if (posted)
            acted = "posted a message (an action for later)";
        if (acted)
            Warn(Mistake::ActedOnRegistration, std::string("the host ") + acted +
                                                   " while answering the registration of " + NameOf(record) +
                                                   ": registration records are announcements, never requests to act on");
    }
    // Comes after the answer has been traced, so the warnings stand below the line they are about.
    CheckAnswer(before, record);
}

void ProtocolChecker::CheckPercentAnswer(const ModuleCommand& after)
{
    if (after.data)
        Warn(Mistake::WrongWay, "the plain C way's DPI answer is value = the scale in percent; the module neither "
                                "reads nor frees the data pointer the host answered: leave data null");
    if (after.value == 0)
        return; // no answer: 100 % stays
    if (!(after.value >= kLowestPercent && after.value <= kHighestPercent)) {
        char text[320];
        // An answer of 2 is reported with the hint that it looks like a factor; 40 and 500 are
        // reported without it.
        std::snprintf(text, sizeof(text),
                      "the DPI answer %lld %% is outside 50 to 400 %%: the plain C way answers a percent (150 for "
                      "1.5)%s",
                      static_cast<long long>(after.value),
                      after.value > 0 && after.value < 10 ? "; this looks like a factor" : "");
        Warn(Mistake::DpiOutOfRange, text);
    }
}

// Compares the calling thread with the one noted at Attach, or with the creating thread once a
// create has moved it, and warns about records that come elsewhere without being allowed to.
void ProtocolChecker::CheckThread(const char* what, const ModuleCommand& record)
{
    const DWORD thread = ::GetCurrentThreadId();
    if (m_thread == 0 || thread == m_thread)
        return; // not attached: no thread to compare with
    // The module carries a command from another thread over to the bar's thread (or runs it where it is
    // safe to): only one that it refuses there is a mistake, besides the first create and the module's
    // own sends, which belong to the bar's thread.
    const ModuleCommandInfo* info = FindModuleCommand(record.command);
    const bool fromHost = std::strcmp(what, kHostCall) == 0;
    // Passes only commands that the table knows as going to the module, once the title bar is
    // made, and only if their outcome there is not Refused. Before the create, a host command on
    // another thread is reported whatever its entry says.
    if (fromHost && info && (info->direction & kToModule) && m_titlebarMade &&
        OtherThreadOutcomeOf(*info) != OtherThreadOutcome::Refused)
        return;
    char text[384];
    if (!m_titlebarMade && IsCommand(record.command, LIBTITLE_COMMAND_CREATE_TITLEBAR)) {
        std::snprintf(text, sizeof(text),
                      "LIBTITLE_COMMAND_CREATE_TITLEBAR came on thread %lu, not on thread %lu that attached the "
                      "checker: the bar's windows belong to the creating thread and are destroyed when it ends",
                      static_cast<unsigned long>(thread), static_cast<unsigned long>(m_thread));
        // The creating thread becomes the reference. Attached on thread 10 and created on thread
        // 20, the host gets this one warning; after that, records on 20 are in order and those on
        // 10 are the ones examined.
        m_thread = thread;
    } else {
        std::snprintf(text, sizeof(text),
                      "%s of %s came on thread %lu, not on the bar's thread %lu: the module refuses it there, "
                      "and its windows and requests belong to that thread",
                      what, NameOf(record), static_cast<unsigned long>(thread), static_cast<unsigned long>(m_thread));
    }
    Warn(Mistake::WrongThread, text);
}

// Judges an answered record in turn: the form of a DPI answer, the scale it gives, a font, and
// last the fields that had to stay as they were. The scale noted here decides whether a font
// answered later in the same DPI change was kept from the old scale.
void ProtocolChecker::CheckAnswer(const ModuleCommand& before, const ModuleCommand& after)
{
    const bool dpi = before.kind != 1 && IsCommand(before.command, LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT);
    // The plain C way answers the DPI in `value`, the C++ way in `data`.
    const unsigned answerFields = dpi && m_plainC ? kFieldValue : AnswerFields(before);
    // In the plain C way only `value` is an answer field, so a host that sets `data` here gets
    // RecordChanged as well as WrongWay.
    if (dpi && m_plainC) {
        CheckPercentAnswer(after);
    } else if (dpi && !after.data && after.value != 0) {
        char text[320];
        std::snprintf(text, sizeof(text),
                      "the DPI answer came in value (%lld) with no data: that is the plain C way's answer; send "
                      "LIBTITLE_OPTION_PLAIN_C before the create, or answer data = new float(scale)",
                      static_cast<long long>(after.value));
        Warn(Mistake::WrongWay, text);
    } else if (dpi && after.data) {
        const float scale = *static_cast<const float*>(after.data);
        // Written as a negated range so that NaN, for which both comparisons are false, is
        // reported too. 150 gets the hint about a percentage; 5 is reported without it.
        if (!(scale >= kLowestScale && scale <= kHighestScale)) {
            char text[320];
            std::snprintf(text, sizeof(text),
                          "the DPI answer %g is outside 0.5 to 4: the answer is a factor (1.0 = 100 %%), and the "
                          "module multiplies every size by it%s",
                          static_cast<double>(scale),
                          std::isfinite(scale) && scale >= kPercentLike ? "; this looks like a percentage" : "");
            Warn(Mistake::DpiOutOfRange, text);
        }
        // A local float yields "the stack" and a static one the name of its binary. A float from
        // the heap yields an empty string and passes.
        const std::string storage = StorageOf(after.data);
        if (!storage.empty())
            Warn(Mistake::DpiNotFromNew, "the DPI answer points into " + storage +
                                             ": the module deletes the float it is given; answer new float(scale)");
    }
    if (dpi) {
        // The factor (C++ way) or the percentage in `value` (plain C way), whichever was answered.
        float scale = 0.0f;
        // Brings both forms to one unit, so that they compare with m_scale: 125 in `value` becomes
        // 1.25.
        if (after.data)
            scale = *static_cast<const float*>(after.data);
        else if (after.value > 0)
            scale = static_cast<float>(after.value) / 100.0f;
        if (scale > 0.0f && std::isfinite(scale)) {
            // The flag needs an earlier scale to compare with. Within a DPI change from 1.0, an
            // answer of 1.5 sets it and another 1.0 leaves it alone. Fonts answered before the new
            // scale are therefore not held against the host.
            if (m_dpiChangeDepth > 0 && m_scale > 0.0f && scale != m_scale)
                m_scaleChanged = true;
            m_scale = scale;
        }
    }
    const bool font = before.kind != 1 && (IsCommand(before.command, LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT) ||
                                           IsCommand(before.command, LIBPLATFORM_COMMAND_GET_FONT));
    if (font && !after.data)
        Warn(Mistake::FontUnanswered, std::string(NameOf(before)) + " for \"" + (before.key ? before.key : "") +
                                          "\" came back without a font: the module goes on with a null font");
    if (font && after.data) {
        // Three things must come together: a DPI change is running, it brought a different scale,
        // and this very pointer was known when the change began. Answering the same font again at
        // an unchanged scale is fine.
        const bool keptAcrossScales =
            m_dpiChangeDepth > 0 && m_scaleChanged &&
            std::find(m_fontsBeforeChange.begin(), m_fontsBeforeChange.end(), after.data) != m_fontsBeforeChange.end();
        if (keptAcrossScales)
            Warn(Mistake::FontKeptAcrossScales,
                 std::string(NameOf(before)) + " for \"" + (before.key ? before.key : "") +
                     "\" answered, in a DPI change to another scale, a font answered at the old scale: the module "
                     "does not scale fonts, so the text keeps its old size; answer one made for the new scale");
        if (std::find(m_fonts.begin(), m_fonts.end(), after.data) == m_fonts.end())
            m_fonts.push_back(after.data);
        // This list takes the place of m_fonts when the outermost change is answered with 1, so
        // fonts that were not answered again drop out. A pointer may be in it twice, which a
        // search does not mind.
        if (m_dpiChangeDepth > 0)
            m_fontsInChange.push_back(after.data);
    }

    std::string changed;
    // The fields are compared as bytes at the offsets and sizes of the table, so a field takes
    // part by being listed there.
    const unsigned char* a = reinterpret_cast<const unsigned char*>(&before);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&after);
    // Unused bytes count: a host that writes there has a layout of its own.
    for (const ModuleCommandFieldInfo& part : kModuleCommandFields) {
        if (part.field & answerFields)
            continue;
        if (std::memcmp(a + part.offset, b + part.offset, part.size) != 0)
            changed += (changed.empty() ? "" : ", ") + std::string(part.name);
    }
    if (changed.empty())
        return;
    const std::string what = before.kind == 1 ? std::string("the registration record of ") + NameOf(before)
                                              : std::string(NameOf(before));
    // Registration records end up in the other branch, since AnswerFields gives them no field: a
    // host may not change anything in them.
    if (answerFields != kFieldNone)
        Warn(Mistake::RecordChanged, "the host changed " + changed + " of " + what + " outside its answer field (" +
                                         FieldNames(answerFields) + ")");
    else
        Warn(Mistake::RecordChanged, "the host changed " + changed + " of " + what + ", which has no answer");
}

// Sees the top-level windows of the calling thread only; what a host does with windows of another
// thread does not show. The enumeration ends before the call returns, so the address of a local
// can serve as its context.
ProtocolChecker::Snapshot ProtocolChecker::TakeSnapshot()
{
    std::pair<std::vector<HWND>, std::vector<HWND>> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&windows));
    Snapshot snapshot;
    snapshot.visible = std::move(windows.first);
    snapshot.zoomed = std::move(windows.second);
    return snapshot;
}

void ProtocolChecker::Warn(Mistake mistake, const std::string& text)
{
    // Stored before it is written, so a sink that asks for the count on receiving the line finds
    // this warning included.
    m_warnings.push_back({mistake, text});
    Write("# warning: " + text);
}

void ProtocolChecker::Write(const std::string& line)
{
    if (m_sink) {
        m_sink(line);
        return;
    }
    // The line end is added here because a sink gets its lines without one. Flushing each line
    // keeps the trace complete up to the last record if the process dies during a call.
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
