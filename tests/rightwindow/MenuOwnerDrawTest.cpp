// Measuring and drawing of the owner-drawn menu items, on a memory DC read back as pixels.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/rightwindow/MenuDriver.h"
#include "tests/rightwindow/StripFixture.h"
#include "tests/support/GdiObjectCounter.h"
#include "tests/support/WindowCapture.h"
#include "winframe/GdiHandle.h"

using testsupport::WindowCapture;

namespace {

// Three distinct colours let a pixel count tell text, item background and untouched canvas apart.
constexpr COLORREF kText = RGB(0x10, 0x20, 0x30);
constexpr COLORREF kBack = RGB(0xF0, 0xE0, 0xD0);
constexpr COLORREF kCanvas = RGB(0x00, 0x80, 0x00);
constexpr int kCanvasWidth = 240;
constexpr int kCanvasHeight = 120;
const wchar_t kLabel[] = L"Tutorial";

// The bounding box of the pixels of a capture unlike its top-left corner.
struct InkBox {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = -1; // exclusive
    int bottom = -1;
    bool Found() const { return right >= 0; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    static InkBox Of(const WindowCapture& shot)
    {
        InkBox box;
        const COLORREF back = shot.Pixel(0, 0);
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = 0; x < shot.Width(); ++x)
                if (shot.Pixel(x, y) != back) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }
};

// One entry of the open menu as drawn, and its text drawn alone at (0, 0) in the font it was drawn with.
struct ShownEntry {
    std::wstring text;
    int itemWidth = 0;
    int itemHeight = 0;
    InkBox ink;   // in the item
    InkBox alone; // in the text's own line, drawn alone
    SIZE line = {}; // the text's line, as DrawTextW lays it out
};
std::vector<ShownEntry>* g_shown = nullptr;
HFONT g_entryFont = nullptr; // the host's font the strip was given; null: none

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

LRESULT CALLBACK RecordShownEntries(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    const bool entry = message == WM_DRAWITEM && draw && draw->CtlType == ODT_MENU && draw->itemData && g_shown;
    // The menu's own font, which the entry is drawn in when the host gave none.
    const HGDIOBJ menuFont = entry ? ::GetCurrentObject(draw->hDC, OBJ_FONT) : nullptr;
    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    if (!entry)
        return result;
    ShownEntry shown;
    shown.text = reinterpret_cast<const wchar_t*>(draw->itemData);
    shown.itemWidth = draw->rcItem.right - draw->rcItem.left;
    shown.itemHeight = draw->rcItem.bottom - draw->rcItem.top;
    shown.ink = InkBox::Of(WindowCapture::FromDc(draw->hDC, draw->rcItem));

    WTL::UniqueMemoryDc alone(::CreateCompatibleDC(draw->hDC));
    WTL::CBitmap bitmap(::CreateCompatibleBitmap(draw->hDC, 600, 200));
    WTL::SelectObjectGuard selectBitmap(alone, bitmap);
    WTL::SelectObjectGuard selectFont(alone, g_entryFont ? g_entryFont : menuFont);
    const RECT all = {0, 0, 600, 200};
    WTL::CBrush white(::CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF)));
    ::FillRect(alone, &all, white);
    ::SetBkMode(alone, TRANSPARENT);
    ::SetTextColor(alone, RGB(0, 0, 0));
    RECT line = all;
    ::DrawTextW(alone, shown.text.c_str(), -1, &line, DT_CALCRECT);
    shown.line = SIZE{line.right - line.left, line.bottom - line.top};
    RECT at = all;
    ::DrawTextW(alone, shown.text.c_str(), -1, &at, 0);
    shown.alone = InkBox::Of(WindowCapture::FromDc(alone, all));
    g_shown->push_back(shown);
    return result;
}

