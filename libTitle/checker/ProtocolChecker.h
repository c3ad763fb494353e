#pragma once
// A development aid for hosts: sits between the host's send entry and the module, passes every record
// through unchanged, writes each one in the reference host's trace form (TraceFormat.h) and warns, on
// a line "# warning: ...", about the host mistakes that show in the records:
//
//   DpiOutOfRange          the DPI answer is outside 0.5 to 4 (the unit is a factor: 1.0 = 100 %)
//   FontUnanswered         a font request came back without a font
//   DpiNotFromNew          the DPI answer points into the stack or a module's static storage, not to a
//                          float made with new: the module deletes it
//   ActedOnRegistration    while answering a registration record (kind 1) the host called the module,
//                          showed or maximised a window, or posted a message to this thread (an action for
//                          later): registrations are announcements only
//   UpdateCheckHandedBack  the module's LIBTITLE_COMMAND_CHECK_FOR_UPDATE went straight back to it
//   RecordChanged          the host wrote into a record of a command without an answer, or outside the
//                          answer field of a request
//   WrongThread            a call on a thread other than the one that made the title bar (before that:
//                          the one that attached the checker)
//   OptionsAfterCreate     LIBTITLE_COMMAND_SET_OPTIONS came after the create: the bar was made with the
//                          options it had, and the new bits change nothing
//   NotCarriedOut          a command that answers in `value` came back with 0: the module did not carry it
//                          out (it came before the create) or does not know it (an older module); for
//                          LIBTITLE_COMMAND_DPI_CHANGED: the module still uses the fonts and bitmaps it had
//   FontKeptAcrossScales   in a LIBTITLE_COMMAND_DPI_CHANGED that changed the scale, the host answered a font
//                          it had answered at the old scale: the font keeps its old size
//   SeparateRuntime        the host's binary (the one the checker is linked into) does not use the shared
//                          C++ runtime libstdc++-6.dll: the module would work on its std::map, std::wstring
//                          and DPI float with a runtime and heap of its own (checked by Attach, in the
//                          C++ way only)
//   NoComOnThread          the create came on a thread where COM is not initialised: the bar's accessible
//                          objects are handed out through COM, so a screen reader may find names only
//                          (OleInitialize on the message-loop thread before the create)
//   OptionUnknown          LIBTITLE_COMMAND_SET_OPTIONS asked for a bit that the module's answer lacks (an older
//                          module): what the host then has to do itself, per bit
//   NoWindowMenu           the bar was made with LIBTITLE_OPTION_WINDOW_MENU in a top-level window without
//                          WS_SYSMENU: its right-click opens nothing, and neither does Alt+Space
//   WrongWay               an answer or structure of the other way: in the plain C way (LIBTITLE_OPTION_PLAIN_C)
//                          a DPI answer in `data`, an image table, or a host attached as a plain C host
//                          that creates without the option; in the C++ way a DPI answer in `value`
//
// Both ways: a C++ way host attaches its ModuleHost; once it sends LIBTITLE_OPTION_PLAIN_C (and the module
// takes it) the checker expects the plain C way's answers. A plain C host attaches its LibTitleHost.
//
// Use, one checker per process (the send entry is a plain function):
//
//   ModuleHost host = {&MySend, nullptr, context, &images};
//   ProtocolChecker checker;          // lines to standard output; or give a sink
//   checker.Attach(host);             // host.send now goes through the checker to MySend
//   registerModule(&host);
//   ...
//   checker.Send(record);             // instead of host.handler(&record)
//
// What it cannot see: an action scheduled on a registration by other means (a timer, a message posted to
// another thread, a flag read later), a DPI float from another allocator than the shared runtime's new,
// answers whose values are wrong but plausible, and anything the host does outside the records.
// To see posted messages it reads the thread's queue status (GetQueueStatus) around each registration,
// which clears the queue's "new since last look" bits there.
//
// Remove it for production: it reads every record twice and keeps its warnings in memory. Like the
// module, it expects one thread: a call from another is reported, not made safe.
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "libTitle/checker/TraceFormat.h"
#include "libTitle/module/ModuleHost.h"

