#pragma once
// The command record that carries every request between the host and libTitle, in both directions, and
// the table of every command. Self-contained: a host includes this header (with ModuleHost.h and TitlebarParams.h) and nothing else.
//
// 104 bytes, little-endian, in the 32-bit layout in 32-bit processes and the 64-bit one in 64-bit processes
// (libTitle/libTitle.h has both). Every sender zeroes all 104 bytes, sets `command` and the fields its command uses, calls the peer synchronously and reads the
// answer back from the same record. Strings are NUL-terminated narrow strings owned by the sender and
// valid for the call only.
#include <stddef.h>
#include <string.h>

// The record, the host structure of the plain C way and every name, in plain C: one definition for both ways.
#include "libTitle/libTitle.h"

// Whether `command` names the command `name`: compared byte for byte over the whole string,
// case-sensitive. A record without a name is no command at all.
inline bool IsCommand(const char* command, const char* name)
{
    return command && name && strcmp(command, name) == 0;
}

// Every command's name and the option bits are libTitle/libTitle.h's, included above; what each command
// carries is in kModuleCommands below, and a test checks that libTitle.h names each command of the table.

// The record's fields, as bits for the command table.
enum ModuleCommandField : unsigned {
    kFieldNone = 0,
    kFieldArg = 1u << 0,
    kFieldKind = 1u << 1,
    kFieldCommand = 1u << 2,
    kFieldKey = 1u << 3,
    kFieldValue = 1u << 4,
    kFieldData = 1u << 5,
    kFieldHwnd = 1u << 6,
    kFieldContext = 1u << 7,
};

// Every byte of the record, in order: the named fields and the unused ranges between them (field 0).
struct ModuleCommandFieldInfo {
    unsigned field;
    const char* name;
    size_t offset;
    size_t size;
};

#define LIBTITLE_RECORD_PART(bit, member, name) {bit, name, offsetof(ModuleCommand, member), sizeof(ModuleCommand::member)}
constexpr ModuleCommandFieldInfo kModuleCommandFields[] = {
    LIBTITLE_RECORD_PART(kFieldArg, arg, "arg"),
    LIBTITLE_RECORD_PART(kFieldNone, reserved08, "bytes 0x08..0x0B"),
    LIBTITLE_RECORD_PART(kFieldKind, kind, "kind"),
    LIBTITLE_RECORD_PART(kFieldCommand, command, "command"),
    LIBTITLE_RECORD_PART(kFieldKey, key, "key"),
#if !defined(_WIN64)
    LIBTITLE_RECORD_PART(kFieldNone, reserved18, "bytes 0x18..0x1F"),
#endif
    LIBTITLE_RECORD_PART(kFieldValue, value, "value"),
    LIBTITLE_RECORD_PART(kFieldData, data, "data"),
#if defined(_WIN64)
    LIBTITLE_RECORD_PART(kFieldNone, reserved30, "bytes 0x30..0x47"),
#else
    LIBTITLE_RECORD_PART(kFieldNone, reserved2C, "bytes 0x2C..0x47"),
#endif
    LIBTITLE_RECORD_PART(kFieldHwnd, hwnd, "hwnd"),
    LIBTITLE_RECORD_PART(kFieldContext, context, "context"),
#if defined(_WIN64)
    LIBTITLE_RECORD_PART(kFieldNone, reserved58, "bytes 0x58..0x67"),
#else
    LIBTITLE_RECORD_PART(kFieldNone, reserved50, "bytes 0x50..0x67"),
#endif
};
#undef LIBTITLE_RECORD_PART

constexpr bool ModuleCommandFieldsCoverTheRecord()
{
    size_t next = 0;
    for (const ModuleCommandFieldInfo& part : kModuleCommandFields) {
        if (part.offset != next)
            return false;
        next += part.size;
    }
    return next == sizeof(ModuleCommand);
}
static_assert(ModuleCommandFieldsCoverTheRecord(), "the field list covers every byte of the record once");

// Who sends a command: bits, so that a command may go both ways.
enum ModuleCommandDirection : unsigned {
    kToModule = 1u << 0, // the host calls the module's handler with it
    kToHost = 1u << 1,   // the module sends it through ModuleHost::send
    kBothWays = kToModule | kToHost,
};

