// The bar in each state a user sees it in, at 100, 150 and 200 %, pixel for pixel against reference images in
// tests/golden/reference ("scene-<state>-<percent>.png"): hovered, pressed, with the keyboard focus, in a
// maximised window, inactive, with its settings menu open and in high contrast. The bar is made through the
// DLL by a host that answers with the reference host's fonts and icons drawn for the scale; each state is
// reached the way a user reaches it (the mouse and keys through the system's input queue, the host's own
// commands), and the picture is taken once the bar has repainted by itself. One scene per process: the
// module makes one bar. With LIBTITLE_GOLDEN_UPDATE=1 (scripts/update-golden.sh) the references are written.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "imaging/PixelBuffer.h"
#include "libTitle/geometry/CaptionButtons.h"
#include "tests/golden/ImageDiff.h"
#include "tests/rightwindow/MenuDriver.h"
#include "tests/support/KeyInput.h"
#include "tests/support/TitlebarFixture.h"
#include "titlehost/FontTable.h"
#include "titlehost/ImageTable.h"

namespace {

using testsupport::MessagePump;

// The bar's design size at 100 %: the tabs, a short title and the strip with room to spare, and at 200 % still
// on the screen.
constexpr int kDesignBarWidth = 620;
constexpr int kDesignBarHeight = 40;
constexpr int kDesignIconPixels = 24;
// Exact, but for the open menu's text, which the system draws anti-aliased: the 64-bit build draws one pixel
// of it at 150 % 13 shades off the 32-bit one (measured run after run, in fresh prefixes); the bar itself
// and every other scene are the same to the pixel in both.
constexpr int kMenuTextChannelTolerance = 13;
constexpr int kMenuTextAllowedPixels = 1;
// Only a hang waits this long: each wait ends once what it waits for is on screen.
constexpr DWORD kRepaintWaitMs = 5000;

enum class State { Hover, Pressed, KeyboardFocus, Maximised, Inactive, OpenMenu, HighContrast };

struct SceneCase {
    State state;
    const char* name;
    float scale;
};

const SceneCase kScenes[] = {
    {State::Hover, "hover", 1.0f},          {State::Hover, "hover", 1.5f},
    {State::Hover, "hover", 2.0f},          {State::Pressed, "pressed", 1.0f},
    {State::Pressed, "pressed", 1.5f},      {State::Pressed, "pressed", 2.0f},
    {State::KeyboardFocus, "focus", 1.0f},  {State::KeyboardFocus, "focus", 1.5f},
    {State::KeyboardFocus, "focus", 2.0f},  {State::Maximised, "maximised", 1.0f},
    {State::Maximised, "maximised", 1.5f},  {State::Maximised, "maximised", 2.0f},
    {State::Inactive, "inactive", 1.0f},    {State::Inactive, "inactive", 1.5f},
    {State::Inactive, "inactive", 2.0f},    {State::OpenMenu, "menu", 1.0f},
    {State::OpenMenu, "menu", 1.5f},        {State::OpenMenu, "menu", 2.0f},
    {State::HighContrast, "highcontrast", 1.0f}, {State::HighContrast, "highcontrast", 1.5f},
    {State::HighContrast, "highcontrast", 2.0f},
};

int Percent(float scale) { return static_cast<int>(std::lround(scale * 100.0f)); }

std::string SceneName(const SceneCase& c) { return std::string(c.name) + "-" + std::to_string(Percent(c.scale)); }

void PrintTo(const SceneCase& c, std::ostream* os) { *os << SceneName(c); }

// Wine maps the Unix root to drive Z:.
std::wstring ReferencePath(const std::string& name)
{
    std::wstring path = L"Z:";
    for (const char* c = LIBTITLE_GOLDEN_DIR; *c; ++c)
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path + L"\\scene-" + std::wstring(name.begin(), name.end()) + L".png";
}

bool UpdateRequested()
{
    const char* update = std::getenv("LIBTITLE_GOLDEN_UPDATE");
    return update && std::string(update) == "1";
}

Image ToImage(PixelBuffer pixels)
{
    Image image;
    if (!pixels.Valid())
        return image;
    image.width = pixels.Width();
    image.height = pixels.Height();
    image.pixels = std::move(pixels.Rows());
    return image;
}

// `area` of the screen (x, y, width, height), windows of every kind over it included: a menu's popup.
Image CaptureScreen(const RECT& area)
{
    HDC screen = ::GetDC(nullptr);
    Image image = ToImage(
        PixelBuffer::CopyFromDc(screen, area.left, area.top, area.right - area.left, area.bottom - area.top));
    ::ReleaseDC(nullptr, screen);
    return image;
}

Image CaptureClient(HWND window)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    HDC dc = ::GetDC(window);
    Image image = ToImage(PixelBuffer::CopyFromDc(dc, 0, 0, client.right, client.bottom));
    ::ReleaseDC(window, dc);
    return image;
}

