#pragma once
// Which category tab is selected. Does not own the tabs.
#include <windows.h>

#include <deque>
#include <map>

class DhSwitchButton;

class DhSwitchButtonGroup {
public:
    // Registers the tab under its window; a later tab with the same window replaces the earlier one.
    void AddButton(DhSwitchButton* button);
    // Makes `window` the selected tab's window and resets the tab selected before. `changed` is false
    // when `window` was already selected. A window that was never added is ignored (changed false).
    void Select(HWND window, bool& changed);
    // `button` now has a new window in place of `old`: it is found, and stays selected, under that one.
    void ReplaceWindow(HWND old, DhSwitchButton* button);

    std::map<HWND, DhSwitchButton*> m_buttonByWindow;
    std::deque<HWND> m_selected; // holds at most one window
};