// How the module carries out a command that the host sends from a thread other than the bar's (the
// thread that created the title bar, whose windows and message loop the bar lives in).
enum ModuleCommandOtherThread : unsigned {
    // By the answer: a command without one is queued for the bar's thread, which carries it out when it
    // next pumps messages, and the call returns at once; a command with an answer is refused: nothing
    // is done and `value` = LIBTITLE_VALUE_OTHER_THREAD.
    kOtherThreadByAnswer = 0,
    // Carried out on the calling thread: it touches no window and takes the module's lock for its state.
    kOtherThreadRunsThere = 1,
    // Queued for the bar's thread like a command without an answer; the answer, which does not depend
    // on carrying the command out, is given at once.
    kOtherThreadQueued = 2,
};

// The answer of a command with an answer that was refused because it came from a thread other than the
// bar's (kOtherThreadByAnswer).
#define LIBTITLE_VALUE_OTHER_THREAD (-1)

// One command of the link. A new command is one more row: registration, dispatch, the protocol
// checker, the command fuzzer and the documentation check read this table.
struct ModuleCommandInfo {
    const char* name;
    unsigned direction; // ModuleCommandDirection bits
    bool registered;    // announced by RegisterModule (kind 1), in the order of the table
    unsigned sets;      // fields the sender sets besides `command`: what the receiver reads
    unsigned answers;   // fields the receiver writes back, the sender reads; kFieldNone: no answer
    // `data` (and `key`) point to the sender's memory, valid during the call only: whoever keeps the
    // request beyond the call (to run it on another thread, say) copies what they point to first.
    bool callOnlyData;
    unsigned otherThread; // ModuleCommandOtherThread: from a thread other than the bar's
};

