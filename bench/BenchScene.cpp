/*
 * Builds a host window with one title bar in it and drives that bar through the operations the
 * benchmark times. The constructor fills the image table, makes the fonts and sets the answers
 * before it registers with the module and asks for the bar, because the module may request them
 * during the create. Afterwards the strip and tabs are looked up by control ID, which the menu and
 * tab operations depend on. The repaint, resize, title and DPI operations use RDW_UPDATENOW, so
 * their painting is done before they return and counts in the caller's timing.
 */
#include "bench/BenchScene.h"

#include "bench/Samples.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/MessagePump.h"
#include "winframe/DpiScale.h"

namespace {

const wchar_t kParentClass[] = L"TitleBenchHost";
constexpr int kImageSize = 24;
constexpr WORD kSettingButtonId = 5052;
constexpr WORD kFirstTabId = 5000;
const char kUnknownCommand[] = "LIBTITLE_COMMAND_NOT_A_COMMAND";
constexpr float kDesignResolution = 96.0f;

// Shared between MenuHook and OpenAndDismissMenu, because a hook procedure is given no pointer to
// the scene.
bool g_menuEntered = false;

// The fonts at the scale's size, as the reference host answers "font:15:normal" and "font:gdiplus:16:bold".
constexpr int kStripFontHeight = 15;
constexpr float kBarFontPixels = 16.0f;

HFONT MakeStripFont(float scale)
{
    // A negative height asks for the character height; a positive one would mean the cell height,
    // internal leading included.
    return ::CreateFontW(-WTL::DpiScale(scale).Scaled(kStripFontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                         L"Tahoma");
}

// Fills three slots: the strip, the first tab and the second tab. The strip is recognised as the
// parent of the settings button, not by an ID of its own. A slot whose control does not turn up
// stays null.
BOOL CALLBACK FindById(HWND window, LPARAM scene)
{
    auto* found = reinterpret_cast<HWND*>(scene);
    const int id = ::GetDlgCtrlID(window);
    if (id == kSettingButtonId)
        found[0] = ::GetParent(window);
    else if (id == kFirstTabId)
        found[1] = window;
    else if (id == kFirstTabId + 1)
        found[2] = window;
    // The walk goes on after a match, since one pass has to find all three and their order is not
    // relied on.
    return TRUE;
}

} // namespace

// The menu's owner is sent WM_ENTERIDLE once the menu loop has run out of messages, so by then the
// menu is up. EndMenu closes it from inside that loop, and the flag keeps this to the first such
// message of a run.
LRESULT CALLBACK BenchScene::MenuHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_ENTERIDLE && message->wParam == MSGF_MENU && !g_menuEntered) {
        g_menuEntered = true;
        ::EndMenu();
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

BenchScene::BenchScene(int width, int barHeight, float scale, const std::wstring& title, ImageSet images,
                       int32_t options)
{
    WNDCLASSEXW parentClass = {};
    parentClass.cbSize = sizeof(parentClass);
    parentClass.lpfnWndProc = ::DefWindowProcW;
    parentClass.hInstance = ::GetModuleHandleW(nullptr);
    parentClass.lpszClassName = kParentClass;
    // A system colour index is passed as a brush with one added, so that index 0 is not taken for
    // a null brush.
    parentClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    ::RegisterClassExW(&parentClass);
    m_parent = ::CreateWindowExW(0, kParentClass, L"libTitle benchmark", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                 0, width, barHeight + kClientBelowBar, nullptr, nullptr, parentClass.hInstance,
                                 nullptr);
    // A 40 pixel bar gives 140, the height that ResizeStep keeps while it changes the width.
    m_bottom = barHeight + kClientBelowBar;

    m_imageSet = images;
    const bool perScale = images == ImageSet::PerScale;
    MakeImages(scale);
    MakeFonts(scale);
    AnswerScaleAndFonts(scale);
    m_host.Urls()["url:help"] = "https://example.com/help";
    // Without the module the bar and strip stay null, so Ready() is false; the host window still
    // goes in the destructor.
    if (!m_module.IsLoaded())
        return;
    m_host.Register(m_module);
    if (perScale) // images sized by their resolution, as a host with a per-scale set asks
        options |= LIBTITLE_OPTION_IMAGES_BY_RESOLUTION;
    // Nothing is sent when no bit is set, so a plain scene creates its bar without an options
    // command.
    if (options != 0) {
        ModuleCommand record = {};
        record.command = LIBTITLE_COMMAND_SET_OPTIONS;
        record.arg = options;
        m_host.SendToModule(record);
    }

    // The clock starts after the images and fonts are made, which keeps that work out of the
    // creation figures. The phases are differences between readings: 300, 340 and 900 us after the
    // start give phases of 300, 40 and 560.
    const double start = NowMicroseconds();
    m_bar = m_host.CreateTitlebar(m_parent, RECT{0, 0, width, barHeight}, title);
    m_creationPhases[0] = NowMicroseconds() - start;
    m_host.ChangeSize(width);
    m_creationPhases[1] = NowMicroseconds() - start - m_creationPhases[0];
    ::RedrawWindow(m_bar, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_creationMicroseconds = NowMicroseconds() - start;
    m_creationPhases[2] = m_creationMicroseconds - m_creationPhases[0] - m_creationPhases[1];
    // The host's own handle does not count as a bar. Making it null lets Ready() report the
    // failure and stops FindChildren from searching.
    if (m_bar == m_parent)
        m_bar = nullptr;
    testsupport::MessagePump::PumpPending();
    FindChildren();
}

// The scale and the fonts as a shipping host answers them, keeping no list of its answers: over a soak the
// process's memory is then the module's alone (a recording host's lists grow with every request).
void BenchScene::AnswerScaleAndFonts(float scale)
{
    m_scale = scale;
    // The three answers read the members at the time of each request, so ChangeDpi has only to
    // replace the members and need not set the answers again. They hold `this`, so the scene must
    // stay at its address.
    m_host.SetAnswer(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT,
                     [this](ModuleCommand& record) { record.data = new float(m_scale); }); // the module's to delete
    m_host.SetAnswer(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT,
                     [this](ModuleCommand& record) { record.data = m_barFont.get(); });
    m_host.SetAnswer(LIBPLATFORM_COMMAND_GET_FONT, [this](ModuleCommand& record) { record.data = m_stripFont.get(); });
}

void BenchScene::MakeFonts(float scale)
{
    m_stripFont.reset(MakeStripFont(scale));
    m_barFont = std::make_unique<Gdiplus::Font>(L"Tahoma", kBarFontPixels * scale, Gdiplus::FontStyleBold,
                                                Gdiplus::UnitPixel);
}

// The host's images for `scale`, in the table the module reads; the ones before stay with the caller.
void BenchScene::MakeImages(float scale)
{
    const bool perScale = m_imageSet == ImageSet::PerScale;
    const int imageSize = perScale ? WTL::DpiScale(scale).Scaled(kImageSize) : kImageSize;
    // ChangeDpi has already moved the old bitmaps out at this point. Freeing them here would leave
    // the module with pointers to deleted images while it still shows them.
    m_bitmaps.clear();
    for (const std::string& key : testsupport::ButtonImages::Keys()) {
        auto bitmap = std::make_unique<Gdiplus::Bitmap>(imageSize, imageSize, PixelFormat32bppARGB);
        // At scale 1.5 the bitmap is marked with 144 dpi, 96 times 1.5.
        if (perScale)
            bitmap->SetResolution(kDesignResolution * scale, kDesignResolution * scale);
        Gdiplus::Graphics graphics(bitmap.get());
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 200, 200, 200));
        // A 24 pixel image gets an inset of 4, leaving a circle 16 pixels across.
        const int inset = imageSize / 6;
        graphics.FillEllipse(&brush, inset, inset, imageSize - 2 * inset, imageSize - 2 * inset);
        // The table holds a bare pointer and `m_bitmaps` owns the image, so an image must stay in
        // a live vector for as long as the module may draw it.
        m_host.Images()[key] = bitmap.get();
        m_bitmaps.push_back(std::move(bitmap));
    }
}

