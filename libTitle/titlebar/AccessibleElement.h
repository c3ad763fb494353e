#pragma once
// Common part of the title bar's own accessible objects (the bar, its tab list): on top of what every
// accessible object answers alike (WTL::AccessibleBase), the answers every one of them gives alike. An object is
// connected to the bar while the bar's window lives; afterwards every call answers
// CO_E_OBJNOTCONNECTED, also for a client that still holds it.
//
// Children are full objects (each answers for itself), numbered 1..ChildCount() in visual order.
#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "winframe/AccessibleBase.h"

class AccessibleElement : public WTL::AccessibleBase {
public:
    // Cuts the object loose; called when the bar's window goes.
    void Disconnect() { m_connected = false; }

    // IAccessible (the rest: WTL::AccessibleBase)
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;

protected:
    AccessibleElement() = default;
    ~AccessibleElement() override = default;

    // What each object says of itself; called only while connected.
    virtual long Role() const = 0;
    // The name; empty: the object has none. May be called on a thread other than the bar's (a client
    // without an apartment), so it reads nothing that the bar's thread changes unguarded.
    virtual std::wstring Name() const = 0;
    // The object's own parent, with a reference for the caller.
    virtual HRESULT Parent(IDispatch** parent) = 0;
    // The windows that make up child `index` (0-based), in visual order; the child objects are theirs
    // except where ChildObject says otherwise.
    virtual std::vector<std::vector<HWND>> ChildWindows() const = 0;
    // Child `index`'s object with a reference for the caller; by default the client object of its
    // first window.
    virtual HRESULT ChildObject(size_t index, const std::vector<HWND>& windows, IDispatch** object);
    // The window whose rectangle and visibility are the object's own; null: the union of the children.
    virtual HWND OwnWindow() const = 0;
    // The 0-based child that is selected, or -1 (the default: nothing inside is selectable).
    virtual int SelectedChild() const { return -1; }
    // The key a screen reader reads with the object; empty: none. Called from any thread, like Name.
    virtual std::wstring KeyboardShortcut() const { return std::wstring(); }

private:
    bool Connected() const { return m_connected; }
    HRESULT CheckSelf(const VARIANT& child) const override;
    // The bounding rectangle of `windows` on the screen (visible ones only); empty when none shows.
    static RECT Bounds(const std::vector<HWND>& windows);
    RECT OwnBounds() const;
    // The 0-based child whose windows hold `window` (or one of its ancestors below the child), or -1.
    int ChildHolding(HWND window) const;
    // The 1-based child nearest to `from` on the screen towards the left (`towardLeft`) or the right,
    // among those that show; 0 when there is none. What is left and right is what the user sees, in
    // either reading direction.
    long NeighbourOnScreen(long from, bool towardLeft) const;
    HRESULT ChildAsVariant(size_t index, VARIANT* out);

    bool m_connected = true;
};
