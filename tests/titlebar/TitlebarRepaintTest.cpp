// The bar's repaints from its kept rendering, and a live resize without blank frames (the module's
// objects linked into the test, so that a fresh rendering can be forced): every repaint equals a
// fresh rendering after each kind of change, and no frame of a resize sweep, captured right after
// each resize and again after the pending paints, shows a part drawn before as background only.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libTitle/host/BASUserDefaults.h"
#include "libTitle/host/Utils.h"
#include "libTitle/services/Globals.h"
#include "libTitle/link/HandleCommand.h"
#include "libTitle/link/RegisterModule.h"
#include "libTitle/titlebar/DhTitlebarDelegate.h"
#include "libTitle/titlebar/TitleText.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/MessagePump.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestColours.h"
#include "tests/support/TestWindow.h"
#include "tests/support/WindowCapture.h"
#include "tests/titlebar/DhTitlebarDelegateTestApi.h"
#include "winframe/GdiHandle.h"

namespace {

DhTitlebarDelegateTestApi Api(DhTitlebarDelegate& titlebar) { return DhTitlebarDelegateTestApi(titlebar); }

using testsupport::MessagePump;
using testsupport::WindowCapture;

constexpr COLORREF kBackground = testsupport::kTestBackground;
constexpr COLORREF kInk = RGB(0xE0, 0x30, 0x30);
constexpr COLORREF kPressedInk = RGB(0x30, 0xE0, 0x30);
constexpr int kImageSize = 24;

class TitlebarRepaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::UseTestColours("titlebar-repaint-colours.ini", "color:title:sep:left = #FF8000\n"
                                                                    "color:title:sep:right = #00FFFF\n");
        // Opaque images, so that a button shows as ink and never as background.
        const std::vector<std::string>& keys = testsupport::ButtonImages::Keys();
        for (size_t i = 0; i < keys.size(); ++i) {
            auto image = std::make_unique<Gdiplus::Bitmap>(kImageSize, kImageSize, PixelFormat32bppARGB);
            const COLORREF ink = i % 2 == 0 ? kInk : kPressedInk;
            Gdiplus::SolidBrush brush(Gdiplus::Color(255, GetRValue(ink), GetGValue(ink), GetBValue(ink)));
            Gdiplus::Graphics(image.get()).FillRectangle(&brush, 0, 0, kImageSize, kImageSize);
            host.Images()[keys[i]] = image.get();
            images.push_back(std::move(image));
        }
    }
    void TearDown() override { BASUserDefaults::SetSettingsFile(nullptr); }

    DhTitlebarDelegate& CreateBar(float scale, int width, const std::wstring& title = L"Gearloft Studio",
                                  int64_t options = 0)
    {
        host.SetDpiScale(scale);
        RegisterModule(&host.Host());
        if (options != 0)
            host.SendOptions(options);
        bar = host.CreateTitlebar(parent, RECT{0, 0, width, static_cast<int>(40 * scale)}, title);
        MessagePump::PumpPending();
        return *g_titlebar;
    }

    // Whatever is pending painted, then the bar as it is on screen.
    WindowCapture Settled()
    {
        ::UpdateWindow(bar);
        MessagePump::PumpPending();
        return WindowCapture(bar);
    }

    // The bar rendered anew: the bar's, its title's and the strip's kept renderings dropped, everything repainted.
    WindowCapture Fresh()
    {
        Api(*g_titlebar).Rendered().Invalidate();
        Api(*g_titlebar).KeptTitleCopies().Forget();
        Api(*g_titlebar).StripState().Rendered().Invalidate();
        ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        MessagePump::PumpPending();
        return WindowCapture(bar);
    }

    // A repaint of the whole bar from what is kept (nothing forced anew).
    WindowCapture Repainted()
    {
        ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        MessagePump::PumpPending();
        return WindowCapture(bar);
    }

    static RECT InBar(HWND window, HWND barWindow)
    {
        RECT rect = {};
        ::GetWindowRect(window, &rect);
        ::MapWindowPoints(HWND_DESKTOP, barWindow, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    // The parts drawn on the bar now, each as a rectangle in the bar's client coordinates with a name.
    struct Part {
        std::string name;
        RECT area;
    };
    std::vector<Part> Parts() const
    {
        std::vector<Part> parts;
        DhTitlebarDelegate& t = *g_titlebar;
        const Gdiplus::RectF& title = Api(t).TitleRect();
        RECT client = {};
        ::GetClientRect(bar, &client);
        parts.push_back({"title", RECT{0, static_cast<LONG>(title.Y), client.right,
                                       static_cast<LONG>(title.Y + title.Height)}});
        parts.push_back({"part area", Api(t).PartRect()});
        for (DhSwitchButton* tab : Api(t).Tabs())
            parts.push_back({"tab", InBar(*tab, bar)});
        DhTitlebarRightWindow& strip = Api(t).Strip();
        const RECT stripArea = InBar(strip, bar);
        for (HWND button = ::GetWindow(strip, GW_CHILD); button; button = ::GetWindow(button, GW_HWNDNEXT))
            if (::IsWindowVisible(button))
                parts.push_back({"button " + std::to_string(::GetDlgCtrlID(button)), InBar(button, bar)});
        const int x = stripArea.left + StripState(strip).HelpRight() + CurrentDpiScale().Scaled(4.0f);
        parts.push_back({"separator", RECT{x, stripArea.top, x + 2, stripArea.bottom}});
        return parts;
    }

    // Fails for every part whose pixels on the bar are all background.
    void ExpectNoBlankPart(const WindowCapture& shot, const std::vector<Part>& parts, const std::string& when)
    {
        for (const Part& part : parts) {
            RECT area = part.area;
            RECT bounds = {0, 0, shot.Width(), shot.Height()};
            if (!::IntersectRect(&area, &area, &bounds))
                continue;
            const int pixels = (area.right - area.left) * (area.bottom - area.top);
            EXPECT_LT(shot.CountPixels(kBackground, &area), pixels) << part.name << " shows as background " << when;
        }
    }

    void ResizeSweep(float scale, int64_t options = 0)
    {
        const int startWidth = 1000;
        CreateBar(scale, startWidth, L"Gearloft Studio", options);
        host.ChangeSize(startWidth);
        Settled();
        const int widths[] = {1040, 1100, 1160, 1160, 1080, 980, 900, 860, 860, 940, 1010};
        for (int width : widths) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", width " << width);
            host.ChangeSize(width);
            const WindowCapture returned(bar);
            // Each part where the resize has put it: shown there, or still its old pixels, never blank.
            ExpectNoBlankPart(returned, Parts(), "right after the resize returned");
            const WindowCapture settled = Settled();
            ExpectNoBlankPart(settled, Parts(), "after the pending paints");
            if (HasFailure()) {
                returned.SavePng(WindowCapture::DiagnosticPath(L"returned"));
                settled.SavePng(WindowCapture::DiagnosticPath(L"settled"));
                return;
            }
        }
        const WindowCapture last = Settled();
        const WindowCapture fresh = Fresh();
        EXPECT_EQ(WindowCapture::DifferentPixels(last, fresh), 0);
    }

    // The bar's own pixels drawn afresh, as its rendering draws them, off-screen and without touching
    // what the bar keeps: its fills, then its title line where the bar has placed it.
    WindowCapture DrawnAnew(DhTitlebarDelegate& t) const
    {
        RECT client = {};
        ::GetClientRect(bar, &client);
        WTL::UniqueMemoryDc dc;
        WTL::CBitmap bitmap;
        {
            WTL::CClientDC screen(nullptr);
            dc.reset(::CreateCompatibleDC(screen));
            bitmap.reset(::CreateCompatibleBitmap(screen, client.right, client.bottom));
        }
        WTL::SelectObjectGuard selectBitmap(dc.get(), bitmap.get());
        ::FillRect(dc.get(), &client, Api(t).BkgBrushOwner());
        ::FillRect(dc.get(), &Api(t).PartRect(), Api(t).PartBrushOwner());
        {
            Gdiplus::Graphics graphics(dc.get());
            graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
            Gdiplus::Color colour(255, GetRValue(Api(t).TitleColor()), GetGValue(Api(t).TitleColor()),
                                  GetBValue(Api(t).TitleColor()));
            const bool cut = Api(t).TitleCut();
            TitleText::DrawLine(graphics, Api(t).TitleRect(), cut ? Api(t).ShownTitle().c_str() : Api(t).Title().c_str(),
                                Api(t).TitleFont(), &colour, WTL::IsMirroredWindow(bar),
                                cut ? TitleText::Placement::AtReadingStart : TitleText::Placement::Centred);
        }
        return WindowCapture::FromDc(dc.get(), client);
    }

    // Pixels that differ between a capture of the bar and one of its own pixels, where no child covers it.
    int DifferingOutsideChildren(const WindowCapture& shot, const WindowCapture& own) const
    {
        std::vector<RECT> children;
        for (HWND child = ::GetWindow(bar, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (::IsWindowVisible(child))
                children.push_back(InBar(child, bar));
        if (shot.Width() != own.Width() || shot.Height() != own.Height())
            return -1;
        int differing = 0;
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = 0; x < shot.Width(); ++x) {
                // The children's places come as the user sees them in a mirrored bar too.
                const POINT point = {WTL::IsMirroredWindow(bar) ? shot.Width() - 1 - x : x, y};
                bool covered = false;
                for (const RECT& child : children)
                    covered = covered || ::PtInRect(&child, point);
                if (!covered && shot.Pixel(x, y) != own.Pixel(x, y))
                    ++differing;
            }
        return differing;
    }

    // A sweep from the widest width to the narrowest, one pixel at a time, the places it must take the
    // title to (centred over the bar, centred in the free band beside the tabs, cut, centred with the part
    // area ending at it), and the fewest steps that copy the title instead of drawing it.
    struct CopiedTitleCase {
        float scale;
        const wchar_t* title;
        bool rightToLeft;
        int widest;
        int narrowest;
        bool centred;
        bool inTheBand;
        bool cut;
        bool partAtTheTitle;
        unsigned fewestCopies;
    };

    void CopiedTitleSweep(const CopiedTitleCase& c)
    {
        if (c.rightToLeft)
            ::SetWindowLongW(parent, GWL_EXSTYLE, ::GetWindowLongW(parent, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
        DhTitlebarDelegate& t = CreateBar(c.scale, c.widest, c.title);
        host.ChangeSize(c.widest);
        Settled();
        const unsigned copiedBefore = Api(t).KeptTitleCopies().CopiesShown();
        int widths = 0;
        bool centred = false;
        bool inTheBand = false;
        bool cut = false;
        bool partAtTheTitle = false;
        for (int width = c.widest; width >= c.narrowest; --width) {
            SCOPED_TRACE(testing::Message() << "width " << width);
            host.ChangeSize(width);
            const WindowCapture settled = Settled();
            const bool wholeBar = Api(t).TitleRect().Width == static_cast<float>(width);
            const float titleLeft = (static_cast<float>(width) - Api(t).MeasuredTitle().Width) / 2.0f;
            const RECT part = Api(t).PartRect();
            centred = centred || wholeBar;
            inTheBand = inTheBand || (!wholeBar && !Api(t).TitleCut());
            cut = cut || Api(t).TitleCut();
            partAtTheTitle = partAtTheTitle || (wholeBar && (c.rightToLeft ? static_cast<float>(width - part.left)
                                                                            : static_cast<float>(part.right)) +
                                                                    1.0f >= titleLeft);
            const WindowCapture drawn = DrawnAnew(t);
            ++widths;
            ASSERT_TRUE(drawn.Valid());
            const int differing = DifferingOutsideChildren(settled, drawn);
            EXPECT_EQ(differing, 0);
            if (differing != 0) {
                settled.SavePng(WindowCapture::DiagnosticPath(L"copied"));
                drawn.SavePng(WindowCapture::DiagnosticPath(L"drawn"));
                return;
            }
        }
        const unsigned copies = Api(t).KeptTitleCopies().CopiesShown() - copiedBefore;
        std::printf("%d widths, %u of them copied the title\n", widths, copies);
        EXPECT_GE(copies, c.fewestCopies);
        EXPECT_TRUE(centred || !c.centred);
        EXPECT_TRUE(inTheBand || !c.inTheBand);
        EXPECT_TRUE(cut || !c.cut);
        EXPECT_TRUE(partAtTheTitle || !c.partAtTheTitle);
    }

    std::vector<std::unique_ptr<Gdiplus::Bitmap>> images;
    RecordingHost host;
    testsupport::TestWindow parent{testsupport::TestWindow::Options{1200, 200, true}};
    HWND bar = nullptr;
};

} // namespace

TEST_F(TitlebarRepaintTest, EveryRepaintEqualsAFreshRenderingAfterEachChange)
{
    DhTitlebarDelegate& t = CreateBar(1.5f, 1000);
    // `onScreen`: the change repaints by itself, so what settles on screen must be fresh too. A
    // colour changed behind the bar's back shows with the next repaint.
    struct Change {
        const char* name;
        bool onScreen;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"first resize", true, [&] { host.ChangeSize(1000); }},
        {"wider", true, [&] { host.ChangeSize(1100); }},
        {"narrower", true, [&] { host.ChangeSize(900); }},
        {"same width", true, [&] { host.ChangeSize(900); }},
        // Same length, so the text may stay in the same buffer.
        {"title", true, [&] {
             Api(t).MutableTitle() = L"Studio Gearloft";
             host.ChangeSize(900);
         }},
        {"background colour", false, [&] { Api(t).BkgBrushOwner().reset(::CreateSolidBrush(RGB(0x20, 0x20, 0x60))); }},
        {"part colour", false, [&] { Api(t).PartBrushOwner().reset(::CreateSolidBrush(RGB(0x60, 0x20, 0x20))); }},
        {"strip colour", false, [&] { Api(t).StripState().BkgBrush().reset(::CreateSolidBrush(RGB(0x20, 0x60, 0x20))); }},
        {"maximised", true, [&] { Api(t).Strip().ToggleMaximized(); }},
        {"tab selected", true, [&] { ::SendMessageW(bar, WM_COMMAND, MAKEWPARAM(ID_TAB_GEARLOFT, BN_CLICKED),
                                              reinterpret_cast<LPARAM>(static_cast<HWND>(*Api(t).Tabs().back()))); }},
        {"restored", true, [&] { Api(t).Strip().ToggleMaximized(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        const WindowCapture settled = Settled();
        const WindowCapture repainted = Repainted();
        const WindowCapture fresh = Fresh();
        ASSERT_TRUE(fresh.Valid());
        if (change.onScreen) {
            EXPECT_EQ(WindowCapture::DifferentPixels(settled, fresh), 0);
        }
        EXPECT_EQ(WindowCapture::DifferentPixels(repainted, fresh), 0);
        if (HasFailure()) {
            settled.SavePng(WindowCapture::DiagnosticPath(L"settled"));
            fresh.SavePng(WindowCapture::DiagnosticPath(L"fresh"));
            return;
        }
    }
}

// A resize copies the title from where it was drawn a whole number of pixels away, pixel for pixel.
const wchar_t kLongTitle[] = L"Gearloft Studio - a title long enough to reach the part area";
TEST_F(TitlebarRepaintTest, AtEveryWidthTheCopiedTitleIsAFreshRenderingAt100)
{
    CopiedTitleSweep({1.0f, L"Gearloft Studio", false, 840, 560, true, true, true, false, 100});
}
TEST_F(TitlebarRepaintTest, AtEveryWidthTheCopiedTitleIsAFreshRenderingAt150)
{
    CopiedTitleSweep({1.5f, L"Gear", false, 1180, 850, true, false, false, false, 100});
}
TEST_F(TitlebarRepaintTest, AtEveryWidthTheCopiedTitleIsAFreshRenderingAt200)
{
    CopiedTitleSweep({2.0f, L"Gear", false, 1180, 1000, true, false, false, false, 40});
}
TEST_F(TitlebarRepaintTest, AtEveryWidthTheCopiedTitleIsAFreshRenderingRightToLeftWithThePartAreaAtIt)
{
    CopiedTitleSweep({1.0f, kLongTitle, true, 1100, 900, true, true, true, true, 15});
}
TEST_F(TitlebarRepaintTest, AtEveryWidthTheCopiedTitleIsAFreshRenderingRightToLeftAt100)
{
    CopiedTitleSweep({1.0f, L"Gearloft Studio", true, 840, 560, true, true, true, false, 100});
}
TEST_F(TitlebarRepaintTest, AtEveryWidthTheCopiedTitleIsAFreshRenderingRightToLeftAt150)
{
    CopiedTitleSweep({1.5f, L"Gearloft Studio", true, 1180, 840, true, false, true, false, 100});
}
// Cut to its band the title is drawn at every step (the band's edge clips it anew), and shows right.
TEST_F(TitlebarRepaintTest, AtEveryWidthTheCutTitleIsAFreshRenderingAt150)
{
    CopiedTitleSweep({1.5f, L"Gearloft Studio", false, 1180, 840, true, false, true, false, 0});
}

// A title kept from before a change is not what a resize after it shows: the new title, colour or fill.
TEST_F(TitlebarRepaintTest, AResizeAfterAChangeDrawsTheTitleAnew)
{
    DhTitlebarDelegate& t = CreateBar(1.0f, 800);
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"inactive", [&] { t.SetActive(false); }},
        {"active again", [&] { t.SetActive(true); }},
        {"a title as wide", [&] { t.SetTitle(L"Studio Gearloft"); }},
        {"background colour", [&] { Api(t).BkgBrushOwner().reset(::CreateSolidBrush(RGB(0x20, 0x20, 0x60))); }},
    };
    int width = 800;
    host.ChangeSize(width);
    Settled();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Kept at this half-pixel position and copied once, then the change, then the next such width.
        host.ChangeSize(width += 2);
        Settled();
        const unsigned copied = Api(t).KeptTitleCopies().CopiesShown();
        host.ChangeSize(width += 2);
        Settled();
        ASSERT_GT(Api(t).KeptTitleCopies().CopiesShown(), copied);
        change.apply();
        host.ChangeSize(width += 2);
        const WindowCapture settled = Settled();
        const WindowCapture fresh = Fresh();
        EXPECT_EQ(WindowCapture::DifferentPixels(settled, fresh), 0);
        if (HasFailure()) {
            settled.SavePng(WindowCapture::DiagnosticPath(L"settled"));
            fresh.SavePng(WindowCapture::DiagnosticPath(L"fresh"));
            return;
        }
    }
}

