/*
 * Exposes the caption buttons as one group beneath the title bar's object, with one child entry
 * for each button window.
 */
#include "libTitle/titlebar/StripAccessible.h"

StripAccessible::StripAccessible(const TitlebarAccessible::Source& source, IAccessible& bar)
    : m_source(source), m_bar(bar)
{
}

HRESULT StripAccessible::Parent(IDispatch** parent)
{
    // The caller gets a counted reference, though m_bar itself is uncounted.
    m_bar.AddRef();
    *parent = &m_bar;
    return S_OK;
}

std::vector<std::vector<HWND>> StripAccessible::ChildWindows() const
{
    std::vector<std::vector<HWND>> children;
    for (HWND button : m_source.StripButtons())
        children.push_back({button});
    return children;
}
