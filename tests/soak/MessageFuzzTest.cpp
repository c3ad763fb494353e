// A seeded random driver of the windows' message procedures: thousands of messages with random
// parameters to the bar, the strip, the tabs and the buttons. Messages that carry a pointer get a valid
// structure or null; handles are the test's own or null. Afterwards the bar must still paint and answer,
// and no GDI object or window may have been left behind.
//
// Left out, because the window system itself acts on them as asked: the ones that destroy or close a
// window, system commands, non-client presses, the right button's release and F10 or Alt (their default
// handling runs modal move or menu loops),
// WM_SETREDRAW(FALSE), and the settings button with its command (its popup menu is a modal loop of its
// own, driven by the menu tests).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "libTitle/host/BASUtilityApp.h"
#include "libTitle/host/ControlMessages.h"
#include "libTitle/rightwindow/DhTitlebarRightWindow.h"
#include "libTitle/titlebar/DhTitlebarDelegate.h"
#include "tests/support/SoakFixture.h"
#include "tests/support/CoutCapture.h"
#include "tests/support/GdiObjectCounter.h"
#include "winframe/GdiHandle.h"

namespace {

using testsupport::GdiObjectCounter;

constexpr int kMessagesPerRun = 6000;
constexpr int kPumpEvery = 40;

// Messages without pointers, with random parameters.
const UINT kPlainMessages[] = {
    WM_MOUSEMOVE,     WM_LBUTTONDOWN,   WM_LBUTTONUP,      WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
    WM_MBUTTONDOWN,   WM_MBUTTONUP,     WM_MOUSEWHEEL,     WM_MOUSELEAVE,    WM_MOUSEHOVER,   WM_KEYDOWN,
    WM_KEYUP,         WM_CHAR,          WM_SETFOCUS,       WM_KILLFOCUS,     WM_ENABLE,       WM_SHOWWINDOW,
    WM_CANCELMODE,    WM_CAPTURECHANGED, WM_SIZE,          WM_MOVE,          WM_NCHITTEST,    WM_SETCURSOR,
    WM_MOUSEACTIVATE, WM_THEMECHANGED,  WM_SYSCOLORCHANGE, WM_GETFONT,       WM_QUERYUISTATE, WM_UPDATEUISTATE,
    WM_ACTIVATE,      WM_NCACTIVATE,    WM_TIMER,          WM_PAINT,         WM_SETREDRAW,    WM_USER,
    WM_USER + 1,      WM_APP,           WM_APP + 7,        0x7FFF,           BM_CLICK,        BM_SETSTATE,
};
// Messages whose wParam or lParam is a handle: the test's own windows, device context and font, or null.
const UINT kHandleMessages[] = {WM_COMMAND,      WM_CTLCOLORBTN,   WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT,
                                WM_ERASEBKGND,   WM_PRINTCLIENT,   WM_HSCROLL,        WM_VSCROLL,
                                WM_PARENTNOTIFY, WM_SETFONT,       ATL::OCM_COMMAND,  ATL::OCM_CTLCOLORBTN};
// Messages that carry a structure.
const UINT kStructureMessages[] = {WM_CREATE,     WM_DRAWITEM,          WM_MEASUREITEM,      WM_NOTIFY,
                                   WM_COMPAREITEM, WM_DELETEITEM,       WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
                                   WM_GETMINMAXINFO, WM_SETTEXT,        WM_GETTEXT,          WM_GETDLGCODE,
                                   WM_SIZING,     WM_MOVING,            ATL::OCM_DRAWITEM,   ATL::OCM_NOTIFY};

const wchar_t* const kTexts[] = {L"", L"Settings", L"a much longer text than any menu item would carry, on and on"};

void __cdecl IgnoreUrl(const char*) {}

class MessageFuzzTest : public SoakFixture, public ::testing::WithParamInterface<uint32_t> {
protected:
    void SetUp() override
    {
        SoakFixture::SetUp();
        AddStripImages();
        host.Urls()["url:help"] = "https://example.com/help";
        host.Urls()["url:product"] = "https://example.com/product";
        BASUtilityApp::SetOpenUrlSink(&IgnoreUrl);
        if (const int64_t options = Options())
            host.SendOptions(options);
        ASSERT_NO_FATAL_FAILURE(MakeShownBar(bar, strip));
        targets = {bar, strip};
        for (int id : {ID_TAB_MY_DEVICE, ID_TAB_GEARLOFT})
            targets.push_back(ChildWithId(bar, id));
        for (int id : {ID_BTN_MIN, ID_BTN_CLOSE, ID_BTN_HOME, ID_BTN_HELP, ID_BTN_MAX, ID_BTN_RESET})
            targets.push_back(ChildWithId(strip, id));
        for (HWND target : targets)
            ASSERT_TRUE(target);
        dc.reset(::CreateCompatibleDC(nullptr));
        bitmap.reset(::CreateCompatibleBitmap(screen(), 64, 64));
        previousBitmap = ::SelectObject(dc.get(), bitmap.get());
        font = host.FontsAnswered().empty() ? nullptr : host.FontsAnswered()[0];
    }
    void TearDown() override
    {
        ::SelectObject(dc.get(), previousBitmap);
        BASUtilityApp::SetOpenUrlSink(nullptr);
        SoakFixture::TearDown();
    }

