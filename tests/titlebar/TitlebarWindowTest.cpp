// The title bar window's own messages through the DLL boundary: drag, double-click, erase, control
// colours, reflection and its window class.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "libTitle/host/BASUserDefaults.h"
#include "tests/support/RecordChecks.h"
#include "tests/support/TitlebarFixture.h"

namespace {

using TitlebarWindowTest = TitlebarFixture;
using testsupport::MessagePump;
using testsupport::TestWindow;

// Reflected notifications arrive as this base plus the original message.
constexpr UINT kReflectBase = WM_USER + 0x1c00;
// A value that a default reply of 0 cannot be mistaken for: when the bar returns it, the answer
// came from the probe.
constexpr LRESULT kProbeAnswer = 0x5A5A;

// A child control that records what reaches it and answers reflected messages itself.
class ProbeControl {
public:
    // The window keeps a raw pointer to this object, so a probe has to stay where it was built for
    // as long as its window lives.
    ProbeControl(HWND parent, int id)
    {
        // A static local runs its initialiser once per process. Registering the same class name
        // again would fail, and every probe after the first creates its window from the class that
        // is already there.
        static const ATOM atom = [] {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = &ProbeControl::WindowProc;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.lpszClassName = L"libTitleProbeControl";
            return ::RegisterClassW(&wc);
        }();
        (void)atom;
        // Messages sent while the window is being created find no object pointer yet, because it
        // is stored only after this call returns. WindowProc passes them to DefWindowProcW.
        m_window = ::CreateWindowExW(0, L"libTitleProbeControl", L"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr),
                                     nullptr);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ProbeControl() { ::DestroyWindow(m_window); }
    operator HWND() const { return m_window; }
    std::vector<UINT> received;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<ProbeControl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        // The base works out at 0x0400 + 0x1c00 = 0x2000, above the system's own messages, which
        // end below 0x0400. Creation, paint and destruction therefore take the default path and
        // never show up in the received list.
        if (self && message >= kReflectBase) {
            self->received.push_back(message);
            return kProbeAnswer;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    HWND m_window = nullptr;
};

// Expects exactly one posted caption press on the target, with its point unchanged. The queue has
// to be pumped before this call, since the press is posted and not sent.
void ExpectDragPostedTo(TestWindow& target, LPARAM point)
{
    const std::vector<TestWindow::Message> posted = target.Recorded(WM_NCLBUTTONDOWN);
    // A failed ASSERT leaves only this helper, which keeps posted[0] from being read in an empty
    // list. The calling test carries on.
    ASSERT_EQ(posted.size(), 1u);
    // HTCAPTION is what makes the default window procedure treat the press as one on a real
    // caption and start moving the window.
    EXPECT_EQ(posted[0].wParam, static_cast<WPARAM>(HTCAPTION));
    EXPECT_EQ(posted[0].lParam, point);
}

} // namespace

TEST_F(TitlebarWindowTest, PressPostsCaptionDragToTheTopLevelWindow)
{
    // The bar sits in a child container: the walk climbs through it to the top-level window.
    TestWindow::Options containerOptions;
    // WS_CHILD makes the container a child inside the parent and not a second top-level window, so
    // the bar sits two levels below the window that should get the press.
    containerOptions.style = WS_CHILD | WS_VISIBLE;
    containerOptions.owner = parent;
    containerOptions.x = 0;
    containerOptions.y = 0;
    TestWindow container(containerOptions);
    HWND bar = host.CreateTitlebar(container, RECT{0, 0, 800, 40}, L"Title");
    ASSERT_NE(bar, nullptr);
    parent.Record(WM_NCLBUTTONDOWN, true); // answered here: no move loop
    // The container records too, so that a walk stopping one level early would be seen at the end
    // of the test.
    container.Record(WM_NCLBUTTONDOWN, true);
    const LPARAM point = MAKELPARAM(123, 17);
    EXPECT_EQ(::SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, point), 0);
    // A sent message would already be recorded here. A posted one waits in the queue until
    // PumpPending dispatches it.
    EXPECT_TRUE(parent.Recorded(WM_NCLBUTTONDOWN).empty()) << "posted, not sent";
    MessagePump::PumpPending();
    ExpectDragPostedTo(parent, point);
    EXPECT_TRUE(container.Recorded(WM_NCLBUTTONDOWN).empty());
}

// The press's point goes on bit for bit, also where a coordinate is negative (a capture that started on
// a monitor left of or above the primary one) or at the ends of the 16-bit range.
TEST_F(TitlebarWindowTest, PressPassesItsPointOnUnchanged)
{
    HWND bar = host.CreateTitlebar(parent, RECT{0, 0, 800, 40}, L"Title");
    ASSERT_NE(bar, nullptr);
    parent.Record(WM_NCLBUTTONDOWN, true);
    // MAKELPARAM keeps the low 16 bits of each argument: (-5, -1) packs to 0xFFFFFFFB, and
    // (0x7FFF, 0x8000) to 0x80007FFF, which reads as x 32767 and y -32768. Code that unpacked the
    // words and packed them again with a wrong sign would change such values.
    const LPARAM points[] = {MAKELPARAM(0, 0), MAKELPARAM(-5, -1), MAKELPARAM(0x7FFF, 0x8000),
                             MAKELPARAM(0xFFFF, 12)};
    for (LPARAM point : points) {
        SCOPED_TRACE(point);
        // Without this the press of the round before would still be counted, and the check for
        // exactly one message would fail from the second point on.
        parent.ClearRecorded();
        ::SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, point);
        MessagePump::PumpPending();
        ExpectDragPostedTo(parent, point);
    }
}

