/*
 * Answers tree queries from live state, keeping no child list.
 */
#include "libTitle/titlebar/TabListAccessible.h"

TabListAccessible::TabListAccessible(const TitlebarAccessible::Source& source, IAccessible& bar)
    : m_source(source), m_bar(bar)
{
}

HRESULT TabListAccessible::Parent(IDispatch** parent)
{
    // The caller releases this reference.
    m_bar.AddRef();
    *parent = &m_bar;
    return S_OK;
}

std::vector<std::vector<HWND>> TabListAccessible::ChildWindows() const
{
    // One single-window entry per tab: A, B give {{A}, {B}}.
    std::vector<std::vector<HWND>> children;
    for (HWND tab : m_source.Tabs())
        children.push_back({tab});
    return children;
}
