/*
 * Builds the title bar's accessible tree and answers the window messages that ask for it. The
 * bar's object and the strip's are reached through the same kept reference, so whichever request
 * comes first creates the bar together with its tab list and strip. Both parts point back at the
 * bar without counting it, and DisconnectKept takes the whole tree down in one go.
 */
#include "libTitle/titlebar/TitlebarAccessible.h"

#include <new>

#include "libTitle/services/TranslationKeys.h"
#include "libTitle/titlebar/StripAccessible.h"
#include "libTitle/titlebar/TabListAccessible.h"

TitlebarAccessible* TitlebarAccessible::Create(const Source& source)
{
    return new (std::nothrow) TitlebarAccessible(source);
}

// Either part may be null after a failed allocation, so each use of them checks first.
TitlebarAccessible::TitlebarAccessible(const Source& source)
    : m_source(source), m_tabList(new (std::nothrow) TabListAccessible(source, *this)),
      m_strip(new (std::nothrow) StripAccessible(source, *this))
{
}

TitlebarAccessible::~TitlebarAccessible() = default;

std::wstring TitlebarAccessible::KeyboardShortcut() const { return m_source.Translated(TranslationKeys::kIntoTheBar); }

bool TitlebarAccessible::AnswerStripGetObject(WTL::ComRef<TitlebarAccessible>& kept, const Source& source,
                                              WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Only the low 32 bits identify the object: 0xFFFFFFFC matches OBJID_CLIENT (-4) whether or
    // not it was sign-extended to 64 bits.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT)
        return false;
    if (!kept)
        kept.reset(Create(source)); // inside a window procedure: no throw
    if (!kept || !kept->m_strip)
        return false;
    const LRESULT answer =
        ::LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(kept->m_strip.get()));
    // LresultFromObject reports failure as an HRESULT inside the LRESULT, so the low 32 bits are
    // tested for a negative code.
    if (FAILED(static_cast<HRESULT>(answer)))
        return false;
    result = answer;
    return true;
}

bool TitlebarAccessible::AnswerGetObject(WTL::ComRef<TitlebarAccessible>& kept, const Source& source, WPARAM wParam,
                                         LPARAM lParam, LRESULT& result)
{
    // Made inside a window procedure: no throw.
    return AccessibleBase::AnswerGetObject(kept, wParam, lParam, result, [&source] { return Create(source); });
}

void TitlebarAccessible::DisconnectKept(WTL::ComRef<TitlebarAccessible>& kept)
{
    if (!kept)
        return;
    // The parts go first, while the bar they refer to is still held; the reference is dropped
    // last.
    if (kept->m_tabList)
        kept->m_tabList->Disconnect();
    if (kept->m_strip) {
        kept->m_strip->Disconnect();
        ::CoDisconnectObject(static_cast<IAccessible*>(kept->m_strip.get()), 0);
    }
    kept->Disconnect();
    // Drops what was marshalled for clients that never asked for it; without COM it does nothing.
    ::CoDisconnectObject(static_cast<IAccessible*>(kept.get()), 0);
    kept.reset();
}

IDispatch* TitlebarAccessible::TabList()
{
    if (!m_tabList)
        return nullptr;
    m_tabList->AddRef();
    return m_tabList.get();
}

IDispatch* TitlebarAccessible::AsParent()
{
    AddRef();
    return this;
}

HRESULT TitlebarAccessible::Parent(IDispatch** parent)
{
    // The window object that contains the bar's client object, as the platform makes it.
    return ::AccessibleObjectFromWindow(m_source.BarWindow(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                        reinterpret_cast<void**>(parent));
}

std::vector<std::vector<HWND>> TitlebarAccessible::ChildWindows() const
{
    std::vector<std::vector<HWND>> children;
    // The tabs share entry 0, pushed even when there are none, so strip buttons always start at
    // index 1: two tabs and three buttons give four entries.
    children.push_back(m_source.Tabs());
    for (HWND button : m_source.StripButtons())
        children.push_back({button});
    return children;
}

HRESULT TitlebarAccessible::ChildObject(size_t index, const std::vector<HWND>& windows, IDispatch** object)
{
    // Entry 0 stands for several windows, so it is answered with the tab list object instead of
    // one window's.
    if (index == 0) {
        *object = TabList();
        return *object ? S_OK : E_OUTOFMEMORY;
    }
    return AccessibleElement::ChildObject(index, windows, object);
}
