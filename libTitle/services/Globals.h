#pragma once
// The module's process-wide state. Set by RegisterModule and by the first title bar creation, then
// never reset: the title bar lives until the process ends.
#include <stdint.h>

#include "libTitle/module/ModuleCommand.h"
#include "libTitle/module/ModuleHost.h"
#include "winframe/DpiScale.h"

extern ModuleHost* g_host;
extern ModuleImageTable* g_imageTable;
extern float g_dpiScale;
// The host's LIBTITLE_COMMAND_SET_OPTIONS bits that this module knows; fixed once the title bar is made.
extern uint32_t g_options;

// Every option bit this module knows, the answer to LIBTITLE_COMMAND_SET_OPTIONS.
constexpr uint32_t kKnownOptions =
    LIBTITLE_OPTION_IMAGES_BY_RESOLUTION | LIBTITLE_OPTION_PLAIN_C | LIBTITLE_OPTION_WINDOW_MENU |
    LIBTITLE_OPTION_CAPTION_HIT_TEST | LIBTITLE_OPTION_CLIP_CHILDREN;

inline bool HasOption(uint32_t option) { return (g_options & option) != 0; }

// The plain C way: C create parameters, images asked one by one, flat GDI+ handles, the DPI in percent.
inline bool PlainCProfile() { return HasOption(LIBTITLE_OPTION_PLAIN_C); }

// The scale of the moment, built from g_dpiScale at each use: g_dpiScale stays the one source, and the
// bar (DhTitlebarDelegate::AdoptScale) its one writer.
inline WTL::DpiScale CurrentDpiScale() { return WTL::DpiScale(g_dpiScale); }
