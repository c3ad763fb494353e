// A host that frees the fonts and bitmaps it answered before as soon as LIBTITLE_COMMAND_DPI_CHANGED has
// returned, and then drives the bar: paints, hover, presses, tooltips, the menu (and a DPI change while
// it is open), resizes and tab clicks. Two checks work together. Wine's heap checking (WINEDEBUG
// warn+heap, set by the build) fills every freed block with 0xFEEEFEEE and validates the heaps, which the
// test asks for at the end: a write into anything freed fails it. And the host keeps the memory of its
// freed GDI+ font and bitmap objects out of reuse, filled with the same pattern (ScaledHost's
// quarantine): a module that still used one would read the pattern as its GDI+ handle and fault at once,
// instead of finding another object that took over the block.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "libTitle/libTitle.h"
#include "tests/dpichange/ScaledHost.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/CentreClick.h"
#include "tests/support/ChildWindows.h"
#include "tests/support/HeapProbe.h"
#include "tests/support/LoadedModule.h"
#include "tests/support/MessagePump.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestWindow.h"
#include "tests/support/TooltipProbe.h"
#include "winframe/DpiScale.h"

namespace {

using testsupport::ChildWithId;
using testsupport::MessagePump;

constexpr int kDesignWidth = 560;
constexpr uint32_t kFreedPattern = 0xFEEEFEEEu;
constexpr WORD kIdGearloft = LIBTITLE_ID_TAB_GEARLOFT;
constexpr WORD kIdMyDevice = LIBTITLE_ID_TAB_MY_DEVICE;
constexpr WORD kIdSetting = LIBTITLE_ID_BUTTON_SETTING;
constexpr WORD kStripButtons[] = {5054, 5055, 5052, 5050, 5058, 5051};

// Whether the heap checking is on in this process: a block freed through the C runtime is filled.
bool FreedBlocksArePoisoned()
{
    void* block = std::malloc(64);
    std::memset(block, 0x11, 64);
    // Only the address is kept: the freed block is read through the process's memory, not through C++.
    const uintptr_t address = reinterpret_cast<uintptr_t>(block) + 16;
    std::free(block);
    return testsupport::PeekBits(reinterpret_cast<const void*>(address)) == kFreedPattern;
}

// Faults inside a window procedure (a paint, say) do not end the process here: the window system
// catches them. So every error exception of the process is counted as it is raised, before any handler.
LONG s_faults = 0;

LONG CALLBACK CountFault(EXCEPTION_POINTERS* exception)
{
    if (exception && exception->ExceptionRecord && (exception->ExceptionRecord->ExceptionCode & 0xC0000000u) == 0xC0000000u)
        ::InterlockedIncrement(&s_faults);
    return EXCEPTION_CONTINUE_SEARCH;
}

class FaultCounter {
public:
    FaultCounter() : m_handler(::AddVectoredExceptionHandler(1, &CountFault)) { s_faults = 0; }
    ~FaultCounter()
    {
        if (m_handler)
            ::RemoveVectoredExceptionHandler(m_handler);
    }
    FaultCounter(const FaultCounter&) = delete;
    FaultCounter& operator=(const FaultCounter&) = delete;
    bool Installed() const { return m_handler != nullptr; }
    LONG Faults() const { return s_faults; }

private:
    void* m_handler;
};

bool AllHeapsValid()
{
    HANDLE heaps[64];
    const DWORD count = ::GetProcessHeaps(64, heaps);
    for (DWORD i = 0; i < count && i < 64; ++i)
        if (!::HeapValidate(heaps[i], 0, nullptr))
            return false;
    return true;
}

void PaintAll(HWND bar)
{
    ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    MessagePump::PumpPending();
}

class DpiHostFreesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        ASSERT_TRUE(FreedBlocksArePoisoned()) << "the heap checking is not on (WINEDEBUG=warn+heap)";
        ASSERT_TRUE(faults.Installed());
        ASSERT_TRUE(module.IsLoaded());
        scaled.SetScale(1.0f);
        host.Register(module);
        bar = host.CreateTitlebar(parent, RECT{0, 0, kDesignWidth, 40}, L"Gearloft Studio");
        ASSERT_NE(bar, nullptr);
        host.ChangeSize(kDesignWidth);
        strip = ChildWithId(bar, 0);
        PaintAll(bar);
    }
    void TearDown() override
    {
        ::DestroyWindow(parent);
        EXPECT_EQ(faults.Faults(), 0) << "faults while the bar worked on with what the host had freed";
        EXPECT_TRUE(AllHeapsValid());
    }

    static testsupport::TestWindow::Options Shown()
    {
        testsupport::TestWindow::Options options;
        options.clientWidth = 1240;
        options.clientHeight = 100;
        options.show = true;
        return options;
    }

    // The change, and the host frees what it answered before at once.
    void ChangeAndFree(float scale)
    {
        scaled.SetScale(scale);
        const int width = WTL::DpiScale(scale).Scaled(static_cast<float>(kDesignWidth));
        const RECT place = {0, 0, width, scaled.BarHeight()};
        ASSERT_EQ(scaled.SendDpiChanged(&place), 1);
        scaled.FreeRetired(ScaledHost::Freeing::Quarantine);
        host.ChangeSize(width);
    }

    // Everything that paints with, measures with or hands on a font or an image.
    void DriveTheBar()
    {
        PaintAll(bar);
        for (const WORD id : kStripButtons) {
            const HWND button = ChildWithId(strip, id);
            ASSERT_NE(button, nullptr) << id;
            ::SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
            ::UpdateWindow(button);
            ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
            ::UpdateWindow(button);
            ::SendMessageW(button, WM_CANCELMODE, 0, 0);
            ::SendMessageW(button, WM_MOUSELEAVE, 0, 0);
            if (const HWND tooltip = testsupport::TooltipProbe::Find(button)) {
                ::SendMessageW(tooltip, TTM_POPUP, 0, 0);
                ::UpdateWindow(tooltip);
                ::SendMessageW(tooltip, TTM_POP, 0, 0);
            }
        }
        {
            // Two entries down redraws them, then the second is chosen (an address the host has not).
            MenuDriver menu(strip, MenuDriver::Choose(2));
            ::SendMessageW(strip, WM_COMMAND, MAKEWPARAM(kIdSetting, BN_CLICKED),
                           reinterpret_cast<LPARAM>(ChildWithId(strip, kIdSetting)));
            EXPECT_TRUE(menu.Idled());
        }
        for (const int width : {300, 900, 1200})
            host.ChangeSize(width);
        PaintAll(bar);
        testsupport::CentreClick(ChildWithId(bar, kIdGearloft));
        testsupport::CentreClick(ChildWithId(bar, kIdMyDevice));
        PaintAll(bar);
    }

    FaultCounter faults;
    LoadedModule module;
    RecordingHost host;
    ScaledHost scaled{host};
    testsupport::TestWindow parent{Shown()};
    HWND bar = nullptr;
    HWND strip = nullptr;
};

TEST_F(DpiHostFreesTest, WhatTheHostAnsweredBeforeIsFreedRightAfterTheChange)
{
    DriveTheBar();
    for (const float scale : {2.0f, 1.5f, 1.0f}) {
        ChangeAndFree(scale);
        DriveTheBar();
    }
}

// The change comes while the settings menu is open; the menu goes on drawing its items after the host
// has freed the font of before.
TEST_F(DpiHostFreesTest, AChangeWhileTheMenuIsOpen)
{
    int64_t value = -1;
    {
        MenuDriver menu(strip, MenuDriver::Choose(3), [&](HWND) {
            scaled.SetScale(2.0f);
            value = scaled.SendDpiChanged(nullptr);
            scaled.FreeRetired(ScaledHost::Freeing::Quarantine);
        });
        ::SendMessageW(strip, WM_COMMAND, MAKEWPARAM(kIdSetting, BN_CLICKED),
                       reinterpret_cast<LPARAM>(ChildWithId(strip, kIdSetting)));
        EXPECT_TRUE(menu.Idled());
    }
    EXPECT_EQ(value, 1);
    host.ChangeSize(WTL::DpiScale(2.0f).Scaled(static_cast<float>(kDesignWidth)));
    DriveTheBar();
}

} // namespace