TEST_F(TitlebarRepaintTest, ResizeSweepShowsNoBlankPartAt100) { ResizeSweep(1.0f); }
TEST_F(TitlebarRepaintTest, ResizeSweepShowsNoBlankPartAt150) { ResizeSweep(1.5f); }
TEST_F(TitlebarRepaintTest, ResizeSweepShowsNoBlankPartAt200) { ResizeSweep(2.0f); }
// A bar that clips its children: its redraws leave them alone, and every frame is as complete.
TEST_F(TitlebarRepaintTest, ClippingChildrenResizeSweepShowsNoBlankPartAt100)
{
    ResizeSweep(1.0f, LIBTITLE_OPTION_CLIP_CHILDREN);
}
TEST_F(TitlebarRepaintTest, ClippingChildrenResizeSweepShowsNoBlankPartAt200)
{
    ResizeSweep(2.0f, LIBTITLE_OPTION_CLIP_CHILDREN);
}

namespace {
int g_tabPaints = 0;
HWND g_watchedTabs[2] = {};
LRESULT CALLBACK CountTabPaints(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_PAINT &&
        (message->hwnd == g_watchedTabs[0] || message->hwnd == g_watchedTabs[1]))
        ++g_tabPaints;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
} // namespace

// Without the option the bar's redraw of its old area repaints the tabs in it too, as a resize always
// did; with it, the tabs, which a resize does not move, are not painted at all.
class TitlebarClipChildrenTest : public TitlebarRepaintTest, public ::testing::WithParamInterface<int64_t> {};