TEST_F(TitlebarWindowTest, PressOnABarInAnOwnedWindowPostsToTheOwner)
{
    // No WS_CHILD is set here, so the parent is the window's owner and does not contain it. The
    // walk still has to go on from the owned window to that owner.
    TestWindow::Options ownedOptions;
    ownedOptions.owner = parent;
    TestWindow owned(ownedOptions);
    HWND bar = host.CreateTitlebar(owned, RECT{0, 0, 800, 40}, L"Title");
    ASSERT_NE(bar, nullptr);
    parent.Record(WM_NCLBUTTONDOWN, true);
    owned.Record(WM_NCLBUTTONDOWN, true);
    const LPARAM point = MAKELPARAM(400, 3);
    ::SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, point);
    MessagePump::PumpPending();
    ExpectDragPostedTo(parent, point);
    // The owned window must not see the press as well, or one drag would try to move two windows.
    EXPECT_TRUE(owned.Recorded(WM_NCLBUTTONDOWN).empty());
}

TEST_F(TitlebarWindowTest, DoubleClickTogglesMaximiseAndTellsTheHost)
{
    HWND bar = CreateBar();
    // The strip is the bar's child with ID 0, and the maximise and restore buttons are children of
    // the strip, not of the bar. Both buttons exist all the time; only their visibility changes.
    HWND strip = ChildWithId(bar, 0);
    ASSERT_NE(strip, nullptr);
    HWND maxButton = ChildWithId(strip, 5058);
    HWND resetButton = ChildWithId(strip, 5059);
    ASSERT_NE(maxButton, nullptr);
    ASSERT_NE(resetButton, nullptr);
    // The parent stays hidden: the buttons' own WS_VISIBLE tells which one shows.
    auto shown = [](HWND window) { return (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; };
    EXPECT_TRUE(shown(maxButton));
    EXPECT_FALSE(shown(resetButton));
    // Drops whatever creating the bar brought in, so that the counts below cover the two
    // double-clicks alone.
    host.ClearReceived();

    // The first double-click swaps maximise for restore, and the second, at another point of the
    // bar, swaps them back. Each one tells the host once.
    EXPECT_EQ(::SendMessageW(bar, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(300, 10)), 0);
    EXPECT_FALSE(shown(maxButton));
    EXPECT_TRUE(shown(resetButton));
    EXPECT_EQ(host.Count("LIBTITLE_COMMAND_PRESS_MAX_OR_RESET"), 1);

    ::SendMessageW(bar, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(shown(maxButton));
    EXPECT_FALSE(shown(resetButton));
    ASSERT_EQ(host.Count("LIBTITLE_COMMAND_PRESS_MAX_OR_RESET"), 2);
    for (const ReceivedRecord& record : host.RecordsOf("LIBTITLE_COMMAND_PRESS_MAX_OR_RESET"))
        ExpectZeroExcept(record, {Field::Command});
    // The total equals the count of the one command, so the double-clicks sent the host nothing
    // else.
    EXPECT_EQ(host.Received().size(), 2u);
}

// Both windows paint their whole area from an off-screen copy: an erase would only blank them until
// then (the class brush would fill the DC).
TEST_F(TitlebarWindowTest, EraseAnswersOneAndPaintsNothing)
{
    HWND bar = CreateBar();
    HWND strip = ChildWithId(bar, 0);
    ASSERT_NE(strip, nullptr);
    const struct {
        const char* name;
        HWND window;
    } windows[] = {{"bar", bar}, {"strip", strip}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        // The bitmap is made from the screen DC on purpose: a fresh memory DC holds a monochrome
        // bitmap, and one compatible with that could not keep the sentinel's colour.
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 16);
        ::ReleaseDC(nullptr, screen);
        // The DC's first bitmap is kept to be selected back at the end, because a bitmap must not
        // be deleted while a DC still holds it.
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        HBRUSH sentinel = ::CreateSolidBrush(RGB(1, 2, 3));
        RECT all = {0, 0, 16, 16};
        ::FillRect(dc, &all, sentinel);
        // The answer 1 tells Windows that the background is dealt with, so BeginPaint does not ask
        // for another erase.
        EXPECT_EQ(::SendMessageW(w.window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
        // Opposite corners of the 16 by 16 bitmap still show the sentinel. The default handling
        // would have filled the area with the class brush.
        EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(1, 2, 3));
        EXPECT_EQ(::GetPixel(dc, 15, 15), RGB(1, 2, 3));
        ::SelectObject(dc, old);
        ::DeleteObject(sentinel);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
}

TEST_F(TitlebarWindowTest, ControlColoursAnswerTheNullBrushAndTransparentMode)
{
    HWND bar = CreateBar();
    ProbeControl control(bar, 4242);
    for (UINT message : {static_cast<UINT>(WM_CTLCOLORSTATIC), static_cast<UINT>(WM_CTLCOLORBTN)}) {
        SCOPED_TRACE(message);
        // The mode is set to OPAQUE first, so a TRANSPARENT result can only come from the bar's
        // handling of the message.
        HDC dc = ::CreateCompatibleDC(nullptr);
        ::SetBkMode(dc, OPAQUE);
        const LRESULT brush = ::SendMessageW(bar, message, reinterpret_cast<WPARAM>(dc),
                                             reinterpret_cast<LPARAM>(static_cast<HWND>(control)));
        // A stock brush needs no freeing by either side. As it paints nothing, whatever lies
        // behind the control stays visible.
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH)));
        EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);
        ::DeleteDC(dc);
    }
    EXPECT_TRUE(control.received.empty()) << "answered by the bar, not reflected";
}

