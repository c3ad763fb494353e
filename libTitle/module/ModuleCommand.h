#pragma once
// The command record that carries every request between the host and libTitle, in both directions.
// Self-contained: a host includes this header (with ModuleHost.h and TitlebarParams.h) and nothing else.
//
// Fixed layout for 32-bit Windows (little-endian, 32-bit pointers), 104 bytes. Every sender zeroes all
// 104 bytes, sets `command` and the fields its command uses, calls the peer synchronously and reads the
// answer back from the same record. Strings are NUL-terminated narrow strings owned by the sender and
// valid for the call only.
#include <stddef.h>
#include <stdint.h>
#include <string.h>
#include <windows.h>

struct ModuleCommand {
    int64_t arg;         // 0x00 integer argument (LIBTITLE_COMMAND_MODULE_LOADED: the category, 1)
    uint8_t reserved08[4];
    uint32_t kind;       // 0x0C 1 in registration records, 0 otherwise
    const char* command; // 0x10 command name, compared byte for byte, case-sensitive
    const char* key;     // 0x14 string argument: a font key or a URL key
    uint8_t reserved18[8];
    int64_t value;       // 0x20 integer argument or answer
    void* data;          // 0x28 pointer argument or answer
    uint8_t reserved2C[28];
    HWND hwnd;           // 0x48 window argument and answer of LIBTITLE_COMMAND_CREATE_TITLEBAR
    uint32_t context;    // 0x4C the host's ModuleHost::context, in registration records
    uint8_t reserved50[24];
};

static_assert(sizeof(void*) == 4, "the command record is defined for 32-bit Windows");
static_assert(sizeof(ModuleCommand) == 0x68, "ModuleCommand is 104 bytes");
static_assert(offsetof(ModuleCommand, arg) == 0x00, "arg");
static_assert(offsetof(ModuleCommand, kind) == 0x0C, "kind");
static_assert(offsetof(ModuleCommand, command) == 0x10, "command");
static_assert(offsetof(ModuleCommand, key) == 0x14, "key");
static_assert(offsetof(ModuleCommand, value) == 0x20, "value");
static_assert(offsetof(ModuleCommand, data) == 0x28, "data");
static_assert(offsetof(ModuleCommand, hwnd) == 0x48, "hwnd");
static_assert(offsetof(ModuleCommand, context) == 0x4C, "context");

// Whether `command` names the command `name`: compared byte for byte over the whole string,
// case-sensitive. A record without a name is no command at all.
inline bool IsCommand(const char* command, const char* name)
{
    return command && name && strcmp(command, name) == 0;
}

// Commands of this module. "in": the host sends it to the module's handler; "out": the module sends it.
#define LIBTITLE_COMMAND_CREATE_TITLEBAR "LIBTITLE_COMMAND_CREATE_TITLEBAR"       // in: hwnd = parent, data = TitlebarParams*; answer hwnd
#define LIBTITLE_COMMAND_CHANGE_SIZE "LIBTITLE_COMMAND_CHANGE_SIZE"               // in: data = int32_t* new width
#define LIBTITLE_COMMAND_CHECK_FOR_UPDATE "LIBTITLE_COMMAND_CHECK_FOR_UPDATE"     // in: re-enable the check; out: user asked
#define LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE "LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE" // in: select "My Device"
#define LIBTITLE_COMMAND_CHANGE_TYPE "LIBTITLE_COMMAND_CHANGE_TYPE"               // out: value = category 0, 1 or 2
#define LIBTITLE_COMMAND_PRESS_MAX_OR_RESET "LIBTITLE_COMMAND_PRESS_MAX_OR_RESET" // out: maximise/restore asked
#define LIBTITLE_COMMAND_OPEN_ABOUT "LIBTITLE_COMMAND_OPEN_ABOUT"                 // out
#define LIBTITLE_COMMAND_OPEN_FEEDBACK "LIBTITLE_COMMAND_OPEN_FEEDBACK"           // out
#define LIBTITLE_COMMAND_MODULE_LOADED "LIBTITLE_COMMAND_MODULE_LOADED"           // out: arg = 1; answer value != 0: loaded
#define LIBTITLE_COMMAND_FOCUS "LIBTITLE_COMMAND_FOCUS"                           // in: keyboard focus into the bar, or back out; answer value = 1

// Platform requests the module sends to the host.
#define LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT "LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT" // answer data = new float (module deletes)
#define LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT "LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT"           // key; answer data = Gdiplus::Font* (host's)
#define LIBPLATFORM_COMMAND_GET_FONT "LIBPLATFORM_COMMAND_GET_FONT"                           // key; answer data = HFONT (host's)
#define LIBPLATFORM_COMMAND_FIND_URL "LIBPLATFORM_COMMAND_FIND_URL"                           // key; answer data = const char* (host's)
#define LIBPLATFORM_COMMAND_OPEN_SETTING "LIBPLATFORM_COMMAND_OPEN_SETTING"                   // out
