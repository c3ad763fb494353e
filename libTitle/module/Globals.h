#pragma once
// The module's process-wide state. Set by RegisterModule and by the first title bar creation, then
// never reset: the title bar lives until the process ends.
#include "libTitle/module/ModuleHost.h"
#include "winframe/DpiScale.h"

class DhTitlebarDelegate;

extern ModuleHost* g_host;
extern ModuleImageTable* g_imageTable;
extern DhTitlebarDelegate* g_titlebar;
extern float g_dpiScale;
// LIBTITLE_OPTION_ bits the host chose with LIBTITLE_COMMAND_SET_OPTIONS before the create; 0 until then.
extern uint32_t g_options;

// The plain C way: C create parameters, images asked one by one, flat GDI+ handles, the DPI in percent.
inline bool PlainCProfile() { return (g_options & LIBTITLE_OPTION_PLAIN_C) != 0; }

// The scale of the moment, built from g_dpiScale at each use: g_dpiScale stays the one source.
inline WTL::DpiScale CurrentDpiScale() { return WTL::DpiScale(g_dpiScale); }