class MenuOwnerDrawTest : public StripFixture {
protected:
    void SetUp() override
    {
        AddAllImages();
        CreateStrip(1.0f);
        // Plain pixels: the text is exactly the text colour, never blended.
        font.reset(::CreateFontW(-15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma"));
        StripState(strip).Font() = font.get();
        WTL::CClientDC screen(nullptr);
        canvas.reset(::CreateCompatibleDC(screen));
        bitmap.reset(::CreateCompatibleBitmap(screen, kCanvasWidth, kCanvasHeight));
        oldBitmap = ::SelectObject(canvas, bitmap);
        ClearCanvas();
        ::SetTextColor(canvas, kText);
        ::SetBkColor(canvas, kBack);
        ::SelectObject(canvas, ::GetStockObject(DEFAULT_GUI_FONT));
        entryFont = ::GetCurrentObject(canvas, OBJ_FONT);
    }
    void TearDown() override { ::SelectObject(canvas, oldBitmap); }

    void ClearCanvas()
    {
        WTL::CBrush brush(::CreateSolidBrush(kCanvas));
        RECT all = {0, 0, kCanvasWidth, kCanvasHeight};
        ::FillRect(canvas, &all, brush);
    }

    SIZE LabelSize()
    {
        // The guard puts the previous font back on return, so measuring does not disturb the
        // entryFont comparison.
        WTL::SelectObjectGuard select(canvas, font);
        SIZE size = {};
        ::GetTextExtentPoint32W(canvas, kLabel, static_cast<int>(std::wcslen(kLabel)), &size);
        return size;
    }

    DRAWITEMSTRUCT Item(const RECT& rect, UINT state = 0)
    {
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_MENU;
        item.itemID = 1;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hDC = canvas;
        item.rcItem = rect;
        // The item's text travels as a bare pointer in itemData, for measuring and drawing alike,
        // so the string must outlive the call.
        item.itemData = reinterpret_cast<ULONG_PTR>(kLabel);
        return item;
    }

    // The first row (or column) of `rect` that holds a pixel of `ink`, relative to rect's top (left); -1: none.
    static int FirstInkRow(const WindowCapture& shot, const RECT& rect, COLORREF ink)
    {
        // Rows are the outer loop, so the first hit is the topmost ink. Right and bottom are
        // exclusive, as in any RECT, and the colour must match exactly, which works because the
        // font is not antialiased.
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (shot.Pixel(x, y) == ink)
                    return y - rect.top;
        return -1;
    }
    static int FirstInkColumn(const WindowCapture& shot, const RECT& rect, COLORREF ink)
    {
        // Columns are the outer loop here, so the first hit is the leftmost ink rather than the
        // topmost.
        for (int x = rect.left; x < rect.right; ++x)
            for (int y = rect.top; y < rect.bottom; ++y)
                if (shot.Pixel(x, y) == ink)
                    return x - rect.left;
        return -1;
    }

    WTL::CFont font;
    WTL::UniqueMemoryDc canvas;
    WTL::CBitmap bitmap;
    HGDIOBJ oldBitmap = nullptr;
    HGDIOBJ entryFont = nullptr;
};

// What the measuring is for, as the user sees the open menu: every entry's text shows whole (its ink as wide
// and as tall as the same text drawn alone in the same font), its line at least a check-mark width from the
// item's left and right edges, and its glyphs two rows from its top and bottom. With the host's font and with none
// (then the menu's own font).
TEST_F(MenuOwnerDrawTest, EveryEntryShowsWholeWithRoomAroundItInTheOpenMenu)
{
    ::SetCursorPos(0, ::GetSystemMetrics(SM_CYSCREEN) - 1); // no item under the mouse: none highlighted
    parent.Show();
    for (bool withFont : {true, false}) {
        SCOPED_TRACE(withFont ? "host font" : "no font: the menu's own");
        StripState(strip).Font() = withFont ? font.get() : nullptr;
        g_entryFont = withFont ? font.get() : nullptr;
        std::vector<ShownEntry> shown;
        g_shown = &shown;
        ASSERT_TRUE(::SetWindowSubclass(strip, &RecordShownEntries, 1, 0));
        {
            MenuDriver driver(strip, MenuDriver::Dismiss(), [](HWND menuWindow) { ::UpdateWindow(menuWindow); });
            SendCommand(ID_BTN_SETTING);
            EXPECT_TRUE(driver.Idled());
        }
        ::RemoveWindowSubclass(strip, &RecordShownEntries, 1);
        g_shown = nullptr;

        ASSERT_GE(shown.size(), 11u) << "every text entry is drawn";
        const int check = ::GetSystemMetrics(SM_CXMENUCHECK);
        for (const ShownEntry& entry : shown) {
            SCOPED_TRACE(Narrow(entry.text));
            ASSERT_TRUE(entry.ink.Found()) << "nothing drawn";
            ASSERT_TRUE(entry.alone.Found());
            EXPECT_EQ(entry.ink.Width(), entry.alone.Width()) << "the text is cut";
            EXPECT_EQ(entry.ink.Height(), entry.alone.Height()) << "the text is cut";
            // Where the text's line lies in the item: its ink less where the ink lies in the line.
            const int lineLeft = entry.ink.left - entry.alone.left;
            EXPECT_GE(lineLeft, check);
            EXPECT_GE(entry.itemWidth - (lineLeft + entry.line.cx), check);
            // The glyphs themselves have room above and below: the item centres them as drawn, so the line's
            // internal leading may reach above the item's top.
            EXPECT_GE(entry.ink.top, 2);
            EXPECT_GE(entry.itemHeight - entry.ink.bottom, 2);
        }
    }
}

// Through the window's message map, as the menu loop sends it.
TEST_F(MenuOwnerDrawTest, MenuItemMessagesAreAnsweredTrueByTheMap)
{
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    measure.itemID = 1;
    measure.itemData = reinterpret_cast<ULONG_PTR>(kLabel);
    EXPECT_EQ(::SendMessageW(strip, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), TRUE);
    const SIZE size = LabelSize();
    EXPECT_GT(measure.itemWidth, static_cast<UINT>(size.cx)) << "room for the text";
    EXPECT_GE(measure.itemHeight, static_cast<UINT>(size.cy));

    const RECT rect = {10, 10, 200, 10 + size.cy + 4};
    DRAWITEMSTRUCT draw = Item(rect);
    EXPECT_EQ(::SendMessageW(strip, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)), TRUE);
    const WindowCapture shot = WindowCapture::FromDc(canvas, RECT{0, 0, kCanvasWidth, kCanvasHeight});
    EXPECT_GT(shot.CountPixels(kText, &rect), 0);
}

TEST_F(MenuOwnerDrawTest, ItemsThatAreNoMenuItemsAreLeftUnhandled)
{
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_LISTBOX;
    // Arbitrary marks that must come back unchanged, which shows that the handler did not touch
    // the structure.
    measure.itemWidth = 77;
    measure.itemHeight = 88;
    measure.itemData = reinterpret_cast<ULONG_PTR>(kLabel);
    // Set to TRUE first, so that the handler itself has to decline the message.
    strip.SetMsgHandled(TRUE);
    strip.MeasureItem(&measure);
    EXPECT_FALSE(strip.IsMsgHandled());
    EXPECT_EQ(measure.itemWidth, 77u);
    EXPECT_EQ(measure.itemHeight, 88u);

    RECT rect = {10, 10, 200, 40};
    DRAWITEMSTRUCT draw = Item(rect);
    draw.CtlType = ODT_BUTTON;
    strip.SetMsgHandled(TRUE);
    strip.DrawItem(&draw);
    EXPECT_FALSE(strip.IsMsgHandled());
    const WindowCapture shot = WindowCapture::FromDc(canvas, RECT{0, 0, kCanvasWidth, kCanvasHeight});
    // All 240 x 120 = 28800 pixels must still have the canvas colour.
    EXPECT_EQ(shot.CountPixels(kCanvas), kCanvasWidth * kCanvasHeight) << "nothing drawn";
}

TEST_F(MenuOwnerDrawTest, SelectedItemInHighlightColoursAndTheDcRestored)
{
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF highlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    // Six rows more than the text leave background above and below it, so both colours are present
    // in the item.
    const RECT rect = {10, 10, 200, 10 + LabelSize().cy + 6};
    DRAWITEMSTRUCT item = Item(rect, ODS_SELECTED);
    strip.SetMsgHandled(FALSE);
    strip.DrawItem(&item);
    EXPECT_TRUE(strip.IsMsgHandled());

    // The item was drawn in highlight colours and the strip's font, so these three checks show
    // that each was put back. A menu's DC is shared by its items, and a leftover colour would show
    // in the next one.
    EXPECT_EQ(::GetTextColor(canvas), kText);
    EXPECT_EQ(::GetBkColor(canvas), kBack);
    EXPECT_EQ(::GetCurrentObject(canvas, OBJ_FONT), entryFont);

    const WindowCapture shot = WindowCapture::FromDc(canvas, RECT{0, 0, kCanvasWidth, kCanvasHeight});
    const int area = (rect.right - rect.left) * (rect.bottom - rect.top);
    const int back = shot.CountPixels(highlight, &rect);
    const int ink = shot.CountPixels(highlightText, &rect);
    EXPECT_GT(ink, 0);
    // The sum holds only without antialiasing: a blended edge pixel would belong to neither count.
    EXPECT_EQ(back + ink, area) << "the whole item is highlight or highlighted text";
    EXPECT_EQ(shot.CountPixels(kCanvas), kCanvasWidth * kCanvasHeight - area) << "nothing outside the item";
}

TEST_F(MenuOwnerDrawTest, UnselectedItemInTheDcsOwnColours)
{
    const RECT rect = {10, 10, 200, 10 + LabelSize().cy + 6};
    DRAWITEMSTRUCT item = Item(rect);
    strip.DrawItem(&item);

    EXPECT_EQ(::GetTextColor(canvas), kText);
    EXPECT_EQ(::GetBkColor(canvas), kBack);
    EXPECT_EQ(::GetCurrentObject(canvas, OBJ_FONT), entryFont);
    const WindowCapture shot = WindowCapture::FromDc(canvas, RECT{0, 0, kCanvasWidth, kCanvasHeight});
    const int area = (rect.right - rect.left) * (rect.bottom - rect.top);
    const int ink = shot.CountPixels(kText, &rect);
    EXPECT_GT(ink, 0);
    // An unselected item fills its background with the DC's background colour. Any canvas pixel
    // left inside the item would make the sum fall short of the area.
    EXPECT_EQ(shot.CountPixels(kBack, &rect) + ink, area);
}

TEST_F(MenuOwnerDrawTest, TextIndentedByTheCheckMarkAndCentredWithTruncation)
{
    const int textHeight = LabelSize().cy;
    // The text's own first ink row and column when drawn at (0, 0).
    const RECT reference = {0, 0, kCanvasWidth, textHeight};
    {
        WTL::SelectObjectGuard select(canvas, font);
        RECT at = reference;
        ::DrawTextW(canvas, kLabel, -1, &at, 0);
    }
    WindowCapture plain = WindowCapture::FromDc(canvas, RECT{0, 0, kCanvasWidth, kCanvasHeight});
    const int inkTop = FirstInkRow(plain, reference, kText);
    const int inkLeft = FirstInkColumn(plain, reference, kText);
    ASSERT_GE(inkTop, 1) << "the glyphs must start below the cell's top for the upward case";

    // The glyphs' box runs from below the font's internal leading to its descenders: that box is centred,
    // an odd row of slack going below it.
    TEXTMETRICW metrics = {};
    {
        WTL::SelectObjectGuard select(canvas, font);
        ::GetTextMetricsW(canvas, &metrics);
    }
    const int leading = metrics.tmInternalLeading;
    ASSERT_GT(leading, 0);
    struct Case {
        int slack;  // item height minus text height
        int shift;  // rows the text moves down from the item's top
    };
    const auto centred = [leading](int slack) { return (slack + leading) / 2 - leading; };
    const Case cases[] = {{0, centred(0)}, {1, centred(1)}, {4, centred(4)}, {5, centred(5)}, {6, centred(6)},
                          {-3, centred(-3)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slack " << c.slack);
        ClearCanvas();
        const RECT rect = {4, 30, 220, 30 + textHeight + c.slack};
        DRAWITEMSTRUCT item = Item(rect);
        strip.DrawItem(&item);
        const WindowCapture shot = WindowCapture::FromDc(canvas, RECT{0, 0, kCanvasWidth, kCanvasHeight});
        const RECT search = {rect.left, rect.top - 4, rect.right, rect.bottom + 4};
        EXPECT_EQ(FirstInkRow(shot, search, kText) - 4, inkTop + c.shift);
        EXPECT_EQ(FirstInkColumn(shot, search, kText), inkLeft + ::GetSystemMetrics(SM_CXMENUCHECK));
    }
}

// Once the menu's items are measured, the widest text lies in the middle of its item, however much wider
// than asked the system made the items, and every other text starts where it starts.
TEST_F(MenuOwnerDrawTest, TheWidestTextIsCentredAndTheOthersStartWithIt)
{
    const wchar_t longLabel[] = L"Frequently Asked Questions";
    SIZE longSize = {};
    {
        WTL::SelectObjectGuard select(canvas, font);
        ::GetTextExtentPoint32W(canvas, longLabel, static_cast<int>(std::wcslen(longLabel)), &longSize);
    }
    // The measuring calls tell the strip how wide the widest text is, so they must come before any
    // DrawItem. The short label goes first, so the later, wider one has to take over.
    for (const wchar_t* label : {kLabel, longLabel}) {
        MEASUREITEMSTRUCT measure = {};
        measure.CtlType = ODT_MENU;
        measure.itemData = reinterpret_cast<ULONG_PTR>(label);
        strip.MeasureItem(&measure);
    }
    // Drawing at the origin gives the label's own offset from text origin to first ink.
    // Subtracting nothing but adding this offset to the expected left edge gives the column where
    // ink must appear.
    const int inkLeft = [&] {
        ClearCanvas();
        WTL::SelectObjectGuard select(canvas, font);
        RECT at = {0, 0, kCanvasWidth, kCanvasHeight};
        ::DrawTextW(canvas, kLabel, -1, &at, 0);
        return FirstInkColumn(WindowCapture::FromDc(canvas, RECT{0, 0, kCanvasWidth, kCanvasHeight}),
                              RECT{0, 0, kCanvasWidth, kCanvasHeight}, kText);
    }();
    const int check = ::GetSystemMetrics(SM_CXMENUCHECK);
    for (int extra : {0, 9, 10}) { // what the system adds beyond the asked width, odd and even
        SCOPED_TRACE(::testing::Message() << "extra " << extra);
        const int width = longSize.cx + 2 * check + extra;
        ASSERT_LE(width + 4, kCanvasWidth);
        // The margin is half the room left by the widest text: an extra of 0 gives exactly check,
        // 9 gives check + 4 because the odd pixel is dropped, and 10 gives check + 5.
        const int expectedLeft = (width - longSize.cx) / 2; // from the item's left edge
        EXPECT_GE(expectedLeft, check);
        for (const wchar_t* label : {kLabel, longLabel}) {
            ClearCanvas();
            const RECT rect = {4, 30, 4 + width, 30 + longSize.cy + 4};
            DRAWITEMSTRUCT item = Item(rect);
            item.itemData = reinterpret_cast<ULONG_PTR>(label);
            strip.DrawItem(&item);
            // inkLeft was taken from kLabel, so only that label's column can be compared with it.
            // The short text must start at the margin worked out for the long one.
            if (label == kLabel) {
                const WindowCapture shot = WindowCapture::FromDc(canvas, RECT{0, 0, kCanvasWidth, kCanvasHeight});
                EXPECT_EQ(FirstInkColumn(shot, rect, kText), inkLeft + expectedLeft);
            }
        }
    }
}

// The item's text is what DrawTextW with format 0 draws of it, wherever the item places it: an '&' marks the
// next letter instead of being drawn and a line break starts a new line.
TEST_F(MenuOwnerDrawTest, TextDrawnWithFormatZero)
{
    const wchar_t label[] = L"Se&nd\nUs";
    SIZE extent = {};
    {
        WTL::SelectObjectGuard select(canvas, font);
        ::GetTextExtentPoint32W(canvas, label, static_cast<int>(std::wcslen(label)), &extent);
    }
    // Tall enough for both lines below where the item centres one line.
    const RECT rect = {4, 10, 220, 10 + 3 * extent.cy + 7};
    const RECT all = {0, 0, kCanvasWidth, kCanvasHeight};

    ClearCanvas();
    {
        WTL::SelectObjectGuard select(canvas, font);
        RECT text = all;
        ::DrawTextW(canvas, label, static_cast<int>(std::wcslen(label)), &text, 0);
    }
    const WindowCapture alone = WindowCapture::FromDc(canvas, all);

    ClearCanvas();
    DRAWITEMSTRUCT item = Item(rect);
    item.itemData = reinterpret_cast<ULONG_PTR>(label);
    strip.DrawItem(&item);
    const WindowCapture drawn = WindowCapture::FromDc(canvas, all);

    // The text's pixels, cut to their own bounding box in each.
    const auto inkBox = [](const WindowCapture& shot) {
        RECT box = {kCanvasWidth, kCanvasHeight, -1, -1};
        for (int y = 0; y < kCanvasHeight; ++y)
            for (int x = 0; x < kCanvasWidth; ++x)
                if (shot.Pixel(x, y) == kText) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    };
    const RECT aloneBox = inkBox(alone);
    const RECT drawnBox = inkBox(drawn);
    ASSERT_GT(aloneBox.right, 0) << "nothing drawn alone";
    ASSERT_GT(drawnBox.right, 0) << "nothing drawn in the item";
    ASSERT_EQ(drawnBox.right - drawnBox.left, aloneBox.right - aloneBox.left);
    ASSERT_EQ(drawnBox.bottom - drawnBox.top, aloneBox.bottom - aloneBox.top);
    EXPECT_GT(aloneBox.bottom - aloneBox.top, extent.cy) << "two lines";
    int differing = 0;
    for (int y = 0; y < aloneBox.bottom - aloneBox.top; ++y)
        for (int x = 0; x < aloneBox.right - aloneBox.left; ++x)
            differing += (alone.Pixel(aloneBox.left + x, aloneBox.top + y) == kText) !=
                         (drawn.Pixel(drawnBox.left + x, drawnBox.top + y) == kText);
    EXPECT_EQ(differing, 0);
}

// Measuring borrows the strip's device context and gives it back every time.
TEST_F(MenuOwnerDrawTest, MeasuringGivesTheDeviceContextBack)
{
    if (testsupport::GdiObjectCounter::Count() < 0)
        GTEST_SKIP() << "GDI objects cannot be counted here";
    MEASUREITEMSTRUCT item = {};
    item.CtlType = ODT_MENU;
    item.itemData = reinterpret_cast<ULONG_PTR>(kLabel);
    strip.MeasureItem(&item); // warm-up: the window system keeps a cached context
    // Created after the warm-up, so the cached context is not counted as growth.
    testsupport::GdiObjectCounter counter;
    // A context kept by each call would add up over the rounds.
    for (int i = 0; i < 50; ++i)
        strip.MeasureItem(&item);
    EXPECT_EQ(counter.Delta(), 0);
}

} // namespace

// A right-to-left menu hands its items a mirrored DC: the text then sits one check-mark width in from
// the item's right edge (right-aligned) and keeps its letters; left to right, from the left edge.
TEST_F(MenuOwnerDrawTest, RightToLeftItemsAreRightAlignedWithUnmirroredText)
{
    const SIZE size = LabelSize();
    const int checkWidth = ::GetSystemMetrics(SM_CXMENUCHECK);
    // Spans the full canvas width, so mirroring maps the item onto itself and the same rectangle
    // serves both layouts.
    const RECT rect = {0, 10, kCanvasWidth, 10 + size.cy + 4};
    struct Case {
        const char* name;
        DWORD layout;
    };
    // Left to right must come first: its picture becomes the reference that the right-to-left pass
    // is compared with.
    const Case cases[] = {{"left to right", 0}, {"right to left", LAYOUT_RTL}};
    WindowCapture reference = WindowCapture::FromDc(canvas, RECT{0, 0, kCanvasWidth, kCanvasHeight});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearCanvas();
        ::SetLayout(canvas, c.layout);
        DRAWITEMSTRUCT draw = Item(rect);
        EXPECT_EQ(::SendMessageW(strip, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)), TRUE);
        ::SetLayout(canvas, 0);
        // The layout is back to 0 before the capture, so pixels are read in the same unmirrored
        // coordinates for both cases.
        const WindowCapture shot = WindowCapture::FromDc(canvas, RECT{0, 0, kCanvasWidth, kCanvasHeight});
        int first = -1;
        int last = -1;
        for (int x = 0; x < kCanvasWidth; ++x)
            for (int y = rect.top; y < rect.bottom; ++y)
                if (shot.Pixel(x, y) == kText) {
                    // Columns are visited from left to right, so the first hit stays and the last
                    // is simply overwritten.
                    first = first < 0 ? x : first;
                    last = x;
                }
        ASSERT_GE(first, 0) << "no text drawn";
        if (c.layout == 0) {
            EXPECT_GE(first, checkWidth);
            // The text box covers columns check to check + width - 1; the bound leaves one pixel
            // for a glyph that overhangs it.
            EXPECT_LT(last, checkWidth + size.cx + 1);
            reference = shot;
            continue;
        }
        // With a check mark 13 wide and a text 50 wide, the ink must end at column 226 or before
        // and start after column 175.
        EXPECT_LE(last, kCanvasWidth - 1 - checkWidth);
        EXPECT_GT(first, kCanvasWidth - 1 - checkWidth - size.cx - 1);
        // The same glyphs, not their mirror image: the text's columns are the left-to-right ones moved (by
        // the mirrored place, give or take the pixel the platform's mirroring of text positions may add).
        const int mirroredShift = (kCanvasWidth - checkWidth - size.cx) - checkWidth;
        // With the same widths the mirrored text box starts at 240 - 13 - 50 = 177 and the other
        // one at 13, a shift of 164; the loop tries 162 to 166.
        int fewest = INT_MAX;
        for (int shift = mirroredShift - 2; shift <= mirroredShift + 2; ++shift) {
            int differing = 0;
            for (int y = rect.top; y < rect.bottom; ++y)
                for (int x = 0; x + shift < kCanvasWidth; ++x)
                    differing += (reference.Pixel(x, y) == kText) != (shot.Pixel(x + shift, y) == kText) ? 1 : 0;
            fewest = std::min(fewest, differing);
        }
        // One shift without a difference is enough. A mirror image of this label would match at
        // none, as its letters are not symmetric.
        EXPECT_EQ(fewest, 0);
        if (HasFailure())
            shot.SavePng(WindowCapture::DiagnosticPath(L"rtl"));
    }
}

