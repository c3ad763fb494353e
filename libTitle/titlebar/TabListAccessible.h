#pragma once
// The category tabs as one page tab list, the tabs' parent in the accessible tree: its children are the
// tabs left to right, so each tab has its place in the set ("1 of 2"). It has no window of its own; its
// place on the screen is the tabs' bounds.
#include <windows.h>

#include <vector>

#include "libTitle/titlebar/AccessibleElement.h"
#include "libTitle/titlebar/TitlebarAccessible.h"

class TabListAccessible final : public AccessibleElement {
public:
    // Made with one reference, which the caller holds; `bar` is the parent it reports.
    TabListAccessible(const TitlebarAccessible::Source& source, IAccessible& bar);

protected:
    long Role() const override { return ROLE_SYSTEM_PAGETABLIST; }
    std::wstring Name() const override { return m_source.TabListName(); }
    HRESULT Parent(IDispatch** parent) override;
    std::vector<std::vector<HWND>> ChildWindows() const override;
    HWND OwnWindow() const override { return nullptr; }
    // The tab whose own object says it is selected: read through the tabs' windows, from any thread.
    int SelectedChild() const override;

private:
    ~TabListAccessible() override = default;

    const TitlebarAccessible::Source& m_source;
    IAccessible& m_bar; // not held: the bar holds this object and outlives it
};
