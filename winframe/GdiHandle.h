#pragma once
// Move-only owners for the GDI and USER handles that code creates itself, one per release function,
// and the borrowed wrapper for what someone else owns (the host's answers, stock objects).
#include <windows.h>

#include <utility>

namespace WTL {

template <typename Handle, typename Traits>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : m_handle(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }

    Handle get() const { return m_handle; }
    operator Handle() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    Handle release() { return std::exchange(m_handle, nullptr); }
    void reset(Handle handle = nullptr)
    {
        Handle old = std::exchange(m_handle, handle);
        if (old)
            Traits::Close(old);
    }

private:
    Handle m_handle = nullptr;
};

struct GdiObjectTraits {
    static void Close(HGDIOBJ object) { ::DeleteObject(object); }
};
struct MemoryDcTraits {
    static void Close(HDC dc) { ::DeleteDC(dc); }
};
struct MenuTraits {
    static void Close(HMENU menu) { ::DestroyMenu(menu); }
};
// A window that its owner destroys with itself (an owned popup such as a tooltip) may be gone already.
struct WindowTraits {
    static void Close(HWND window)
    {
        if (::IsWindow(window))
            ::DestroyWindow(window);
    }
};

using CBrush = UniqueHandle<HBRUSH, GdiObjectTraits>;
using CPen = UniqueHandle<HPEN, GdiObjectTraits>;
using CFont = UniqueHandle<HFONT, GdiObjectTraits>;
using CBitmap = UniqueHandle<HBITMAP, GdiObjectTraits>;
using UniqueMemoryDc = UniqueHandle<HDC, MemoryDcTraits>;
using UniqueMenu = UniqueHandle<HMENU, MenuTraits>;
using UniqueWindow = UniqueHandle<HWND, WindowTraits>;

// A handle or object that someone else owns and frees: a host's font or bitmap, a stock object. It
// has no release function at all, so nothing here can free it.
template <typename Handle>
class Borrowed {
public:
    Borrowed() = default;
    Borrowed(Handle handle) : m_handle(handle) {} // borrowing takes nothing over: no need to be explicit
    Handle get() const { return m_handle; }
    operator Handle() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

private:
    Handle m_handle = nullptr;
};

// One of the system's stock objects (GetStockObject), which are never deleted.
template <typename Handle>
Borrowed<Handle> StockObject(int kind)
{
    return Borrowed<Handle>(static_cast<Handle>(::GetStockObject(kind)));
}

// A device context borrowed with GetDC; given back with ReleaseDC, never DeleteDC.
class CClientDC {
public:
    explicit CClientDC(HWND window) : m_window(window), m_dc(::GetDC(window)) {}
    ~CClientDC()
    {
        if (m_dc)
            ::ReleaseDC(m_window, m_dc);
    }
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;
    operator HDC() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

// Selects an object into a device context and puts the one that was there first back when it goes.
// A null object (a missing font) selects nothing.
class SelectObjectGuard {
public:
    SelectObjectGuard(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(object ? ::SelectObject(dc, object) : nullptr) {}
    ~SelectObjectGuard()
    {
        if (m_old)
            ::SelectObject(m_dc, m_old);
    }
    SelectObjectGuard(const SelectObjectGuard&) = delete;
    SelectObjectGuard& operator=(const SelectObjectGuard&) = delete;

    // Whether the object given at construction is selected.
    bool Selected() const { return m_old != nullptr; }

    // Selects another object of the same kind; the scope still ends with the first one's predecessor.
    // False when it could not be selected.
    bool Select(HGDIOBJ object)
    {
        if (!object)
            return false;
        const HGDIOBJ previous = ::SelectObject(m_dc, object);
        if (!m_old)
            m_old = previous;
        return previous != nullptr;
    }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// Saves a device context's state (SaveDC) and restores it (RestoreDC) when it goes: colours, modes,
// selected objects and the viewport all come back as they were.
class SavedDcState {
public:
    explicit SavedDcState(HDC dc) : m_dc(dc), m_state(::SaveDC(dc)) {}
    ~SavedDcState()
    {
        if (m_state)
            ::RestoreDC(m_dc, m_state);
    }
    SavedDcState(const SavedDcState&) = delete;
    SavedDcState& operator=(const SavedDcState&) = delete;

    // Back to the saved state now, and keep it saved for the next time.
    void Restore()
    {
        if (!m_state)
            return;
        ::RestoreDC(m_dc, m_state);
        m_state = ::SaveDC(m_dc);
    }

private:
    HDC m_dc;
    int m_state;
};

} // namespace WTL
