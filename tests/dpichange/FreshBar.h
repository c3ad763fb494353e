#pragma once
// A bar made fresh, the way a changed bar claims to look: by a copy of the module loaded under another
// name (a module of its own in this process), with a host of its own in another slot that answers for
// `scale`, created at `width` x the scale's bar height and sized once, in a parent of its own.
#include <windows.h>

#include <string>

#include "tests/dpichange/ScaledHost.h"
#include "tests/support/LoadedModule.h"
#include "tests/support/MessagePump.h"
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

    // The n-th copy of the module (1 to LoadedModule::kCopies), its parent at window position (0, y).
    FreshBar(int copy, float scale, int width, int y, const std::wstring& title = L"Gearloft Studio")
        : module(LoadedModule::CopyName(copy).c_str()), host(0x5EED0000u + copy, copy), scaled(host),
          parent(ParentAt(0, y))
    {
        scaled.SetScale(scale);
        host.Register(module);
        bar = host.CreateTitlebar(parent, RECT{0, 0, width, scaled.BarHeight()}, title);
        host.ChangeSize(width);
        testsupport::MessagePump::PumpPending();
    }
    ~FreshBar() { ::DestroyWindow(parent); }

    LoadedModule module;
    RecordingHost host;
    ScaledHost scaled;
    testsupport::TestWindow parent;
    HWND bar = nullptr;
};
