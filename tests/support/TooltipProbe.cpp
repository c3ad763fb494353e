/*
 * Finds a control's tooltip by asking each tooltip window of the calling thread whether it knows
 * the control as a tool. Find and Text build the same key with ToolOf, so both must run in the
 * thread and process of the control.
 */
#include "tests/support/TooltipProbe.h"

#include <commctrl.h>

namespace testsupport {

namespace {

TOOLINFOW ToolOf(HWND control)
{
    TOOLINFOW tool = {};
    // The version-5 layout, which comctl32 5 and 6 both take.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = control;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

struct Search {
    HWND control;
    HWND found;
};

BOOL CALLBACK VisitThreadWindow(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (std::wstring(name) != TOOLTIPS_CLASSW)
        return TRUE;
    TOOLINFOW tool = ToolOf(search->control);
    if (!::SendMessageW(window, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)))
        return TRUE;
    // Returning FALSE ends the enumeration, so the first match wins.
    search->found = window;
    return FALSE;
}

} // namespace

HWND TooltipProbe::Find(HWND control)
{
    Search search = {control, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), VisitThreadWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring TooltipProbe::Text(HWND tooltip, HWND control)
{
    // Zeroed, so the result is empty when the tooltip writes nothing; 128 counts the terminator.
    wchar_t text[128] = {};
    TOOLINFOW tool = ToolOf(control);
    tool.lpszText = text;
    ::SendMessageW(tooltip, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
    return text;
}

} // namespace testsupport