constexpr ModuleCommandInfo kModuleCommands[] = {
    // name                                  direction  registered  sets                      answers     call-only  other thread
    // The first create makes the bar on the calling thread, which becomes the bar's thread.
    {LIBTITLE_COMMAND_CREATE_TITLEBAR,       kToModule, true,  kFieldHwnd | kFieldData, kFieldHwnd,  true,  kOtherThreadRunsThere},
    {LIBTITLE_COMMAND_CHANGE_SIZE,           kToModule, true,  kFieldData,              kFieldNone,  true, kOtherThreadByAnswer},
    {LIBTITLE_COMMAND_OPEN_ABOUT,            kToHost,   true,  kFieldNone,              kFieldNone,  false, kOtherThreadByAnswer},
    {LIBTITLE_COMMAND_CHECK_FOR_UPDATE,      kBothWays, true,  kFieldNone,              kFieldNone,  false, kOtherThreadByAnswer},
    {LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE,    kToModule, true,  kFieldNone,              kFieldNone,  false, kOtherThreadByAnswer},
    {LIBTITLE_COMMAND_CHANGE_TYPE,           kToHost,   true,  kFieldValue,             kFieldNone,  false, kOtherThreadByAnswer},
    {LIBTITLE_COMMAND_PRESS_MAX_OR_RESET,    kToHost,   true,  kFieldNone,              kFieldNone,  false, kOtherThreadByAnswer},
    {LIBTITLE_COMMAND_OPEN_FEEDBACK,         kToHost,   true,  kFieldNone,              kFieldNone,  false, kOtherThreadByAnswer},
    {LIBTITLE_COMMAND_MODULE_LOADED,         kToHost,   true,  kFieldArg,               kFieldValue, false, kOtherThreadByAnswer},
    // Sent after RegisterModule and before the create: arg = option bits; answers every bit it knows.
    {LIBTITLE_COMMAND_SET_OPTIONS,           kToModule, false, kFieldArg,               kFieldValue, false, kOtherThreadRunsThere},
    // data = const wchar_t*, the new title, NUL-terminated, copied during the call (null: empty); answers 1.
    {LIBTITLE_COMMAND_SET_TITLE,             kToModule, false, kFieldData,              kFieldValue, true,  kOtherThreadQueued},
    // arg = 1: the top-level window is active, 0: it is not (WM_ACTIVATE, WM_NCACTIVATE); answers 1.
    {LIBTITLE_COMMAND_SET_ACTIVE,            kToModule, false, kFieldArg,               kFieldValue, false, kOtherThreadQueued},
    // The keyboard focus into the bar (on the selected tab), or back to whoever had it when it is in the
    // bar already; answers 1 when it moved. Hosts bind it to F6. The answer needs the move made, and the
    // focus is the bar's thread's: refused from another thread.
    {LIBTITLE_COMMAND_FOCUS,                 kToModule, false, kFieldNone,              kFieldValue, false, kOtherThreadByAnswer},
    // data = const RECT*, the bar's new place in the parent's client coordinates (null: where it is); the
    // module asks the scale and the fonts again, takes the images afresh and lays the bar out anew. Answers
    // 1 when carried out: from then on it holds none of the fonts and bitmaps it had. That answer lets the
    // host free them, so it is given only once the change is made: refused from another thread.
    {LIBTITLE_COMMAND_DPI_CHANGED,           kToModule, false, kFieldData,              kFieldValue, true,  kOtherThreadByAnswer},
    // Answers the loaded module's LIBTITLE_VERSION (0xMMmmpp) at any time, on any thread: a constant.
    {LIBTITLE_COMMAND_GET_VERSION,           kToModule, false, kFieldNone,              kFieldValue, false, kOtherThreadRunsThere},
    // Answers the narrowest bar width at which every tab and the caption buttons still show whole (a host's
    // minimum track size, beside the window's frame); narrower, the tabs give way and then the buttons
    // move to the bar's start. 0 before the bar exists. The layout is the bar's thread's: refused from another.
    {LIBTITLE_COMMAND_GET_MIN_WIDTH,         kToModule, false, kFieldNone,              kFieldValue, false, kOtherThreadByAnswer},
    // arg = the outcome of the host's update check (LIBTITLE_UPDATE_...), which the settings button tells
    // assistive technology; answers 1 for an outcome it knows, once the bar exists.
    {LIBTITLE_COMMAND_UPDATE_CHECKED,        kToModule, false, kFieldArg,               kFieldValue, false, kOtherThreadQueued},
    {LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, kToHost, false, kFieldNone,             kFieldData,  false, kOtherThreadByAnswer},
    {LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT,   kToHost,   false, kFieldKey,               kFieldData,  false, kOtherThreadByAnswer},
    {LIBPLATFORM_COMMAND_GET_FONT,           kToHost,   false, kFieldKey,               kFieldData,  false, kOtherThreadByAnswer},
    {LIBPLATFORM_COMMAND_FIND_URL,           kToHost,   false, kFieldKey,               kFieldData,  false, kOtherThreadByAnswer},
    // The plain C way only (LIBTITLE_OPTION_PLAIN_C): key = an image key; answer data = the host's GpBitmap*.
    {LIBPLATFORM_COMMAND_GET_IMAGE,          kToHost,   false, kFieldKey,               kFieldData,  false, kOtherThreadByAnswer},
    {LIBPLATFORM_COMMAND_OPEN_SETTING,       kToHost,   false, kFieldNone,              kFieldNone,  false, kOtherThreadByAnswer},
};

// What becomes of a command to the module that comes from a thread other than the bar's, by its row.
enum class OtherThreadOutcome { Queued, RunsThere, Refused };
constexpr OtherThreadOutcome OtherThreadOutcomeOf(const ModuleCommandInfo& info)
{
    if (info.otherThread == kOtherThreadRunsThere)
        return OtherThreadOutcome::RunsThere;
    if (info.otherThread == kOtherThreadQueued || info.answers == kFieldNone)
        return OtherThreadOutcome::Queued;
    return OtherThreadOutcome::Refused;
}

// The table's row for `command`, or null for a name that is no command of the link.
inline const ModuleCommandInfo* FindModuleCommand(const char* command)
{
    for (const ModuleCommandInfo& info : kModuleCommands) {
        if (IsCommand(command, info.name))
            return &info;
    }
    return nullptr;
}
