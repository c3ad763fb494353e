#pragma once
#include <windows.h>

// The application's top-level window for `start`: from a child window step to its parent, from any
// other window to its owner, until a step yields no window; the last window reached.
HWND FindTopLevelWindow(HWND start);