bool SamePixels(const Image& a, const Image& b)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

void SendMouse(DWORD flags, POINT at = POINT{})
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        input.mi.dx = at.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = at.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    ASSERT_EQ(1u, ::SendInput(1, &input, sizeof(INPUT)));
}

POINT CentreOnScreen(HWND window)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    POINT centre = {client.right / 2, client.bottom / 2};
    ::ClientToScreen(window, &centre);
    return centre;
}

// The bar and the menu window as they stand on the screen, on black: only their own pixels, whatever else
// the screen shows around them.
Image BesideEachOther(HWND bar, const Image& barPixels, const RECT& menuRect, const Image& menuPixels)
{
    POINT barOrigin = {0, 0};
    ::ClientToScreen(bar, &barOrigin);
    const RECT barRect = {barOrigin.x, barOrigin.y, barOrigin.x + barPixels.width, barOrigin.y + barPixels.height};
    RECT area = {};
    ::UnionRect(&area, &barRect, &menuRect);
    Image canvas;
    canvas.width = area.right - area.left;
    canvas.height = area.bottom - area.top;
    canvas.pixels.assign(static_cast<size_t>(canvas.width) * canvas.height, 0);
    const auto place = [&canvas, &area](const Image& part, const RECT& at) {
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x)
                canvas.pixels[static_cast<size_t>(at.top - area.top + y) * canvas.width + (at.left - area.left + x)] =
                    part.pixels[static_cast<size_t>(y) * part.width + x];
    };
    place(barPixels, barRect);
    place(menuPixels, menuRect);
    return canvas;
}

// Far from the bar: no button under the mouse.
POINT Away() { return POINT{0, ::GetSystemMetrics(SM_CYSCREEN) - 1}; }

