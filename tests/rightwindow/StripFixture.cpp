/*
 * Puts a real strip window into a test parent, with the module's globals aimed at the fixture's
 * own host and image table, then lets tests send it commands and measure it. Images meant for the
 * fixture's strip must be added before CreateStrip, because creation looks them up.
 */
#include "tests/rightwindow/StripFixture.h"

#include "libTitle/services/Globals.h"
#include "tests/support/MessagePump.h"
#include "winframe/DpiScale.h"

StripFixture::StripFixture() = default;

StripFixture::~StripFixture()
{
    // The module's globals point into this fixture; nothing may reach them after it.
    ::DestroyWindow(parent);
    g_host = nullptr;
    g_imageTable = nullptr;
}

Gdiplus::Bitmap* StripFixture::AddImage(const std::string& key, int width, int height)
{
    return images.Add(host.Images(), key, width, height);
}

void StripFixture::AddAllImages()
{
    // The buttons' images differ in width so that a mixed-up slot shows in the layout.
    images.AddAll(host.Images(), 20, 24, 2);
}

bool StripFixture::HasVisibleStyle(HWND window)
{
    return (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

void StripFixture::CreateStrip(float scale, HWND parentWindow, int left)
{
    // Creation reads both globals for images and font, so they are set first.
    g_host = &host.Host();
    g_imageTable = &host.Images();
    // The parameter hides the member of the same name, hence `this->`.
    this->scale.emplace(scale);
    strip.SetUp(kBackground, ReadingDirection::LeftToRight);
    if (left < 0)
        left = WTL::DpiScale(scale).Scaled(kDesignLeft);
    // 300 is only a starting width, which the strip replaces with its layout's; the height stays,
    // 50 at scale 1.25.
    created = RECT{left, 0, left + 300, WTL::DpiScale(scale).Scaled(kDesignHeight)};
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

// Gives client coordinates of the parent, comparable with `created`.
RECT StripFixture::RectInParent(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
