// PLACEHOLDER: replaced by the tab selection implementation.
#include "libTitle/titlebar/DhSwitchButtonGroup.h"

void DhSwitchButtonGroup::AddButton(DhSwitchButton*) {}
void DhSwitchButtonGroup::Select(HWND, bool& changed) { changed = false; }
