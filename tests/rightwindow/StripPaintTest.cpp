// The strip's painting read back as pixels, and the GDI objects it leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/module/Globals.h"
#include "tests/rightwindow/StripFixture.h"
#include "tests/support/GdiObjectCounter.h"
#include "tests/support/MessagePump.h"
#include "tests/support/WindowCapture.h"

using testsupport::MessagePump;
using testsupport::WindowCapture;

namespace {

constexpr COLORREF kSepLeft = RGB(0xC0, 0x10, 0x20);
constexpr COLORREF kSepRight = RGB(0x10, 0xD0, 0x30);

// The host's colours for the separators, from a settings file of its own.
class SeparatorColours {
public:
    SeparatorColours()
    {
        wchar_t dir[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, dir);
        m_path = std::wstring(dir) + L"strip-paint-" + std::to_wstring(::GetCurrentProcessId()) + L".ini";
        FILE* file = _wfopen(m_path.c_str(), L"wb");
        std::fputs("[url]\ncolor:title:sep:left = #C01020\ncolor:title:sep:right = #10D030\n", file);
        std::fclose(file);
        BASUserDefaults::SetSettingsFile(m_path.c_str());
    }
    ~SeparatorColours()
    {
        BASUserDefaults::SetSettingsFile(nullptr);
        ::DeleteFileW(m_path.c_str());
    }

private:
    std::wstring m_path;
};

struct PaintCase {
    float scale;
    int leftOffset;  // from the help button's right edge
    int rightOffset;
    int firstRow;
    int lastRow;     // drawn; the next row is not
};

const PaintCase kPaintCases[] = {
    {1.0f, 4, 5, 10, 27},
    {1.25f, 5, 6, 12, 34},
    {1.4f, 5, 7, 14, 38}, // 5 x 1.4f and 10 x 1.4f are whole numbers in single precision
    {1.5f, 6, 7, 15, 41},
    {2.0f, 8, 10, 20, 55},
};

void PrintTo(const PaintCase& c, std::ostream* os)
{
    *os << "scale " << c.scale;
}

class StripPaintTest : public StripFixture, public ::testing::WithParamInterface<PaintCase> {
protected:
    SeparatorColours colours;
};

TEST_P(StripPaintTest, BackgroundAndTwoSeparatorColumns)
{
    const PaintCase c = GetParam();
    // Far from the strip, so that no button shows its hover look.
    ::SetCursorPos(0, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    parent.Show();
    AddAllImages();
    // Near the parent's left edge, so that the whole strip is on the screen at every scale.
    CreateStrip(c.scale, nullptr, 10);
    ::RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    MessagePump::PumpPending();

    WindowCapture shot(strip);
    ASSERT_TRUE(shot.Valid());
    const int left = strip.m_helpRight + c.leftOffset;
    const int right = strip.m_helpRight + c.rightOffset;

    // Everything else is background, the buttons included: their images are fully transparent and
    // they were given the strip's background colour.
    int stray = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) {
            const bool onLine = (x == left || x == right) && y >= c.firstRow && y <= c.lastRow;
            if (!onLine && shot.Pixel(x, y) != kBackground && stray++ < 5)
                ADD_FAILURE() << "x " << x << " y " << y;
        }
    EXPECT_EQ(stray, 0);

    for (int y = c.firstRow - 1; y <= c.lastRow + 1; ++y) {
        SCOPED_TRACE(::testing::Message() << "y " << y);
        const bool onLine = y >= c.firstRow && y <= c.lastRow;
        EXPECT_EQ(shot.Pixel(left, y), onLine ? kSepLeft : kBackground);
        EXPECT_EQ(shot.Pixel(right, y), onLine ? kSepRight : kBackground);
        EXPECT_EQ(shot.Pixel(left - 1, y), kBackground);
        EXPECT_EQ(shot.Pixel(right + 1, y), kBackground);
        for (int x = left + 1; x < right; ++x)
            EXPECT_EQ(shot.Pixel(x, y), kBackground) << "between the lines, x " << x;
    }
    if (HasFailure())
        shot.SavePng(WindowCapture::DiagnosticPath(L"strip"));
}

INSTANTIATE_TEST_SUITE_P(Scales, StripPaintTest, ::testing::ValuesIn(kPaintCases),
                         [](const ::testing::TestParamInfo<PaintCase>& info) {
                             return "Scale" + std::to_string(std::lround(info.param.scale * 100));
                         });

TEST_F(StripFixture, CreatedPaintedAndDestroyedStripLeavesNoGdiObject)
{
    if (testsupport::GdiObjectCounter::Count() < 0)
        GTEST_SKIP() << "GDI objects cannot be counted here";
    // A host font made before counting: it is the host's and must survive the strip.
    HFONT hostFont = ::CreateFontW(-15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
    host.SetAnswer(LIBPLATFORM_COMMAND_GET_FONT, [hostFont](ModuleCommand& record) { record.data = hostFont; });
    parent.Show();
    AddAllImages();
    // Warm-up: what the system creates lazily on first use stays for good.
    CreateStrip(1.0f);
    ::UpdateWindow(strip);
    MessagePump::PumpPending();
    ::DestroyWindow(strip);
    MessagePump::PumpPending();

    testsupport::GdiObjectCounter counter;
    HBRUSH brush = nullptr;
    HPEN left = nullptr;
    HPEN right = nullptr;
    {
        DhTitlebarRightWindow second;
        second.m_bkgColor = kBackground;
        second.m_bkgBrush.reset(::CreateSolidBrush(kBackground));
        RECT rect = created;
        ASSERT_NE(second.Create(parent, rect, nullptr, WS_CHILD | WS_VISIBLE), nullptr);
        ::RedrawWindow(second, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        MessagePump::PumpPending();
        brush = second.m_bkgBrush.get();
        left = second.m_sepPenLeft.get();
        right = second.m_sepPenRight.get();
        EXPECT_EQ(::GetObjectType(left), static_cast<DWORD>(OBJ_PEN));
        EXPECT_EQ(::GetObjectType(right), static_cast<DWORD>(OBJ_PEN));
        // As in the application: the window dies with its parent's tree, the object later.
        ::DestroyWindow(second);
        MessagePump::PumpPending();
    }
    EXPECT_EQ(counter.Delta(), 0);
    EXPECT_EQ(::GetObjectType(brush), 0u);
    EXPECT_EQ(::GetObjectType(left), 0u);
    EXPECT_EQ(::GetObjectType(right), 0u);
    EXPECT_EQ(::GetObjectType(hostFont), static_cast<DWORD>(OBJ_FONT));
    ::DestroyWindow(parent);
    ::DeleteObject(hostFont);
}

} // namespace
