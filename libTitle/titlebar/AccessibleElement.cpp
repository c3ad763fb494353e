/*
 * Answers accessibility clients about an element built from live windows. Subclasses supply the
 * role, name, parent and each child's windows; the code here turns those into rectangles, child
 * numbers and COM results. Window lists and rectangles are asked for again on every call that
 * needs them, so the one state kept here is the connected flag. The entry points reject null out
 * pointers first, clear the output, then check the connection and the child argument. Focus,
 * selection, navigation and hit testing all settle on a 0-based index and hand it to
 * ChildAsVariant, while clients see numbers from 1.
 */
#include "libTitle/titlebar/AccessibleElement.h"

HRESULT AccessibleElement::CheckSelf(const VARIANT& child) const
{
    // The connection is tested before the argument, so a cut-off object answers
    // CO_E_OBJNOTCONNECTED even for a bad child. Children are objects of their own, so a child
    // number is refused here.
    if (!Connected())
        return CO_E_OBJNOTCONNECTED;
    return IsSelf(child) ? S_OK : E_INVALIDARG;
}

// A window that is hidden, or whose rectangle can't be read, is left out. UnionRect ignores an
// empty rectangle, so the zeroed start does not pull the result towards the screen's origin.
RECT AccessibleElement::Bounds(const std::vector<HWND>& windows)
{
    RECT bounds = {};
    for (HWND window : windows) {
        RECT rect = {};
        if (!::IsWindowVisible(window) || !::GetWindowRect(window, &rect))
            continue;
        ::UnionRect(&bounds, &bounds, &rect);
    }
    return bounds;
}

RECT AccessibleElement::OwnBounds() const
{
    // An own window gives its rectangle even while hidden, unlike Bounds, which skips hidden
    // windows; get_accState therefore tests visibility separately. If the read fails, the
    // rectangle stays empty.
    if (const HWND own = OwnWindow()) {
        RECT rect = {};
        ::GetWindowRect(own, &rect);
        return rect;
    }
    std::vector<HWND> all;
    for (const std::vector<HWND>& windows : ChildWindows())
        all.insert(all.end(), windows.begin(), windows.end());
    return Bounds(all);
}

// Climbs from the window through its parents and compares each with every child's windows, so
// focus deep inside a child still counts as that child's. A null window skips the loop and gives
// -1.
int AccessibleElement::ChildHolding(HWND window) const
{
    const std::vector<std::vector<HWND>> children = ChildWindows();
    for (HWND at = window; at; at = ::GetParent(at)) {
        for (size_t i = 0; i < children.size(); ++i)
            for (HWND own : children[i])
                if (own == at)
                    return static_cast<int>(i);
        // Tested after the children, so a child that shares the object's own window is still
        // found. The climb ends here because windows further up lie outside this object. Without
        // an own window it goes on until GetParent gives null.
        if (at == OwnWindow())
            break;
    }
    return -1;
}

HRESULT AccessibleElement::ChildObject(size_t, const std::vector<HWND>& windows, IDispatch** object)
{
    // Keeps front() from being called on an empty list, which would be undefined.
    if (windows.empty())
        return E_INVALIDARG;
    return ::AccessibleObjectFromWindow(windows.front(), static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                        reinterpret_cast<void**>(object));
}

// Compares horizontal middles, so the order of the children plays no part. With middles at 50, 150
// and 250, going left from child 3 first takes child 1, then replaces it with child 2, since 150
// is nearer to 250.
long AccessibleElement::NeighbourOnScreen(long from, bool towardLeft) const
{
    const std::vector<std::vector<HWND>> children = ChildWindows();
    // The number is 1-based and is checked before the subtraction below turns it into an index.
    if (from < 1 || static_cast<size_t>(from) > children.size())
        return 0;
    const RECT start = Bounds(children[static_cast<size_t>(from - 1)]);
    const LONG startMiddle = start.left + (start.right - start.left) / 2;
    long best = 0;
    LONG bestMiddle = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        const RECT bounds = Bounds(children[i]);
        if (static_cast<long>(i + 1) == from || ::IsRectEmpty(&bounds))
            continue;
        const LONG middle = bounds.left + (bounds.right - bounds.left) / 2;
        // Strict comparisons: a child with the same middle as the start is on neither side, and of
        // two equally near ones the earlier stays.
        const bool onThatSide = towardLeft ? middle < startMiddle : middle > startMiddle;
        const bool nearer = best == 0 || (towardLeft ? middle > bestMiddle : middle < bestMiddle);
        if (onThatSide && nearer) {
            best = static_cast<long>(i + 1);
            bestMiddle = middle;
        }
    }
    return best;
}

