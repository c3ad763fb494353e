#pragma once
// Owner-draw mix-in: routes WM_DRAWITEM and WM_MEASUREITEM to T::DrawItem and T::MeasureItem.
// Chain it into T's map with CHAIN_MSG_MAP(COwnerDraw<T>) before REFLECT_NOTIFICATIONS().
#include <windows.h>

namespace WTL {

template <class T>
class COwnerDraw {
public:
    // The flag is set before DrawItem/MeasureItem run; a handler that clears it passes the message on.
    BOOL ProcessWindowMessage(HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& result, DWORD mapId = 0)
    {
        if (mapId != 0)
            return FALSE;
        T* self = static_cast<T*>(this);
        switch (message) {
        case WM_DRAWITEM:
            self->SetMsgHandled(TRUE);
            self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
            result = TRUE;
            return self->IsMsgHandled();
        case WM_MEASUREITEM:
            self->SetMsgHandled(TRUE);
            self->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
            result = TRUE;
            return self->IsMsgHandled();
        case WM_COMPAREITEM:
            self->SetMsgHandled(TRUE);
            result = self->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
            return self->IsMsgHandled();
        case WM_DELETEITEM:
            self->SetMsgHandled(TRUE);
            self->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
            result = TRUE;
            return self->IsMsgHandled();
        default:
            return FALSE;
        }
    }

    // Defaults that T hides with its own: drawing and measuring are not done here; all items
    // compare equal; deleting needs nothing.
    void DrawItem(LPDRAWITEMSTRUCT) { static_cast<T*>(this)->SetMsgHandled(FALSE); }
    void MeasureItem(LPMEASUREITEMSTRUCT) { static_cast<T*>(this)->SetMsgHandled(FALSE); }
    int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
    void DeleteItem(LPDELETEITEMSTRUCT) {}
};

} // namespace WTL