TEST_P(TitlebarClipChildrenTest, AResizeRepaintsTheTabsOnlyWithoutTheOption)
{
    const int64_t options = GetParam();
    DhTitlebarDelegate& t = CreateBar(1.0f, 1000, L"Gearloft Studio", options);
    EXPECT_EQ((::GetWindowLongPtrW(bar, GWL_STYLE) & WS_CLIPCHILDREN) != 0, options != 0);
    host.ChangeSize(1000);
    Settled();
    ASSERT_FALSE(Api(t).Tabs().empty());
    g_watchedTabs[0] = *Api(t).Tabs().front();
    g_watchedTabs[1] = *Api(t).Tabs().back();
    g_tabPaints = 0;
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, CountTabPaints, nullptr, ::GetCurrentThreadId());
    host.ChangeSize(960);
    Settled();
    ::UnhookWindowsHookEx(hook);
    if (options == 0) {
        EXPECT_GT(g_tabPaints, 0);
    } else {
        EXPECT_EQ(g_tabPaints, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Options, TitlebarClipChildrenTest,
                         ::testing::Values(int64_t(0), int64_t(LIBTITLE_OPTION_CLIP_CHILDREN)),
                         [](const ::testing::TestParamInfo<int64_t>& info) {
                             return info.param ? std::string("ClipChildren") : std::string("Default");
                         });

TEST_F(TitlebarRepaintTest, ATitleFarWiderThanTheBarShowsItsStartCutToItsBand)
{
    // Far wider than any bar, so always cut; odd and even bar widths place the centre on half pixels too.
    std::wstring title;
    for (int i = 0; i < 4000; ++i)
        title += static_cast<wchar_t>(L'a' + (i * 7) % 26);
    title[1990] = L'W';
    title[2010] = L'|';
    DhTitlebarDelegate& t = CreateBar(1.0f, 1000, title);
    for (int width : {1000, 1001, 877}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        host.ChangeSize(width);
        const WindowCapture shot = Settled();
        // Cut: its start and an ellipsis, narrower than the band.
        ASSERT_TRUE(Api(t).TitleCut());
        const std::wstring& shown = Api(t).ShownTitle();
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.back(), L'\u2026');
        EXPECT_EQ(title.compare(0, shown.size() - 1, shown, 0, shown.size() - 1), 0) << "the title's start";
        EXPECT_LT(Api(t).TitleRect().Width, static_cast<float>(width));
        // The cut line drawn as the bar would, afresh.
        WTL::UniqueMemoryDc dc;
        WTL::CBitmap bitmap;
        {
            WTL::CClientDC screen(nullptr);
            dc.reset(::CreateCompatibleDC(screen));
            bitmap.reset(::CreateCompatibleBitmap(screen, shot.Width(), shot.Height()));
        }
        WTL::SelectObjectGuard selectBitmap(dc.get(), bitmap.get());
        RECT client = {0, 0, shot.Width(), shot.Height()};
        ::FillRect(dc.get(), &client, Api(t).BkgBrushOwner());
        ::FillRect(dc.get(), &Api(t).PartRect(), Api(t).PartBrushOwner());
        {
            Gdiplus::Graphics graphics(dc.get());
            graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
            // One line from the band's start: a cut title is anchored where its reading starts.
            Gdiplus::StringFormat format;
            format.SetAlignment(Gdiplus::StringAlignmentNear);
            format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
            format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
            format.SetTrimming(Gdiplus::StringTrimmingNone);
            Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0xF0, 0xE0, 0x10));
            graphics.DrawString(Api(t).ShownTitle().c_str(), -1, Api(t).TitleFont(), Api(t).TitleRect(), &format,
                                &brush);
        }
        const WindowCapture whole = WindowCapture::FromDc(dc.get(), client);
        // Compared where no child window covers the bar.
        std::vector<RECT> children;
        for (HWND child = ::GetWindow(bar, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (::IsWindowVisible(child))
                children.push_back(InBar(child, bar));
        int compared = 0;
        int differing = 0;
        int ink = 0;
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = 0; x < shot.Width(); ++x) {
                const POINT point = {x, y};
                bool covered = false;
                for (const RECT& child : children)
                    covered = covered || ::PtInRect(&child, point);
                if (covered)
                    continue;
                ++compared;
                differing += shot.Pixel(x, y) != whole.Pixel(x, y) ? 1 : 0;
                ink += whole.Pixel(x, y) == testsupport::kTestTitle ? 1 : 0;
            }
        EXPECT_GT(ink, 100); // the line does show
        EXPECT_EQ(differing, 0) << "of " << compared;
        if (HasFailure()) {
            shot.SavePng(WindowCapture::DiagnosticPath(L"bar"));
            whole.SavePng(WindowCapture::DiagnosticPath(L"whole"));
            return;
        }
    }
}