class GoldenSceneTest : public TitlebarFixture, public ::testing::WithParamInterface<SceneCase> {
protected:
    void SetUp() override
    {
        const SceneCase& c = GetParam();
        // Read by the host libraries as the bar takes its colours and makes its buttons.
        ::SetEnvironmentVariableW(L"LIBTITLE_HIGH_CONTRAST", c.state == State::HighContrast ? L"1" : L"0");
        ::SetCursorPos(Away().x, Away().y);
        m_images.Render(static_cast<int>(kDesignIconPixels * c.scale));
        for (const auto& entry : *m_images.Map())
            host.Images()[entry.first] = entry.second;
        TitlebarFixture::SetUp();
        // The icons are drawn for the scale, to be shown 1:1, as the reference host draws them.
        ASSERT_NE(0, host.SendOptions(LIBTITLE_OPTION_IMAGES_BY_RESOLUTION).value & LIBTITLE_OPTION_IMAGES_BY_RESOLUTION);
        host.SetDpiScale(c.scale);
        m_fonts.reset(new FontTable(c.scale, true));
        host.SetAnswer(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT,
                       [this](ModuleCommand& record) { record.data = m_fonts->GdiplusFont(record.key); });
        host.SetAnswer(LIBPLATFORM_COMMAND_GET_FONT,
                       [this](ModuleCommand& record) { record.data = m_fonts->GdiFont(record.key); });
        m_width = static_cast<int>(kDesignBarWidth * c.scale);
        // At the screen's left edge, its client area as wide as the bar: the whole bar on the screen.
        RECT frame = {0, 0, m_width, 200};
        ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongW(parent.Handle(), GWL_STYLE)), FALSE,
                             static_cast<DWORD>(::GetWindowLongW(parent.Handle(), GWL_EXSTYLE)));
        ::SetWindowPos(parent.Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        ShowParent();
        bar = CreateBar(m_width, static_cast<int>(kDesignBarHeight * c.scale), L"libTitle");
        ASSERT_NE(bar, parent.Handle());
        host.ChangeSize(m_width);
        ::SetForegroundWindow(parent);
        MessagePump::PumpPending();
        strip = FindStrip();
        ASSERT_NE(strip, nullptr);
    }

    void TearDown() override
    {
        // The bar's windows go before the fonts and icons they were given.
        ::DestroyWindow(parent.Handle());
        MessagePump::PumpPending();
    }

    // The caption button strip: the bar's child with the close button.
    HWND FindStrip() const
    {
        for (HWND child : Children(bar))
            if (ChildWithId(child, ID_BTN_CLOSE))
                return child;
        return nullptr;
    }

    HWND Button(WORD id) const { return ChildWithId(strip, id); }

    // After an action whose look the bar paints by itself: waits until the bar's pixels differ from
    // `before`, then lets every paint that is still due happen.
    Image AfterRepaint(const Image& before, const std::function<bool()>& alsoWaitFor = nullptr)
    {
        Image now;
        MessagePump::PumpUntil(
            [&] {
                if (alsoWaitFor && !alsoWaitFor())
                    return false;
                now = CaptureClient(bar);
                return !SamePixels(now, before);
            },
            kRepaintWaitMs);
        MessagePump::PumpPending();
        now = CaptureClient(bar);
        EXPECT_FALSE(SamePixels(now, before)) << "the bar did not repaint by itself";
        return now;
    }

    Image Scene(State state)
    {
        const Image idle = CaptureClient(bar);
        switch (state) {
        case State::Hover: {
            SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, CentreOnScreen(Button(ID_BTN_CLOSE)));
            return AfterRepaint(idle);
        }
        case State::Pressed: {
            SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, CentreOnScreen(Button(ID_BTN_MAX)));
            SendMouse(MOUSEEVENTF_LEFTDOWN);
            const Image pressed = AfterRepaint(idle, [this] { return ::GetCapture() == Button(ID_BTN_MAX); });
            // Released away from the button: nothing is clicked.
            SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Away());
            SendMouse(MOUSEEVENTF_LEFTUP);
            MessagePump::PumpUntil([] { return ::GetCapture() == nullptr; }, kRepaintWaitMs);
            return pressed;
        }
        case State::KeyboardFocus: {
            // The host's F6 puts the focus on the selected tab; Shift+Tab takes it round to Close.
            EXPECT_EQ(1, host.SendToModule(LIBTITLE_COMMAND_FOCUS).value);
            MessagePump::PumpPending();
            EXPECT_TRUE(testsupport::PressKey(VK_TAB, true));
            return AfterRepaint(idle, [this] { return ::GetFocus() == Button(ID_BTN_CLOSE); });
        }
        case State::Maximised: {
            // The host answers its window's new size with a resize; the bar keeps its width here.
            ::ShowWindow(parent.Handle(), SW_MAXIMIZE);
            MessagePump::PumpPending();
            host.ChangeSize(m_width);
            return AfterRepaint(idle);
        }
        case State::Inactive: {
            ModuleCommand inactive = {};
            inactive.command = LIBTITLE_COMMAND_SET_ACTIVE;
            inactive.arg = 0;
            host.SendToModule(inactive);
            EXPECT_EQ(1, inactive.value);
            return AfterRepaint(idle);
        }
        case State::OpenMenu: {
            // Clicked where the mouse is not, so that no tooltip waits to show over the menu.
            Image shot;
            MenuDriver driver(strip, MenuDriver::Inspect([&](HWND menuWindow, HMENU) {
                                  RECT menuRect = {};
                                  ::GetWindowRect(menuWindow, &menuRect);
                                  shot = BesideEachOther(bar, CaptureClient(bar), menuRect, CaptureScreen(menuRect));
                              }));
            const HWND settings = Button(ID_BTN_SETTING);
            RECT client = {};
            ::GetClientRect(settings, &client);
            const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
            ::SendMessageW(settings, WM_LBUTTONDOWN, MK_LBUTTON, centre);
            ::SendMessageW(settings, WM_LBUTTONUP, 0, centre); // returns when the menu has closed
            MessagePump::PumpPending();
            EXPECT_TRUE(driver.Idled()) << "no menu opened";
            return shot;
        }
        case State::HighContrast:
            return idle;
        }
        return Image();
    }

    ImageTable m_images;
    std::unique_ptr<FontTable> m_fonts;
    int m_width = 0;
    HWND bar = nullptr;
    HWND strip = nullptr;
};

TEST_P(GoldenSceneTest, LooksAsItsReferenceImage)
{
    const SceneCase& c = GetParam();
    const Image shot = Scene(c.state);
    ASSERT_TRUE(shot.Valid());
    const std::wstring reference = ReferencePath(SceneName(c));
    if (UpdateRequested()) {
        ASSERT_TRUE(shot.SavePng(reference));
        return;
    }
    const Image expected = Image::Load(reference);
    ASSERT_TRUE(expected.Valid()) << "no reference image; run scripts/update-golden.sh on purpose";
    const bool menu = c.state == State::OpenMenu;
    const int tolerance = menu ? kMenuTextChannelTolerance : 0;
    const ImageDiff diff = ImageDiff::Compare(shot, expected, tolerance);
    EXPECT_TRUE(diff.sameSize) << shot.width << "x" << shot.height << " vs " << expected.width << "x"
                               << expected.height;
    EXPECT_LE(diff.differing, menu ? kMenuTextAllowedPixels : 0) << "largest channel difference " << diff.largest;
    if (HasFailure()) {
        const std::string name = SceneName(c);
        shot.SavePng(std::wstring(name.begin(), name.end()) + L"-actual.png");
        ImageDiff::Highlight(shot, expected, tolerance).SavePng(std::wstring(name.begin(), name.end()) + L"-diff.png");
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, GoldenSceneTest, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             std::string name = SceneName(info.param);
                             name[name.find('-')] = '_';
                             return name;
                         });

} // namespace