    // The options the bar is made with.
    virtual int64_t Options() const { return 0; }

    HDC screen()
    {
        static HDC screenDc = ::GetDC(nullptr);
        return screenDc;
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    bool Chance(int percent) { return Uniform(0, 99) < percent; }
    template <typename T, size_t N>
    T Pick(const T (&items)[N])
    {
        return items[Uniform(0, static_cast<int>(N) - 1)];
    }
    uint32_t AnyWord() { return static_cast<uint32_t>(rng()); }

    // A parameter as messages tend to carry them: zero, a flag, a point near the bar, or anything.
    uintptr_t AnyParameter()
    {
        switch (Uniform(0, 4)) {
        case 0:
            return 0;
        case 1:
            return static_cast<uintptr_t>(Uniform(0, 3));
        case 2:
            return static_cast<uintptr_t>(MAKELPARAM(Uniform(-50, kBarWidth + 50), Uniform(-20, kBarHeight + 20)));
        case 3:
            return static_cast<uintptr_t>(MAKEWPARAM(Uniform(5000, 5060), Uniform(0, 3)));
        default:
            return AnyWord();
        }
    }
    HWND AnyWindow() { return Chance(20) ? nullptr : targets[Uniform(0, static_cast<int>(targets.size()) - 1)]; }
    ULONG_PTR AnyItemData() { return Chance(50) ? 0 : reinterpret_cast<ULONG_PTR>(Pick(kTexts)); }
    RECT AnyRect()
    {
        const int left = Uniform(-100, 300);
        const int top = Uniform(-50, 100);
        return RECT{left, top, left + Uniform(-10, 300), top + Uniform(-10, 100)};
    }

    void SendOne()
    {
        const HWND target = targets[Uniform(0, static_cast<int>(targets.size()) - 1)];
        const int kind = Uniform(0, 99);
        UINT message;
        WPARAM wParam = AnyParameter();
        LPARAM lParam = static_cast<LPARAM>(AnyParameter());
        if (kind < 55) {
            message = Pick(kPlainMessages);
            if (message == WM_TIMER)
                lParam = 0; // a non-null lParam is a callback that the default procedure calls
            if (message == WM_SETREDRAW)
                wParam = TRUE;
            if (message == WM_PAINT)
                wParam = 0;
            // F10 and Alt enter the window menu's modal loop through the default procedure.
            if ((message == WM_KEYDOWN || message == WM_KEYUP) && (wParam == VK_F10 || wParam == VK_MENU))
                wParam = 'A';
        } else if (kind < 80) {
            message = Pick(kHandleMessages);
            switch (message) {
            case WM_COMMAND:
            case ATL::OCM_COMMAND:
                lParam = reinterpret_cast<LPARAM>(AnyWindow());
                // The settings command opens a modal menu.
                if (LOWORD(wParam) == ID_BTN_SETTING)
                    wParam = MAKEWPARAM(ID_BTN_HOME, HIWORD(wParam));
                break;
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORSTATIC:
            case WM_CTLCOLOREDIT:
            case ATL::OCM_CTLCOLORBTN:
                wParam = Chance(80) ? reinterpret_cast<WPARAM>(dc.get()) : 0;
                lParam = reinterpret_cast<LPARAM>(AnyWindow());
                break;
            case WM_ERASEBKGND:
            case WM_PRINTCLIENT:
                wParam = Chance(80) ? reinterpret_cast<WPARAM>(dc.get()) : 0;
                break;
            case WM_HSCROLL:
            case WM_VSCROLL:
                lParam = reinterpret_cast<LPARAM>(AnyWindow());
                break;
            case WM_PARENTNOTIFY:
                wParam = MAKEWPARAM(Pick({static_cast<UINT>(WM_CREATE), static_cast<UINT>(WM_DESTROY), static_cast<UINT>(WM_LBUTTONDOWN)}), Uniform(0, 6000));
                if (LOWORD(wParam) != WM_LBUTTONDOWN)
                    lParam = reinterpret_cast<LPARAM>(AnyWindow());
                break;
            case WM_SETFONT:
                wParam = reinterpret_cast<WPARAM>(Chance(50) ? font : nullptr);
                break;
            default:
                break;
            }
        } else {
            message = Pick(kStructureMessages);
            SendWithStructure(target, message, wParam);
            return;
        }
        ::SendMessageW(target, message, wParam, lParam);
    }

    UINT Pick(std::initializer_list<UINT> items)
    {
        return *(items.begin() + Uniform(0, static_cast<int>(items.size()) - 1));
    }

    void SendWithStructure(HWND target, UINT message, WPARAM wParam)
    {
        // Any in-process sender (a hook, a plug-in) can send these without their structure.
        const bool none = Chance(15);
        if (none) {
            ::SendMessageW(target, message, wParam, 0);
            return;
        }
        switch (message) {
        case WM_CREATE: // a live window gets no second creation: only the malformed form
            ::SendMessageW(target, message, 0, 0);
            return;
        case WM_DRAWITEM:
        case ATL::OCM_DRAWITEM: {
            DRAWITEMSTRUCT item = {};
            item.CtlType = Pick({0u, static_cast<UINT>(ODT_MENU), static_cast<UINT>(ODT_BUTTON),
                                 static_cast<UINT>(ODT_STATIC)});
            item.CtlID = static_cast<UINT>(Uniform(0, 6000));
            item.itemID = static_cast<UINT>(Uniform(0, 20));
            item.itemAction = static_cast<UINT>(Uniform(0, 7));
            item.itemState = AnyWord() & 0xFFFF;
            item.hwndItem = AnyWindow();
            item.hDC = dc.get();
            item.rcItem = AnyRect();
            item.itemData = AnyItemData();
            ::SendMessageW(target, message, wParam, none ? 0 : reinterpret_cast<LPARAM>(&item));
            return;
        }
        case WM_MEASUREITEM: {
            MEASUREITEMSTRUCT item = {};
            item.CtlType = Pick({0u, static_cast<UINT>(ODT_MENU), static_cast<UINT>(ODT_BUTTON)});
            item.CtlID = static_cast<UINT>(Uniform(0, 6000));
            item.itemID = static_cast<UINT>(Uniform(0, 20));
            item.itemData = AnyItemData();
            ::SendMessageW(target, message, wParam, none ? 0 : reinterpret_cast<LPARAM>(&item));
            return;
        }
        case WM_NOTIFY:
        case ATL::OCM_NOTIFY: {
            NMHDR header = {AnyWindow(), static_cast<UINT_PTR>(Uniform(0, 6000)), AnyWord()};
            ::SendMessageW(target, message, wParam, none ? 0 : reinterpret_cast<LPARAM>(&header));
            return;
        }
        case WM_COMPAREITEM: {
            COMPAREITEMSTRUCT item = {};
            item.CtlType = ODT_LISTBOX;
            item.hwndItem = AnyWindow();
            item.itemData1 = AnyItemData();
            item.itemData2 = AnyItemData();
            ::SendMessageW(target, message, wParam, none ? 0 : reinterpret_cast<LPARAM>(&item));
            return;
        }
        case WM_DELETEITEM: {
            DELETEITEMSTRUCT item = {};
            item.CtlType = ODT_LISTBOX;
            item.hwndItem = AnyWindow();
            item.itemData = AnyItemData();
            ::SendMessageW(target, message, wParam, none ? 0 : reinterpret_cast<LPARAM>(&item));
            return;
        }
        case WM_WINDOWPOSCHANGING:
        case WM_WINDOWPOSCHANGED: {
            WINDOWPOS position = {target, nullptr, Uniform(-100, 1000), Uniform(-50, 50), Uniform(-10, 1200),
                                  Uniform(-10, 100), AnyWord() & 0x3FFF};
            ::SendMessageW(target, message, 0, reinterpret_cast<LPARAM>(&position));
            return;
        }
        case WM_GETMINMAXINFO: {
            MINMAXINFO info = {};
            ::SendMessageW(target, message, 0, reinterpret_cast<LPARAM>(&info));
            return;
        }
        case WM_SETTEXT:
            ::SendMessageW(target, message, 0, none ? 0 : reinterpret_cast<LPARAM>(Pick(kTexts)));
            return;
        case WM_GETTEXT: {
            wchar_t buffer[32] = {};
            ::SendMessageW(target, message, static_cast<WPARAM>(Uniform(0, 32)), reinterpret_cast<LPARAM>(buffer));
            return;
        }
        case WM_GETDLGCODE: {
            MSG msg = {target, Pick({static_cast<UINT>(WM_KEYDOWN), static_cast<UINT>(WM_CHAR)}),
                       static_cast<WPARAM>(Uniform(0, 255)), 0, 0, {0, 0}};
            ::SendMessageW(target, message, msg.wParam, none ? 0 : reinterpret_cast<LPARAM>(&msg));
            return;
        }
        case WM_SIZING:
        case WM_MOVING: {
            RECT rect = AnyRect();
            ::SendMessageW(target, message, static_cast<WPARAM>(Uniform(1, 8)), reinterpret_cast<LPARAM>(&rect));
            return;
        }
        default:
            return;
        }
    }

    // Dispatches what the handlers queued, except what would close the test's window or start the
    // window system's modal move loop on it.
    void PumpHarmless()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == parent && (msg.message == WM_CLOSE || msg.message == WM_NCLBUTTONDOWN))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    void Run(int messages)
    {
        for (int i = 0; i < messages; ++i) {
            SendOne();
            if (i % kPumpEvery == 0)
                PumpHarmless();
        }
        PumpHarmless();
        // Whatever the messages left behind in the window system's state (a minimised parent, a
        // capture, a hidden state of the controls' own) is put back by the means a user has.
        ::ShowWindow(parent, SW_RESTORE);
        ::ReleaseCapture();
        for (HWND target : targets) {
            ::SendMessageW(target, WM_CANCELMODE, 0, 0);
            ::SendMessageW(target, WM_ENABLE, TRUE, 0);
            ::SendMessageW(target, WM_MOUSELEAVE, 0, 0);
        }
        PumpHarmless();
    }

