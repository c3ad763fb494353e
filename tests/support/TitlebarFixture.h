#pragma once
// Fixture for tests through libTitle's real boundary: the DLL loaded by name, a RecordingHost
// registered with it, and a top-level parent window for the title bar. Members are declared so that the
// parent (and with it the module's windows) dies before the host whose fonts they use.
//
//   TEST_F(TitlebarFixture, Something) {
//       HWND bar = CreateBar();                          // 1000 x 40 at (0, 0), title "Gearloft Studio"
//       host.ChangeSize(1000);
//       HWND tab = ChildWithId(bar, 5001);
//   }
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ChildWindows.h"
#include "tests/support/LoadedModule.h"
#include "tests/support/MessagePump.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestWindow.h"

class TitlebarFixture : public ::testing::Test {
protected:
    static constexpr int kBarWidth = 1000;
    static constexpr int kBarHeight = 40;

    void SetUp() override
    {
        ASSERT_TRUE(module.IsLoaded()) << "libTitle.dll or its RegisterModule export is missing";
        host.Register(module);
        ASSERT_NE(host.Handler(), nullptr);
        host.ClearReceived();
    }

    // Shows the parent (for pixel and input tests) and creates the bar in it.
    HWND CreateBar(int width = kBarWidth, int height = kBarHeight, const std::wstring& title = L"Gearloft Studio")
    {
        HWND bar = host.CreateTitlebar(parent, RECT{0, 0, width, height}, title);
        testsupport::MessagePump::PumpPending();
        return bar;
    }

    void ShowParent() { parent.Show(); }

    // The caption button strip: the bar's child without a control ID.
    static HWND Strip(HWND bar) { return bar ? ChildWithId(bar, 0) : nullptr; }

    // The bar most tests start from: made in the shown parent, sized to the fixture's width when
    // `sized`, and its strip found. Without either the set-up ends (ASSERT_NO_FATAL_FAILURE).
    void MakeShownBar(HWND& bar, HWND& strip, bool sized = true)
    {
        ShowParent();
        bar = CreateBar();
        ASSERT_TRUE(bar);
        if (sized)
            host.ChangeSize(kBarWidth);
        strip = Strip(bar);
        ASSERT_TRUE(strip);
    }

    // The direct child of `window` with control ID `id`, or null.
    static HWND ChildWithId(HWND window, int id) { return testsupport::ChildWithId(window, id); }

    static std::vector<HWND> Children(HWND window) { return testsupport::Children(window); }

    // A window's rectangle in its parent's client coordinates.
    static RECT RectInParent(HWND window)
    {
        RECT rect = {};
        ::GetWindowRect(window, &rect);
        ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    static SIZE ClientSize(HWND window)
    {
        RECT rect = {};
        ::GetClientRect(window, &rect);
        return SIZE{rect.right - rect.left, rect.bottom - rect.top};
    }

    LoadedModule module;
    RecordingHost host;
    testsupport::TestWindow parent{testsupport::TestWindow::Options{1200, 200}};
};