// Callers check the connection and empty the variant first; an index past the end leaves it
// untouched and gives S_FALSE. The list is read again here, so it may be shorter than the one the
// index came from.
HRESULT AccessibleElement::ChildAsVariant(size_t index, VARIANT* out)
{
    const std::vector<std::vector<HWND>> children = ChildWindows();
    if (index >= children.size())
        return S_FALSE;
    IDispatch* object = nullptr;
    const HRESULT got = ChildObject(index, children[index], &object);
    if (FAILED(got) || !object) {
        // No object to hand out: name the child by its number.
        out->vt = VT_I4;
        out->lVal = static_cast<long>(index + 1);
        return S_OK;
    }
    // The reference obtained from ChildObject passes to the client with the variant, so it is not
    // released here.
    out->vt = VT_DISPATCH;
    out->pdispVal = object;
    return S_OK;
}

// --- IAccessible ---------------------------------------------------------------------------------
// Nothing here may throw across the COM boundary: the vectors are made inside try blocks.

HRESULT AccessibleElement::get_accParent(IDispatch** parent)
{
    if (!parent)
        return E_POINTER;
    *parent = nullptr;
    if (!Connected())
        return CO_E_OBJNOTCONNECTED;
    return Parent(parent);
}

HRESULT AccessibleElement::get_accChildCount(long* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    if (!Connected())
        return CO_E_OBJNOTCONNECTED;
    try {
        *count = static_cast<long>(ChildWindows().size());
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT AccessibleElement::get_accChild(VARIANT child, IDispatch** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!Connected())
        return CO_E_OBJNOTCONNECTED;
    // Number 0 means the object itself and is refused here, as is any negative number; this also
    // keeps the cast to size_t below from wrapping.
    if (child.vt != VT_I4 || child.lVal < 1)
        return E_INVALIDARG;
    try {
        const std::vector<std::vector<HWND>> children = ChildWindows();
        const size_t index = static_cast<size_t>(child.lVal - 1);
        if (index >= children.size())
            return E_INVALIDARG;
        // A child without an object gives S_FALSE here, which leaves the client to address it by
        // number; ChildAsVariant puts that number in the variant instead.
        const HRESULT got = ChildObject(index, children[index], object);
        return FAILED(got) || !*object ? S_FALSE : S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT AccessibleElement::get_accName(VARIANT child, BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    const HRESULT self = CheckSelf(child);
    if (FAILED(self))
        return self;
    try {
        const std::wstring text = Name();
        if (text.empty())
            return S_FALSE;
        *name = ::SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    // An empty name has already left with S_FALSE, so a null string at this point means the
    // allocation failed.
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT AccessibleElement::get_accDescription(VARIANT child, BSTR* description)
{
    if (!description)
        return E_POINTER;
    *description = nullptr;
    const HRESULT self = CheckSelf(child);
    return FAILED(self) ? self : S_FALSE;
}

HRESULT AccessibleElement::get_accRole(VARIANT child, VARIANT* role)
{
    if (!role)
        return E_POINTER;
    SetEmpty(role);
    const HRESULT self = CheckSelf(child);
    if (FAILED(self))
        return self;
    role->vt = VT_I4;
    role->lVal = Role();
    return S_OK;
}

HRESULT AccessibleElement::get_accState(VARIANT child, VARIANT* state)
{
    if (!state)
        return E_POINTER;
    SetEmpty(state);
    const HRESULT self = CheckSelf(child);
    if (FAILED(self))
        return self;
    long bits = 0;
    const HWND own = OwnWindow();
    try {
        const RECT bounds = OwnBounds();
        // A hidden window keeps its rectangle, so visibility is asked for as well. The
        // empty-rectangle test covers an object without an own window, none of whose children
        // show.
        if ((own && !::IsWindowVisible(own)) || ::IsRectEmpty(&bounds))
            bits |= STATE_SYSTEM_INVISIBLE;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    state->vt = VT_I4;
    state->lVal = bits;
    return S_OK;
}

HRESULT AccessibleElement::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    if (!shortcut)
        return E_POINTER;
    *shortcut = nullptr;
    const HRESULT self = CheckSelf(child);
    if (FAILED(self))
        return self;
    try {
        const std::wstring text = KeyboardShortcut();
        if (text.empty())
            return S_FALSE;
        *shortcut = ::SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return *shortcut ? S_OK : E_OUTOFMEMORY;
}

HRESULT AccessibleElement::get_accFocus(VARIANT* focus)
{
    if (!focus)
        return E_POINTER;
    SetEmpty(focus);
    if (!Connected())
        return CO_E_OBJNOTCONNECTED;
    try {
        // GetFocus knows only the calling thread's focus and gives null when another thread has
        // it; ChildHolding then answers -1 and the client gets S_FALSE.
        const int holding = ChildHolding(::GetFocus());
        if (holding < 0)
            return S_FALSE; // the focus is elsewhere
        return ChildAsVariant(static_cast<size_t>(holding), focus);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT AccessibleElement::get_accSelection(VARIANT* selection)
{
    if (!selection)
        return E_POINTER;
    SetEmpty(selection);
    if (!Connected())
        return CO_E_OBJNOTCONNECTED;
    try {
        const int selected = SelectedChild();
        if (selected < 0)
            return S_FALSE;
        return ChildAsVariant(static_cast<size_t>(selected), selection);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT AccessibleElement::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (!action)
        return E_POINTER;
    *action = nullptr;
    const HRESULT self = CheckSelf(child);
    return FAILED(self) ? self : S_FALSE; // nothing to do on the container itself
}

HRESULT AccessibleElement::accSelect(long, VARIANT child)
{
    const HRESULT self = CheckSelf(child);
    return FAILED(self) ? self : DISP_E_MEMBERNOTFOUND; // the children take the focus themselves
}

HRESULT AccessibleElement::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (!left || !top || !width || !height)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    const HRESULT self = CheckSelf(child);
    if (FAILED(self))
        return self;
    try {
        // The far edges become sizes: left 100 and right 340 are reported as left 100, width 240.
        // When nothing shows, all four values are 0 and the call still succeeds.
        const RECT rect = OwnBounds();
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

// Each branch only computes a 1-based target; the range check at the end decides whether such a
// child exists.
HRESULT AccessibleElement::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (!end)
        return E_POINTER;
    SetEmpty(end);
    if (!Connected())
        return CO_E_OBJNOTCONNECTED;
    if (start.vt != VT_I4)
        return E_INVALIDARG;
    try {
        const long count = static_cast<long>(ChildWindows().size());
        long target = 0;
        if (start.lVal == CHILDID_SELF) {
            if (direction == NAVDIR_FIRSTCHILD)
                target = 1;
            else if (direction == NAVDIR_LASTCHILD)
                target = count;
            else
                return E_NOTIMPL; // the object's own neighbours are its parent's to tell
        } else if (start.lVal >= 1 && start.lVal <= count) {
            // Next and previous follow the order of the children, which is the reading order; left and
            // right follow the screen, which right to left is its mirror.
            if (direction == NAVDIR_NEXT)
                target = start.lVal + 1;
            else if (direction == NAVDIR_PREVIOUS)
                target = start.lVal - 1;
            else if (direction == NAVDIR_LEFT || direction == NAVDIR_RIGHT)
                target = NeighbourOnScreen(start.lVal, direction == NAVDIR_LEFT);
            else
                return E_NOTIMPL;
        } else {
            return E_INVALIDARG;
        }
        // One check covers every way of running out: next from 3 of 3 gives 4, previous from 1
        // gives 0, no neighbour on screen gives 0, and first or last child of an empty element
        // gives 1 or 0 against a count of 0.
        if (target < 1 || target > count)
            return S_FALSE;
        return ChildAsVariant(static_cast<size_t>(target - 1), end);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT AccessibleElement::accHitTest(long x, long y, VARIANT* child)
{
    if (!child)
        return E_POINTER;
    SetEmpty(child);
    if (!Connected())
        return CO_E_OBJNOTCONNECTED;
    try {
        const POINT point = {x, y};
        const RECT own = OwnBounds();
        if (!::PtInRect(&own, point))
            return S_FALSE;
        const std::vector<std::vector<HWND>> children = ChildWindows();
        // Where children overlap, the first in order wins. PtInRect leaves out the right and
        // bottom edges, so a point on the border of two adjoining children belongs to just one.
        for (size_t i = 0; i < children.size(); ++i) {
            const RECT bounds = Bounds(children[i]);
            if (::PtInRect(&bounds, point))
                return ChildAsVariant(i, child);
        }
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    // The point is inside the element but on no visible child, such as a gap between two, so the
    // element itself is the hit.
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    return S_OK;
}

HRESULT AccessibleElement::accDoDefaultAction(VARIANT child)
{
    const HRESULT self = CheckSelf(child);
    return FAILED(self) ? self : DISP_E_MEMBERNOTFOUND;
}