namespace {

// The strip at a scale with the host's menu font for it, "font:15:normal" scaled.
class MenuItemAtScaleTest : public StripFixture, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override
    {
        AddAllImages();
        CreateStrip(GetParam());
        font.reset(::CreateFontW(-WTL::DpiScale(GetParam()).Scaled(15.0f), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                                 DEFAULT_PITCH, L"Tahoma"));
        StripState(strip).Font() = font.get();
    }
    WTL::CFont font;
};

} // namespace

// However large the scale, the item's padding grows with it and its text sits in the middle of the
// highlight as drawn: as many rows of highlight above its glyphs as below them, within one.
TEST_P(MenuItemAtScaleTest, TheTextIsCentredInItsHighlightAsDrawn)
{
    const wchar_t label[] = L"Einstellungen";
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    measure.itemID = 2;
    measure.itemData = reinterpret_cast<ULONG_PTR>(label);
    strip.MeasureItem(&measure);
    SIZE text = {};
    {
        WTL::CClientDC dc(strip);
        WTL::SelectObjectGuard select(dc, font);
        ::GetTextExtentPoint32W(dc, label, static_cast<int>(std::wcslen(label)), &text);
    }
    EXPECT_EQ(static_cast<int>(measure.itemHeight) - text.cy, 2 * WTL::DpiScale(GetParam()).Scaled(2.0f));

    const int width = static_cast<int>(measure.itemWidth) + 20;
    const int height = static_cast<int>(measure.itemHeight);
    WTL::CClientDC screen(nullptr);
    WTL::UniqueMemoryDc canvas(::CreateCompatibleDC(screen));
    WTL::CBitmap bitmap(::CreateCompatibleBitmap(screen, width, height));
    WTL::SelectObjectGuard selectBitmap(canvas, bitmap);
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_MENU;
    draw.itemID = 2;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = ODS_SELECTED;
    draw.hDC = canvas;
    draw.rcItem = RECT{0, 0, width, height};
    draw.itemData = reinterpret_cast<ULONG_PTR>(label);
    strip.DrawItem(&draw);
    const WindowCapture shot = WindowCapture::FromDc(canvas, draw.rcItem);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (shot.Pixel(x, y) != highlight) {
                top = top < 0 ? y : top;
                bottom = y;
            }
    ASSERT_GE(top, 0) << "the text shows";
    const int above = top;
    const int below = height - 1 - bottom;
    EXPECT_LE(std::abs(above - below), 1) << above << " rows above the glyphs, " << below << " below";
    EXPECT_GE(below, 1) << "the descender does not touch the highlight's edge";
}

INSTANTIATE_TEST_SUITE_P(Scales, MenuItemAtScaleTest, ::testing::Values(1.0f, 1.5f, 2.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "At" + std::to_string(static_cast<int>(info.param * 100.0f + 0.5f));
                         });