    std::mt19937 rng;
    HWND bar = nullptr;
    HWND strip = nullptr;
    std::vector<HWND> targets;
    WTL::UniqueMemoryDc dc;
    WTL::CBitmap bitmap;
    HGDIOBJ previousBitmap = nullptr;
    HFONT font = nullptr;
};

TEST_P(MessageFuzzTest, RandomMessagesLeaveTheBarWorkingWithoutLeaks)
{
    CoutCapture cout;
    // The same messages twice: what the first round makes for good (the window system's cursors and
    // brushes, cached renderings, tooltips) exists before the count; a leak shows in the second.
    rng.seed(GetParam());
    Run(kMessagesPerRun);
    const GdiObjectCounter gdi;
    const int windows = CountThreadWindows();

    rng.seed(GetParam());
    Run(kMessagesPerRun);

    EXPECT_EQ(0, gdi.Delta());
    EXPECT_EQ(windows, CountThreadWindows());
    ExpectBarAnswers(bar, strip);
}

// Every message that carries a pointer, sent with null in place of the pointer to every window of the
// bar: each handler checks before it reads. The windows still work afterwards.
TEST_F(MessageFuzzTest, NullForEveryPointerParameterToEveryWindow)
{
    CoutCapture cout;
    struct Case {
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {
        {WM_CREATE, 0},           {WM_DRAWITEM, 0},          {WM_DRAWITEM, 1},        {WM_MEASUREITEM, 0},
        {WM_MEASUREITEM, 1},      {WM_NOTIFY, 0},            {WM_NOTIFY, 5000},       {WM_COMPAREITEM, 1},
        {WM_DELETEITEM, 1},       {WM_WINDOWPOSCHANGING, 0}, {WM_WINDOWPOSCHANGED, 0}, {WM_GETMINMAXINFO, 0},
        {WM_SETTEXT, 0},          {WM_GETTEXT, 0},           {WM_GETDLGCODE, 0},      {WM_GETDLGCODE, VK_RETURN},
        {WM_SIZING, WMSZ_RIGHT},  {WM_MOVING, 0},            {WM_STYLECHANGING, static_cast<WPARAM>(GWL_STYLE)},
        {WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE)}, {WM_HELP, 0},          {WM_COPYDATA, 0},        {ATL::OCM_DRAWITEM, 1},
        {ATL::OCM_MEASUREITEM, 1}, {ATL::OCM_NOTIFY, 0},     {ATL::OCM_COMPAREITEM, 1}, {ATL::OCM_DELETEITEM, 1},
        // The controls' own messages between them and their holder (a null text, a null control).
        {controlmessages::AccessibleText(), controlmessages::kDescription},
        {controlmessages::AccessibleText(), controlmessages::kDefaultAction},
        {controlmessages::AccessibleParent(), 0},
        {controlmessages::FocusKey(), VK_TAB},
        {controlmessages::FocusKey(), VK_ESCAPE},
    };
    for (HWND target : targets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "window " << target << ", message 0x" << std::hex << c.message);
            ::SendMessageW(target, c.message, c.wParam, 0);
            ASSERT_TRUE(::IsWindow(target));
        }
    }
    PumpHarmless();
    ExpectBarAnswers(bar, strip);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MessageFuzzTest, ::testing::Values(1u, 2u, 3u, 20251223u));

