#include "SharedTooltip.h"

#include <commctrl.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "winframe/CWindow.h"
#include "winframe/LayoutDirection.h"

namespace {

void EnsureCommonControls()
{
    static const bool initialised = [] {
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
        return ::InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)initialised;
}

TOOLINFOW ToolOf(HWND button, const wchar_t* text)
{
    TOOLINFOW tool = {};
    // The version-5 layout: comctl32 5 (no manifest) rejects the larger structure, 6 accepts it.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    // No TTF_SUBCLASS: the button relays its mouse messages itself. A subclass would look up its
    // chain on every message the button gets, paints included.
    tool.uFlags = TTF_IDISHWND;
    // A button in a mirrored window: its tip reads right to left.
    if (WTL::IsMirroredWindow(button))
        tool.uFlags |= TTF_RTLREADING;
    // Notifications go to the button itself, so its parent's reflection never sees them.
    tool.hwnd = button;
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = const_cast<wchar_t*>(text);
    return tool;
}

// The tooltips alive, whichever thread made them; looked up when a button asks for one.
std::mutex g_lock;
std::vector<std::weak_ptr<SharedTooltip>>& Tooltips()
{
    static auto* tooltips = new std::vector<std::weak_ptr<SharedTooltip>>(); // outlives every button
    return *tooltips;
}

} // namespace

std::shared_ptr<SharedTooltip> SharedTooltip::For(HWND button)
{
    const HWND root = ::GetAncestor(button, GA_ROOT);
    const DWORD thread = ::GetCurrentThreadId();
    std::lock_guard<std::mutex> hold(g_lock);
    auto& tooltips = Tooltips();
    tooltips.erase(std::remove_if(tooltips.begin(), tooltips.end(),
                                  [](const std::weak_ptr<SharedTooltip>& t) { return t.expired(); }),
                   tooltips.end());
    for (const auto& entry : tooltips) {
        auto tooltip = entry.lock();
        if (tooltip && tooltip->Serves(root, thread))
            return tooltip;
    }
    auto tooltip = std::make_shared<SharedTooltip>(root, thread);
    if (!tooltip->Handle())
        return nullptr;
    tooltips.push_back(tooltip);
    return tooltip;
}

SharedTooltip::SharedTooltip(HWND root, DWORD thread) : m_root(root), m_thread(thread)
{
    EnsureCommonControls();
    // A popup inherits no layout from its owner: under a mirrored top-level window the tip is made mirrored.
    const DWORD layout = WTL::IsMirroredWindow(root) ? WS_EX_LAYOUTRTL : 0;
    m_window.reset(::CreateWindowExW(WS_EX_TOPMOST | layout, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, root, nullptr,
                                     ATL::CWindow::ModuleInstance(), nullptr));
}

SharedTooltip::~SharedTooltip()
{
    // Its owner may have taken it along already.
    if (!::IsWindow(m_window.get()))
        m_window.release();
}

bool SharedTooltip::Serves(HWND root, DWORD thread) const
{
    return m_root == root && m_thread == thread && ::IsWindow(m_window.get());
}

void SharedTooltip::SetTool(HWND button, const wchar_t* text)
{
    TOOLINFOW tool = ToolOf(button, text);
    TOOLINFOW existing = ToolOf(button, nullptr);
    if (::SendMessageW(m_window.get(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&existing)))
        ::SendMessageW(m_window.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    else
        ::SendMessageW(m_window.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void SharedTooltip::RemoveTool(HWND button)
{
    TOOLINFOW tool = ToolOf(button, nullptr);
    ::SendMessageW(m_window.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void SharedTooltip::SetFont(HFONT font)
{
    ::SendMessageW(m_window.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void SharedTooltip::Relay(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG relayed = {button, message, wParam, lParam, 0, {0, 0}};
    ::SendMessageW(m_window.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void SharedTooltip::Hide()
{
    // A move over no window leaves every tool, which ends a tip still waiting for its delay (popping
    // ends only one that shows, and the mouse may well rest on the tool); then the one that shows goes.
    Relay(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(-30000), static_cast<WORD>(-30000)));
    ::SendMessageW(m_window.get(), TTM_POP, 0, 0);
}
