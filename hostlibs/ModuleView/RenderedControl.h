#pragma once
// A control that paints its whole client area itself and keeps its last rendering (RenderedLook):
// WM_PAINT copies the kept look while it is current and renders afresh when anything it depends on
// has changed; WM_PRINTCLIENT always renders into the DC it is given (it is not the window's).
#include <windows.h>

#include "ControlWindow.h"
#include "winframe/CMemoryDC.h"
#include "winframe/CPaintDC.h"
#include "winframe/RenderedLook.h"

template <typename Look>
class RenderedControl : public ControlWindow {
public:
    // The kept rendering. Release it at WM_DESTROY; Invalidate it for new inputs that compare equal.
    RenderedLook<Look> rendered;

protected:
    // What the pixels of a client area of this size depend on now.
    virtual Look CurrentLook(const RECT& client) const = 0;
    // Renders the whole client area for the current look into `dc`; false when a call of it failed (the
    // rendering is then not kept, and the next paint renders again).
    virtual bool Paint(HDC dc, const RECT& client) = 0;

    // The painting messages; the rest of the controls' shared messages after them.
    BEGIN_MSG_MAP_EX(RenderedControl)
        MSG_WM_ERASEBKGND(OnEraseBkgnd)
        MSG_WM_PAINT(OnPaint)
        MSG_WM_PRINTCLIENT(OnPrintClient)
        CHAIN_MSG_MAP(ControlWindow)
    END_MSG_MAP()

private:
    BOOL OnEraseBkgnd(HDC) { return TRUE; } // painted in full by WM_PAINT

    void OnPrintClient(HDC dc, UINT)
    {
        RECT client = {};
        ::GetClientRect(Handle(), &client);
        Paint(dc, client);
    }

    LRESULT OnPaint()
    {
        WTL::CPaintDC dc(Handle());
        RECT client = {};
        ::GetClientRect(Handle(), &client);
        if (client.right <= 0 || client.bottom <= 0)
            return 0;
        rendered.Paint(dc, client, CurrentLook(client), [this, &client](HDC target) { return Paint(target, client); });
        return 0;
    }
};
