#include "tests/rightwindow/StripFixture.h"

#include "libTitle/module/DpiScale.h"
#include "libTitle/module/Globals.h"
#include "tests/support/MessagePump.h"

const std::vector<std::string>& StripImageKeys()
{
    static const std::vector<std::string> keys = {
        "common\\main-home-normal.png",     "common\\main-home-pressed.png",
        "common\\main-help-normal.png",     "common\\main-help-pressed.png",
        "common\\main-setting-normal.png",  "common\\main-setting-pressed.png",
        "common\\min-normal.png",           "common\\min-pressed.png",
        "common\\main-reset-normal.png",    "common\\main-reset-pressed.png",
        "common\\main-maximize-normal.png", "common\\main-maximize-pressed.png",
        "common\\close-normal.png",         "common\\close-pressed.png",
    };
    return keys;
}

StripFixture::StripFixture() = default;

StripFixture::~StripFixture()
{
    // The module's globals point into this fixture; nothing may reach them after it.
    ::DestroyWindow(parent);
    g_host = nullptr;
    g_imageTable = nullptr;
    g_dpiScale = 1.0f;
}

Gdiplus::Bitmap* StripFixture::AddImage(const std::string& key, int width, int height)
{
    images.push_back(std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB));
    host.Images()[key] = images.back().get();
    return images.back().get();
}

void StripFixture::AddAllImages()
{
    int i = 0;
    for (const std::string& key : StripImageKeys()) {
        // Normal images differ in width so that a mixed-up slot shows in the layout.
        AddImage(key, 20 + 2 * (i / 2), 24);
        ++i;
    }
}

bool StripFixture::HasVisibleStyle(HWND window)
{
    return (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

void StripFixture::CreateStrip(float scale, HWND parentWindow, int left)
{
    g_host = &host.Host();
    g_imageTable = &host.Images();
    g_dpiScale = scale;
    strip.m_bkgColor = kBackground;
    strip.m_bkgBrush.reset(::CreateSolidBrush(kBackground));
    if (left < 0)
        left = TruncateToInt(kDesignLeft * scale);
    created = RECT{left, 0, left + 300, TruncateToInt(kDesignHeight * scale)};
    strip.Create(parentWindow ? parentWindow : parent.Handle(), created, nullptr, WS_CHILD | WS_VISIBLE);
    testsupport::MessagePump::PumpPending();
}

LRESULT StripFixture::SendCommand(WORD id)
{
    return ::SendMessageW(strip, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(ButtonWindow(id)));
}

HWND StripFixture::ButtonWindow(WORD id) const
{
    return ::GetDlgItem(strip, id);
}

RECT StripFixture::RectInParent(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
