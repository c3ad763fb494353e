/*
 * Times a popup menu from opening to dismissal, once for the bar's own menu and once for a plain
 * system menu to compare it with. The plain menu blocks in TrackPopupMenu, so a message hook
 * closes it from inside as soon as it goes idle. Hook and measuring function share
 * g_plainMenuEntered, which is cleared before each menu.
 */
#include "bench/MenuScene.h"

#include "bench/SceneTiming.h"

namespace {

bool g_plainMenuEntered = false;

LRESULT CALLBACK EndPlainMenu(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // A menu's modal loop sends WM_ENTERIDLE to the owner once it has nothing left to do. The flag
    // keeps EndMenu to one call per menu.
    if (code == HC_ACTION && message->message == WM_ENTERIDLE && message->wParam == MSGF_MENU && !g_plainMenuEntered) {
        g_plainMenuEntered = true;
        ::EndMenu();
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

void MeasureMenu(BenchScene& scene, ResultWriter& out)
{
    bool menuOk = true;
    out.Add("menu", Time(kMenuRuns, [&](int) { menuOk = scene.OpenAndDismissMenu() && menuOk; }));
    out.Add("menu.entered", menuOk ? 1 : 0);
}

double PlainMenuMicroseconds(HWND owner)
{
    return Time(kMenuRuns, [&](int) {
               HMENU menu = ::CreatePopupMenu();
               // The settings menu's shape: eleven items in four groups.
               for (int i = 0; i < 14; ++i) {
                   // Separators at 2, 6 and 10 split the 14 entries into groups of 2, 3, 3 and 3
                   // items, 11 in all.
                   if (i == 2 || i == 6 || i == 10)
                       ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
                   else
                       ::AppendMenuW(menu, MF_STRING, 100 + i, L"Frequently Asked Questions");
               }
               g_plainMenuEntered = false;
               HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, EndPlainMenu, nullptr, ::GetCurrentThreadId());
               ::TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, owner, nullptr);
               ::UnhookWindowsHookEx(hook);
               ::DestroyMenu(menu);
           }).Median();
}
