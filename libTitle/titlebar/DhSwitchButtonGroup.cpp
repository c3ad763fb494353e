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
    if (!button)
        return;
    // The button is known by the window it had when it last joined: `old`, or an earlier one when a new
    // window could not be made in between.
    auto entry = m_buttonByWindow.find(old);
    if (entry == m_buttonByWindow.end() || entry->second != button) {
        entry = m_buttonByWindow.begin();
        while (entry != m_buttonByWindow.end() && entry->second != button)
            ++entry;
    }
    if (entry == m_buttonByWindow.end())
        return;
    const HWND was = entry->first;
    m_buttonByWindow.erase(entry);
    m_buttonByWindow[*button] = button;
    for (HWND& selected : m_selected)
        if (selected == was)
            selected = *button;
}