// With the caption hit test the top-level window's non-client messages are the bar's too: random hit tests,
// moves, leaves and button messages on the caption buttons' codes among the others. Presses on the caption
// and right-clicks are left out (the system's move loop and the window menu are modal).
class MessageFuzzCaptionTest : public MessageFuzzTest {
protected:
    int64_t Options() const override { return LIBTITLE_OPTION_CAPTION_HIT_TEST; }

    void SendNonClient()
    {
        const UINT message = Pick({static_cast<UINT>(WM_NCHITTEST), static_cast<UINT>(WM_NCMOUSEMOVE),
                                   static_cast<UINT>(WM_NCMOUSELEAVE), static_cast<UINT>(WM_NCLBUTTONDOWN),
                                   static_cast<UINT>(WM_NCLBUTTONDBLCLK), static_cast<UINT>(WM_NCLBUTTONUP),
                                   static_cast<UINT>(WM_MOUSEMOVE)});
        WPARAM part = Pick({static_cast<UINT>(HTMINBUTTON), static_cast<UINT>(HTMAXBUTTON), static_cast<UINT>(HTCLOSE),
                            static_cast<UINT>(HTCAPTION), static_cast<UINT>(HTCLIENT), static_cast<UINT>(HTNOWHERE)});
        if ((message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK) && (part == HTCAPTION || part == HTCLIENT))
            part = HTMAXBUTTON; // a press on the caption is the system's modal move
        RECT onScreen = {};
        ::GetWindowRect(bar, &onScreen);
        const LPARAM point = MAKELPARAM(Uniform(onScreen.left - 20, onScreen.right + 20),
                                        Uniform(onScreen.top - 20, onScreen.bottom + 20));
        ::SendMessageW(parent, message, part, Chance(90) ? point : static_cast<LPARAM>(AnyWord()));
    }

