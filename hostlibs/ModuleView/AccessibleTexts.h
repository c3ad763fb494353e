#pragma once
// The texts a control's holder gives its accessible object through controlmessages::AccessibleText:
// a description, the default action's name and a keyboard shortcut in the user's language. Until given,
// the control has no description and no shortcut, and its default action keeps the library's English name.
#include <windows.h>

#include <string>

#include "libTitle/host/ControlMessages.h"

class AccessibleTexts {
public:
    // Takes the message when it is AccessibleText; `result` is nonzero when the text was kept.
    bool Answer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
    {
        if (!controlmessages::Is(message, controlmessages::AccessibleText()))
            return false;
        std::wstring* text = wParam == controlmessages::kDescription        ? &m_description
                             : wParam == controlmessages::kDefaultAction    ? &m_defaultAction
                             : wParam == controlmessages::kKeyboardShortcut ? &m_shortcut
                                                                            : nullptr;
        result = 0;
        if (!text)
            return true;
        const wchar_t* given = reinterpret_cast<const wchar_t*>(lParam);
        *text = given ? given : L""; // may throw: the window procedure's guard answers 0 then
        result = 1;
        return true;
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
