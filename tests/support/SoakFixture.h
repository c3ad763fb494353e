#pragma once
// The title bar through the DLL boundary, with the lookups the soak, fuzz and bad-input tests share: the
// strip and its buttons, clicks as the window system delivers them, the class background colour and
// the thread's window count.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include "libTitle/host/BASUserDefaults.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/CentreClick.h"
#include "tests/support/TitlebarFixture.h"
#include "tests/support/WindowCapture.h"

class SoakFixture : public TitlebarFixture {
protected:
    // The windows go first: the strip's buttons paint with the images of this fixture.
    void TearDown() override { ::DestroyWindow(parent); }

    // A 24 x 24 bitmap in the host's image table for each of the strip's fourteen image keys.
    void AddStripImages() { images.AddAll(host.Images(), 24, 24); }

    // A press and release at the centre of `window`'s client area, then what they queued.
    static void Click(HWND window) { testsupport::CentreClick(window); }

    // The colour of the brush the window class erases with (the bar sets its own background brush).
    static COLORREF ClassBackground(HWND window)
    {
        const HBRUSH brush = reinterpret_cast<HBRUSH>(::GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
        LOGBRUSH logBrush = {};
        if (!brush || ::GetObjectW(brush, sizeof(logBrush), &logBrush) != sizeof(logBrush))
            return CLR_INVALID;
        return logBrush.lbColor;
    }

    // Paints what is pending and copies the window's client area (the parent must be shown).
    static testsupport::WindowCapture Capture(HWND window)
    {
        ::UpdateWindow(window);
        testsupport::MessagePump::PumpPending();
        return testsupport::WindowCapture(window);
    }

    // Every window of this thread, top-level and child.
    static int CountThreadWindows()
    {
        int count = 0;
        ::EnumThreadWindows(::GetCurrentThreadId(), &SoakFixture::CountTopLevel, reinterpret_cast<LPARAM>(&count));
        return count;
    }

    // The bar answers the way a live bar does: it paints its background afresh, a double-click reaches
    // the host, and a size change moves the strip. Leaves the maximise state and the width as they were.
    void ExpectBarAnswers(HWND bar, HWND strip)
    {
        // Something else on screen first, so the background must come from a new paint.
        if (HDC dc = ::GetDC(bar)) {
            RECT client = {};
            ::GetClientRect(bar, &client);
            ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            ::ReleaseDC(bar, dc);
        }
        ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const testsupport::WindowCapture shot = Capture(bar);
        EXPECT_EQ(BASUserDefaults::GetUserDefaults("url")->GetRGB("color:title:background"),
                  shot.Pixel(ClientSize(bar).cx / 2, 1));
        host.ClearReceived();
        ::SendMessageW(bar, WM_LBUTTONDBLCLK, 0, MAKELPARAM(300, 10));
        EXPECT_EQ(1, host.Count(LIBTITLE_COMMAND_PRESS_MAX_OR_RESET));
        ::SendMessageW(bar, WM_LBUTTONDBLCLK, 0, MAKELPARAM(300, 10));
        const int width = ClientSize(bar).cx;
        const RECT before = RectInParent(strip);
        host.ChangeSize(width - 100);
        EXPECT_EQ(before.left - 100, RectInParent(strip).left);
        host.ChangeSize(width);
    }

    testsupport::ButtonImages images;

private:
    static BOOL CALLBACK CountChild(HWND, LPARAM count)
    {
        ++*reinterpret_cast<int*>(count);
        return TRUE;
    }
    static BOOL CALLBACK CountTopLevel(HWND window, LPARAM count)
    {
        ++*reinterpret_cast<int*>(count);
        ::EnumChildWindows(window, &SoakFixture::CountChild, count); // all descendants
        return TRUE;
    }
};
