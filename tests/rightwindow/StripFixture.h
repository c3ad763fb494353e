#pragma once
// White-box fixture for the caption button strip: a recording host installed as the module's host, an
// image table of test bitmaps, and the strip created the way the title bar's set-up creates it
// (colour and brush first, then the window as a WS_CHILD | WS_VISIBLE child at trunc(710 * scale),
// trunc(40 * scale) high).
//
//   TEST_F(StripFixture, Something) {
//       CreateStrip(1.25f);
//       SendCommand(ID_BTN_MAX);
//   }
//
// Members are declared so that windows die first, then the strip object, then the host and the bitmaps.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libTitle/rightwindow/DhTitlebarRightWindow.h"
#include "tests/rightwindow/DhTitlebarRightWindowTestApi.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/ScopedDpiScale.h"
#include "tests/support/TestWindow.h"

class StripFixture : public ::testing::Test {
protected:
    static constexpr COLORREF kBackground = RGB(0x2B, 0x2F, 0x36);
    static constexpr int kDesignLeft = 710;
    static constexpr int kDesignHeight = 40;

    StripFixture();
    ~StripFixture() override;

    // Installs host, images and scale, then creates the strip in `parent` (the fixture's own when null)
    // at x = `left` (the set-up's trunc(710 * scale) when negative).
    void CreateStrip(float scale, HWND parent = nullptr, int left = -1);
    // WS_VISIBLE of the window itself, whether or not its parents are shown.
    static bool HasVisibleStyle(HWND window);

    // An image of `width` x `height` in the host's table under `key`.
    Gdiplus::Bitmap* AddImage(const std::string& key, int width, int height);
    // Every image key of the strip gets a distinct bitmap of a small size.
    void AddAllImages();

    // WM_COMMAND from the button with control `id`, as the button sends it.
    LRESULT SendCommand(WORD id);
    HWND ButtonWindow(WORD id) const;
    static RECT RectInParent(HWND window);

    std::optional<testsupport::ScopedDpiScale> scale; // the scale of CreateStrip, until the end
    testsupport::ButtonImages images; // outlive the buttons
    RecordingHost host;
    DhTitlebarRightWindow strip;
    testsupport::TestWindow parent{testsupport::TestWindow::Options{1400, 200}};
    RECT created = {};
};

// The fourteen image keys of the strip.
inline const std::vector<std::string>& StripImageKeys() { return testsupport::ButtonImages::Keys(); }
