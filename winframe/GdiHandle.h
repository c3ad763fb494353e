#pragma once
// Move-only owners for the GDI and USER handles that code creates itself. What the host answers
// and stock objects are borrowed and never pass through these types.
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

using CBrush = UniqueHandle<HBRUSH, GdiObjectTraits>;
using CPen = UniqueHandle<HPEN, GdiObjectTraits>;
using CFont = UniqueHandle<HFONT, GdiObjectTraits>;
using CBitmap = UniqueHandle<HBITMAP, GdiObjectTraits>;
using UniqueMemoryDc = UniqueHandle<HDC, MemoryDcTraits>;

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

// Selects an object into a device context and puts the previous one back when it goes.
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

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

} // namespace WTL
