/*
 * Presents the tabs as the children of one list whose parent is the title bar's object, and finds
 * the selected tab by asking each tab window for its own accessible object and state.
 */
#include "libTitle/titlebar/TabListAccessible.h"

TabListAccessible::TabListAccessible(const TitlebarAccessible::Source& source, IAccessible& bar)
    : m_source(source), m_bar(bar)
{
}

HRESULT TabListAccessible::Parent(IDispatch** parent)
{
    m_bar.AddRef();
    *parent = &m_bar;
    return S_OK;
}

int TabListAccessible::SelectedChild() const
{
    const std::vector<HWND> tabs = m_source.Tabs();
    for (size_t i = 0; i < tabs.size(); ++i) {
        IAccessible* tab = nullptr;
        // A tab that yields no object is skipped but still counted by i, so the index returned
        // matches ChildWindows.
        if (FAILED(::AccessibleObjectFromWindow(tabs[i], static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                reinterpret_cast<void**>(&tab))) ||
            !tab)
            continue;
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        VARIANT state;
        ::VariantInit(&state);
        // The state is a set of bits: 0x100002, focusable and selected, passes the mask.
        const bool selected = SUCCEEDED(tab->get_accState(self, &state)) && state.vt == VT_I4 &&
                              (state.lVal & STATE_SYSTEM_SELECTED) != 0;
        tab->Release();
        if (selected)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::vector<HWND>> TabListAccessible::ChildWindows() const
{
    std::vector<std::vector<HWND>> children;
    for (HWND tab : m_source.Tabs())
        children.push_back({tab});
    return children;
}