class ProtocolChecker {
public:
    enum class Mistake { DpiOutOfRange, FontUnanswered, ActedOnRegistration, UpdateCheckHandedBack, RecordChanged,
                         WrongThread, SeparateRuntime, OptionsAfterCreate, NotCarriedOut, WrongWay, DpiNotFromNew,
                         FontKeptAcrossScales, OptionUnknown, NoWindowMenu, NoComOnThread };
    struct Warning {
        Mistake mistake;
        std::string text;
    };
    using LineSink = std::function<void(const std::string& line)>;

    // Lines go to `sink`, or to standard output when it is empty.
    explicit ProtocolChecker(LineSink sink = LineSink());
    // Gives the host its own send entry back if the checker is still attached.
    ~ProtocolChecker();
    ProtocolChecker(const ProtocolChecker&) = delete;
    ProtocolChecker& operator=(const ProtocolChecker&) = delete;

    // Before RegisterModule: keeps host.send and puts the checker's entry in its place. The calling
    // thread is taken as the host's message-loop thread; the host's binary is checked for the shared
    // runtime. False (and nothing changed) when another checker is attached in this process or host.send
    // is null.
    bool Attach(ModuleHost& host);
    // The same for a host of the plain C way, which is not checked for the shared C++ runtime.
    bool Attach(LibTitleHost& host);
    // Whether the records are checked as the plain C way's.
    bool PlainC() const { return m_plainC; }
    // Hands a record to the module's handler (read afresh from the host structure), both ways traced
    // and checked. `note` goes on the first line. Nothing is called while the module has no handler.
    void Send(ModuleCommand& record, const std::string& note = std::string());
    // Called by the host's send entry while it answers: a note for the answer's trace line.
    void NoteAnswer(const std::string& note);

    const std::vector<Warning>& Warnings() const { return m_warnings; }
    size_t Count(Mistake mistake) const;
    static const char* Name(Mistake mistake);

private:
    struct Snapshot {
        std::vector<HWND> visible;
        std::vector<HWND> zoomed;
    };

    static void __cdecl SendEntry(ModuleCommand* record);
    void FromModule(ModuleCommand& record);
    void CheckThread(const char* what, const ModuleCommand& record);
    void CheckRuntime();
    void CheckAnswer(const ModuleCommand& before, const ModuleCommand& after);
    void CheckPercentAnswer(const ModuleCommand& after);
    void CheckCreateWay();
    void CheckComOnThread();
    void CheckOptionsKnown(const ModuleCommand& answered);
    void CheckWindowMenu(HWND parent);
    void Warn(Mistake mistake, const std::string& text);
    void Write(const std::string& line);
    static Snapshot TakeSnapshot();

    static ProtocolChecker* s_attached;

    LineSink m_sink;
    bool AttachSlots(ModuleSendFunction* send, ModuleSendFunction* handler, void* const* imageTable);

    // The host structure's words, of either way's structure (the same four words).
    ModuleSendFunction* m_sendSlot = nullptr;
    ModuleSendFunction* m_handlerSlot = nullptr;
    void* const* m_imageTableSlot = nullptr;
    bool m_attachedPlainC = false; // attached as a plain C host
    bool m_plainCTaken = false;    // the host sent LIBTITLE_OPTION_PLAIN_C and the module took it
    bool m_plainC = false;         // the records are the plain C way's
    bool m_windowMenuTaken = false; // the host sent LIBTITLE_OPTION_WINDOW_MENU and the module took it
    ModuleSendFunction m_hostSend = nullptr;
    DWORD m_thread = 0;
    bool m_titlebarMade = false;
    // The last scale the host answered, the fonts answered at it, and while a DPI change runs the fonts
    // of before, with whether the change's answer moved the scale.
    float m_scale = 0.0f;
    std::vector<void*> m_fonts;
    int m_dpiChangeDepth = 0;
    std::vector<void*> m_fontsBeforeChange;
    std::vector<void*> m_fontsInChange;
    bool m_scaleChanged = false;
    int m_registrationDepth = 0;      // registration records being answered
    const char* m_registration = nullptr;
    int m_updateCheckDepth = 0;       // module update checks being answered
    std::string m_answerNote;
    TraceFormat m_format;
    std::vector<Warning> m_warnings;
};