    void RunWithNonClient(int messages)
    {
        for (int i = 0; i < messages; ++i) {
            if (Chance(30))
                SendNonClient();
            else
                SendOne();
            if (i % kPumpEvery == 0)
                PumpHarmless();
        }
        Run(0); // puts back what the messages left, as the other rounds do
    }
};

TEST_P(MessageFuzzCaptionTest, RandomMessagesWithTheCaptionHitTestLeaveTheBarWorkingWithoutLeaks)
{
    CoutCapture cout;
    rng.seed(GetParam());
    RunWithNonClient(kMessagesPerRun);
    const GdiObjectCounter gdi;
    const int windows = CountThreadWindows();

    rng.seed(GetParam());
    RunWithNonClient(kMessagesPerRun);

    EXPECT_EQ(0, gdi.Delta());
    EXPECT_EQ(windows, CountThreadWindows());
    ExpectBarAnswers(bar, strip);
    // The caption answers as before the messages.
    RECT close = {};
    ::GetWindowRect(ChildWithId(strip, ID_BTN_CLOSE), &close);
    const POINT centre = {(close.left + close.right) / 2, (close.top + close.bottom) / 2};
    EXPECT_EQ(::SendMessageW(parent, WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y)), HTCLOSE);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MessageFuzzCaptionTest, ::testing::Values(4u, 20270104u));

} // namespace