TEST_F(TitlebarWindowTest, OtherChildCommandsAreReflectedAndTabIdsAreNot)
{
    HWND bar = CreateBar();
    ProbeControl control(bar, 4242);
    host.ClearReceived();
    // For WM_COMMAND the control's handle travels in lParam. The bar sends the message back to
    // that window with the base added and returns the control's own answer to the caller.
    const LRESULT reflected = ::SendMessageW(bar, WM_COMMAND, MAKEWPARAM(4242, BN_CLICKED),
                                             reinterpret_cast<LPARAM>(static_cast<HWND>(control)));
    EXPECT_EQ(reflected, kProbeAnswer);
    ASSERT_EQ(control.received.size(), 1u);
    // WM_COMMAND is 0x0111, so the probe sees 0x2000 + 0x0111 = 0x2111.
    EXPECT_EQ(control.received[0], kReflectBase + WM_COMMAND);

    // IDs 5000 to 5003 go to the tab handler, even from a window that is no tab: nothing happens.
    control.received.clear();
    // The same probe handle goes along as before, so the ID alone decides. An answer of 0 instead
    // of kProbeAnswer shows that the command was not reflected.
    for (WORD id : {5000, 5001, 5002, 5003}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(::SendMessageW(bar, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(static_cast<HWND>(control))),
                  0);
    }
    EXPECT_TRUE(control.received.empty());
    // The host was last cleared before the reflected command, so this covers that command and the
    // four tab IDs together.
    EXPECT_TRUE(host.Received().empty());
}

TEST_F(TitlebarWindowTest, WindowClassesGetDoubleClicksAndTheBarBackground)
{
    HWND bar = CreateBar();
    HWND strip = ChildWithId(bar, 0);
    ASSERT_NE(strip, nullptr);
    for (HWND window : {bar, strip}) {
        // Windows sends WM_LBUTTONDBLCLK only to classes with CS_DBLCLKS; without it the
        // double-click on the bar would arrive as two plain presses. The two redraw styles
        // invalidate the whole window whenever its width or height changes.
        EXPECT_EQ(::GetClassLongW(window, GCL_STYLE), static_cast<DWORD>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
        EXPECT_EQ(reinterpret_cast<HCURSOR>(::GetClassLongPtrW(window, GCLP_HCURSOR)), ::LoadCursorW(nullptr, IDC_ARROW));
    }
    EXPECT_EQ(::GetWindowLongW(strip, GWL_STYLE), static_cast<LONG>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(::GetWindowLongW(strip, GWL_EXSTYLE), 0);
    const auto barBrush = reinterpret_cast<HBRUSH>(::GetClassLongPtrW(bar, GCLP_HBRBACKGROUND));
    const auto stripBrush = reinterpret_cast<HBRUSH>(::GetClassLongPtrW(strip, GCLP_HBRBACKGROUND));
    EXPECT_EQ(barBrush, stripBrush);
    LOGBRUSH logBrush = {};
    // GetObjectW returns the number of bytes it filled in. The full size shows that the class
    // holds a real brush handle and not a system colour index, which the same class field may also
    // carry.
    ASSERT_EQ(::GetObjectW(barBrush, sizeof(logBrush), &logBrush), static_cast<int>(sizeof(logBrush)));
    EXPECT_EQ(logBrush.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(logBrush.lbColor, BASUserDefaults::DefaultRGB("color:title:background"));
}
