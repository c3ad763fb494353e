#pragma once
// A bar made fresh, the way a changed bar claims to look: by a copy of the module loaded under another
// name (a module of its own in this process, ModuleCopy) on the same host, which answers for the scale it
// is at now, created `width` x the scale's bar height and sized once, in a parent of its own.
#include <windows.h>

#include <string>

#include "tests/dpichange/ScaledHost.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModuleCopy.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestWindow.h"

struct FreshBar {
    static testsupport::TestWindow::Options ParentAt(int x, int y)
    {
        testsupport::TestWindow::Options options;
        options.clientWidth = 1240;
        options.clientHeight = 100;
        options.show = true;
        options.x = x;
        options.y = y;
        return options;
    }

    // Its parent at window position (0, y).
    FreshBar(RecordingHost& host, const ScaledHost& scaled, int width, int y,
             const std::wstring& title = L"Gearloft Studio")
        : copy(host), parent(ParentAt(0, y))
    {
        bar = copy.CreateTitlebar(parent, RECT{0, 0, width, scaled.BarHeight()}, title);
        copy.ChangeSize(width);
        testsupport::MessagePump::PumpPending();
    }
    ~FreshBar() { ::DestroyWindow(parent); }

    ModuleCopy copy;
    testsupport::TestWindow parent;
    HWND bar = nullptr;
};
