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

// The scale of the moment, built from g_dpiScale at each use: g_dpiScale stays the one source.
inline WTL::DpiScale CurrentDpiScale() { return WTL::DpiScale(g_dpiScale); }
