#pragma once
// The texts a control's holder gives its accessible object through controlmessages::AccessibleText:
// a description, the default action's name and a keyboard shortcut in the user's language. Until given,
// the control has no description and no shortcut, and its default action keeps the library's English name.
#include <windows.h>

#include <string>

#include "libTitle/host/ControlMessages.h"

class AccessibleTexts {
public:
    // The AccessibleText message (its map entry): wParam names the text, lParam holds it. Nonzero when
    // the text was kept.
    LRESULT Keep(UINT, WPARAM which, LPARAM given)
    {
        std::wstring* text = which == controlmessages::kDescription        ? &m_description
                             : which == controlmessages::kDefaultAction    ? &m_defaultAction
                             : which == controlmessages::kKeyboardShortcut ? &m_shortcut
                                                                           : nullptr;
        if (!text)
            return 0;
        const wchar_t* chars = reinterpret_cast<const wchar_t*>(given);
        *text = chars ? chars : L""; // may throw: the window procedure's guard answers 0 then
        return 1;
    }

    // Null when there is none.
    const wchar_t* Description() const { return m_description.empty() ? nullptr : m_description.c_str(); }
    const wchar_t* KeyboardShortcut() const { return m_shortcut.empty() ? nullptr : m_shortcut.c_str(); }
    const wchar_t* DefaultAction(const wchar_t* fallback) const
    {
        return m_defaultAction.empty() ? fallback : m_defaultAction.c_str();
    }

private:
    std::wstring m_description;
    std::wstring m_defaultAction;
    std::wstring m_shortcut;
};
