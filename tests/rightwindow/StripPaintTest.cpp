// The strip's painting read back as pixels, and the GDI objects it leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/services/Globals.h"
#include "tests/rightwindow/StripFixture.h"
#include "tests/support/GdiObjectCounter.h"
#include "tests/support/ImportSpy.h"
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
    const int left = StripState(strip).HelpRight() + c.leftOffset;
    const int right = StripState(strip).HelpRight() + c.rightOffset;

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

namespace {

// The drawing calls that the strip's code makes while it paints, seen through the test's import table
// (the strip is built into the test), the buttons' own painting in their library left aside.
struct PaintSpy {
    struct Copy {
        HDC target;
        RECT area;
        HDC source;
        DWORD sourceType; // taken during the copy: the buffer is gone afterwards
        POINT from;
        DWORD rop;
        WindowCapture buffer; // the source's pixels just before the copy
    };
    bool recording = false;
    std::vector<Copy> copies;
    std::vector<HDC> drawnOn; // the DC of every fill, move and line

    static PaintSpy* current;
    const HMODULE test = ::GetModuleHandleW(nullptr);
    testsupport::ImportSpy bitBlt{test, "gdi32.dll", "BitBlt", reinterpret_cast<void*>(&SpyBitBlt)};
    testsupport::ImportSpy fillRect{test, "user32.dll", "FillRect", reinterpret_cast<void*>(&SpyFillRect)};
    testsupport::ImportSpy moveTo{test, "gdi32.dll", "MoveToEx", reinterpret_cast<void*>(&SpyMoveToEx)};
    testsupport::ImportSpy lineTo{test, "gdi32.dll", "LineTo", reinterpret_cast<void*>(&SpyLineTo)};

    PaintSpy() { current = this; }
    ~PaintSpy() { current = nullptr; }

    static BOOL WINAPI SpyBitBlt(HDC target, int x, int y, int width, int height, HDC source, int fromX, int fromY,
                                 DWORD rop)
    {
        if (current->recording) {
            current->recording = false; // the capture copies too
            current->copies.push_back({target, {x, y, x + width, y + height}, source, ::GetObjectType(source),
                                       {fromX, fromY}, rop,
                                       WindowCapture::FromDc(source, {fromX, fromY, fromX + width, fromY + height})});
            current->recording = true;
        }
        return current->bitBlt.Original<decltype(&::BitBlt)>()(target, x, y, width, height, source, fromX, fromY, rop);
    }
    static int WINAPI SpyFillRect(HDC dc, const RECT* rect, HBRUSH brush)
    {
        if (current->recording)
            current->drawnOn.push_back(dc);
        return current->fillRect.Original<decltype(&::FillRect)>()(dc, rect, brush);
    }
    static BOOL WINAPI SpyMoveToEx(HDC dc, int x, int y, POINT* previous)
    {
        if (current->recording)
            current->drawnOn.push_back(dc);
        return current->moveTo.Original<decltype(&::MoveToEx)>()(dc, x, y, previous);
    }
    static BOOL WINAPI SpyLineTo(HDC dc, int x, int y)
    {
        if (current->recording)
            current->drawnOn.push_back(dc);
        return current->lineTo.Original<decltype(&::LineTo)>()(dc, x, y);
    }
};
PaintSpy* PaintSpy::current = nullptr;

class StripBufferTest : public StripFixture {
protected:
    SeparatorColours colours;
};

} // namespace

// The strip is painted off-screen: the fill and the separator lines go to a memory DC, and what reaches
// the window is one SRCCOPY copy of the whole client area from it, which is what the window then shows.
TEST_F(StripBufferTest, PaintsThroughAnOffScreenBufferCopiedInOneBlock)
{
    ::SetCursorPos(0, ::GetSystemMetrics(SM_CYSCREEN) - 1); // no hover look on any button
    parent.Show();
    AddAllImages();
    CreateStrip(1.0f, nullptr, 10);
    ::RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    MessagePump::PumpPending();
    RECT clientRect = {};
    ::GetClientRect(strip, &clientRect);
    const SIZE client = {clientRect.right, clientRect.bottom};

    PaintSpy spy;
    ASSERT_TRUE(spy.bitBlt.Installed());
    ASSERT_TRUE(spy.fillRect.Installed());
    ASSERT_TRUE(spy.lineTo.Installed());
    // An unchanged strip repaints from its kept rendering; dropping it makes this paint render afresh.
    StripState(strip).Rendered().Invalidate();
    spy.recording = true;
    ::RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); // the strip alone
    spy.recording = false;

    ASSERT_EQ(spy.copies.size(), 1u);
    const PaintSpy::Copy& copy = spy.copies[0];
    EXPECT_EQ(copy.sourceType, static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_NE(copy.target, copy.source);
    EXPECT_EQ(copy.rop, static_cast<DWORD>(SRCCOPY));
    EXPECT_EQ(copy.area.left, 0);
    EXPECT_EQ(copy.area.top, 0);
    EXPECT_EQ(copy.area.right, client.cx);
    EXPECT_EQ(copy.area.bottom, client.cy);
    EXPECT_EQ(copy.from.x, 0);
    EXPECT_EQ(copy.from.y, 0);
    ASSERT_GE(spy.drawnOn.size(), 5u); // the fill, and a move and a line for each separator
    for (HDC dc : spy.drawnOn)
        EXPECT_EQ(dc, copy.source) << "drawn straight on the window";

    // The buffer held the finished picture: the separators on the background, as the window shows it.
    const WindowCapture shown(strip);
    ASSERT_TRUE(copy.buffer.Valid());
    EXPECT_EQ(copy.buffer.Pixel(StripState(strip).HelpRight() + 4, 10), kSepLeft);
    EXPECT_EQ(copy.buffer.Pixel(StripState(strip).HelpRight() + 5, 10), kSepRight);
    int different = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            different += shown.Pixel(x, y) != copy.buffer.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(different, 0);
}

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
        second.SetUp(kBackground, ReadingDirection::LeftToRight);
        RECT rect = created;
        ASSERT_NE(second.Create(parent, rect, nullptr, WS_CHILD | WS_VISIBLE), nullptr);
        ::RedrawWindow(second, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        MessagePump::PumpPending();
        brush = StripState(second).BkgBrush().get();
        left = StripState(second).SepPenLeft().get();
        right = StripState(second).SepPenRight().get();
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
