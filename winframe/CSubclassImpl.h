#pragma once
// Subclass template: the framework's message map, crackers and exception guard for a window that is
// not the framework's own (SetWindowSubclass). Nothing is allocated per window: each message is
// handled by a T made on the stack from the window, the subclass's ID and its reference data (which
// is where a subclass keeps its state), and what T's map leaves goes on along the window's chain.
//
//   class BandSubclass : public ATL::CSubclassImpl<BandSubclass> {
//   public:
//       using CSubclassImpl::CSubclassImpl;
//       BEGIN_SUBCLASS_MSG_MAP(BandSubclass)
//           MSG_WM_NCHITTEST(OnNcHitTest)
//       END_MSG_MAP()
//   };
//   ::SetWindowSubclass(window, &BandSubclass::SubclassProc, id, data);
//
// Needs no C++ runtime when the code is built without exceptions: a library for hosts in C can use it.
#include <windows.h>

#include <commctrl.h>

#include "winframe/CWindowImpl.h"

namespace ATL {

template <class T>
class CSubclassImpl : public CMessageMapState {
public:
    CSubclassImpl(HWND window, UINT_PTR id, DWORD_PTR data) : m_hWnd(window), m_id(id), m_data(data) {}

    // The subclass procedure to hand to SetWindowSubclass. The subclass goes with the window's last message.
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data)
    {
        T self(window, id, data);
        LRESULT result = 0;
        const BOOL handled = detail::ProcessWithoutThrowing(self, window, message, wParam, lParam, result);
        if (message == WM_NCDESTROY)
            ::RemoveWindowSubclass(window, &SubclassProc, id);
        return handled ? result : ::DefSubclassProc(window, message, wParam, lParam);
    }

protected:
    // The next procedure of the window's chain, for a handler that answers on top of it.
    LRESULT DefSubclassProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return ::DefSubclassProc(m_hWnd, message, wParam, lParam);
    }

    HWND m_hWnd;
    UINT_PTR m_id;
    DWORD_PTR m_data;
};

} // namespace ATL
