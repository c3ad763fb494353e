/*
 * Selection is kept as a window handle and turned back into its tab through the map, so both must
 * change together when a tab's window does.
 */
#include "libTitle/titlebar/DhSwitchButtonGroup.h"

#include "libTitle/host/DhSwitchButton.h"

void DhSwitchButtonGroup::AddButton(DhSwitchButton* button)
{
    if (button)
        m_buttonByWindow[*button] = button;
}

void DhSwitchButtonGroup::Select(HWND window, bool& changed)
{
    changed = false;
    // Only added tabs can be selected: an unknown window would leave nothing to reset later.
    if (m_buttonByWindow.find(window) == m_buttonByWindow.end())
        return;
    if (!m_selected.empty() && m_selected.front() == window)
        return;
    if (!m_selected.empty()) {
        const HWND previous = m_selected.front();
        m_selected.pop_front();
        auto it = m_buttonByWindow.find(previous);
        if (it != m_buttonByWindow.end() && it->second)
            it->second->ResetStatus();
    }
    m_selected.push_back(window);
    changed = true;
}

void DhSwitchButtonGroup::ReplaceWindow(HWND old, DhSwitchButton* button)
{
    // The erase also tests whether `old` was registered, and comes before the insertion so that a
    // new window reusing the same handle value keeps its entry.
    if (!button || m_buttonByWindow.erase(old) == 0)
        return;
    m_buttonByWindow[*button] = button;
    // With the stale handle left here, the next Select would not find this tab and would skip its
    // reset.
    for (HWND& selected : m_selected)
        if (selected == old)
            selected = *button;
}