// The body runs before the members are destroyed, so the windows are gone while the module, fonts
// and bitmaps behind them still exist.
BenchScene::~BenchScene()
{
    ::DestroyWindow(m_parent);
}

void BenchScene::FindChildren()
{
    HWND found[3] = {};
    // Given a null parent, EnumChildWindows would walk the desktop's top-level windows instead.
    if (m_bar)
        ::EnumChildWindows(m_bar, FindById, reinterpret_cast<LPARAM>(found));
    m_strip = found[0];
    m_tabs[0] = found[1];
    m_tabs[1] = found[2];
}

void BenchScene::Repaint() const
{
    ::RedrawWindow(m_bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void BenchScene::RepaintBarOnly() const
{
    ::RedrawWindow(m_bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
}

namespace {
BOOL CALLBACK CountVisible(HWND window, LPARAM count)
{
    // IsWindowVisible also looks at the ancestors, so a child inside a hidden container is not
    // counted.
    if (::IsWindowVisible(window))
        ++*reinterpret_cast<int*>(count);
    return TRUE;
}
} // namespace

int BenchScene::Windows() const
{
    // Starts at one for the bar, which EnumChildWindows leaves out.
    int count = 1;
    ::EnumChildWindows(m_bar, CountVisible, reinterpret_cast<LPARAM>(&count));
    return count;
}

// RDW_INVALIDATE is left out on purpose of the measurement: just the areas that the resize itself
// invalidated are painted, not the whole bar.
void BenchScene::ChangeSize(int width)
{
    m_host.ChangeSize(width);
    ::RedrawWindow(m_bar, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void BenchScene::ResizeStep(int width)
{
    ::SetWindowPos(m_parent, nullptr, 0, 0, width, m_bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_host.ChangeSize(width);
    ::RedrawWindow(m_parent, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool BenchScene::OpenAndDismissMenu()
{
    g_menuEntered = false;
    // The send below returns after the menu has closed, so the hook must be in place before it. It
    // is limited to this thread, where the menu loop runs.
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, MenuHook, nullptr, ::GetCurrentThreadId());
    ::SendMessageW(m_strip, WM_COMMAND, MAKEWPARAM(kSettingButtonId, BN_CLICKED), 0);
    ::UnhookWindowsHookEx(hook);
    return g_menuEntered;
}

void BenchScene::SwitchTab(int index) const
{
    // When the second tab was not found, index 1 clicks the first.
    HWND tab = m_tabs[index] ? m_tabs[index] : m_tabs[0];
    ::SendMessageW(m_bar, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(tab), BN_CLICKED), reinterpret_cast<LPARAM>(tab));
}

void BenchScene::DispatchUnknown(int calls) const
{
    // Calling the handler directly keeps the cost of SendToModule out of the figure.
    const ModuleSendFunction handler = m_host.Handler();
    for (int i = 0; i < calls; ++i) {
        ModuleCommand record = {};
        record.command = kUnknownCommand;
        handler(&record);
    }
}

bool BenchScene::SetTitle(const wchar_t* title)
{
    ModuleCommand record = {};
    record.command = LIBTITLE_COMMAND_SET_TITLE;
    record.data = const_cast<wchar_t*>(title);
    m_host.SendToModule(record);
    ::RedrawWindow(m_bar, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The record starts cleared, so a 1 here was written while the command was handled.
    return record.value == 1;
}

bool BenchScene::ChangeDpi(float scale, int width, int barHeight, double& moduleMicroseconds)
{
    ::SetWindowPos(m_parent, nullptr, 0, 0, width, barHeight + kClientBelowBar,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The old images and fonts are moved aside, not freed, because the module goes on using them
    // until it has handled the DPI command. The new ones must be in place before that command is
    // sent, since the module may ask for them while handling it.
    std::vector<std::unique_ptr<Gdiplus::Bitmap>> old = std::move(m_bitmaps);
    MakeImages(scale);
    WTL::CFont oldFont(m_stripFont.release());
    std::unique_ptr<Gdiplus::Font> oldBarFont = std::move(m_barFont);
    MakeFonts(scale);
    m_scale = scale;
    m_bottom = barHeight + kClientBelowBar;
    RECT place = {0, 0, width, barHeight};
    ModuleCommand record = {};
    record.command = LIBTITLE_COMMAND_DPI_CHANGED;
    record.data = &place;
    // Started after the host's own preparations, so the figure leaves out making the new images
    // and fonts.
    const double start = NowMicroseconds();
    m_host.SendToModule(record);
    m_host.ChangeSize(width);
    ::RedrawWindow(m_bar, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    moduleMicroseconds = NowMicroseconds() - start;
    // The module holds none of the old images and fonts now.
    old.clear();
    oldFont.reset();
    oldBarFont.reset();
    return record.value == 1;
}
