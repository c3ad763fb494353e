#pragma once
// A small modeless window of the host (About, Feedback, Settings): a caption, a text and an OK
// button. Modeless, so that neither a person nor the scripted tour is blocked by it; opening it
// again while it is shown brings it to the front.
#include <windows.h>

#include <string>

#include "winframe/CWindowImpl.h"
#include "winframe/DpiScale.h"
#include "winframe/GdiHandle.h"

class InfoWindow : public ATL::CWindowImpl<InfoWindow, ATL::CWindow,
                                           ATL::CWinTraits<WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME>> {
public:
    InfoWindow(std::wstring caption, std::wstring text) : m_caption(std::move(caption)), m_text(std::move(text)) {}
    ~InfoWindow() override;

    // Shows the window centred over `owner`, sized by `scale`, texts in `font` (borrowed).
    void Open(HWND owner, float scale, HFONT font);
    bool IsOpen() const { return m_hWnd && ::IsWindow(m_hWnd); }
    void SetText(const std::wstring& text);

    BEGIN_MSG_MAP_EX(InfoWindow)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        COMMAND_ID_HANDLER(IDOK, OnOk)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
    END_MSG_MAP()

private:
    static constexpr int kWidth = 380;
    static constexpr int kHeight = 190;
    static constexpr int kMargin = 16;
    static constexpr int kButtonWidth = 88;
    static constexpr int kButtonHeight = 28;

    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnPaint(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnOk(WORD code, WORD id, HWND control, BOOL& handled);
    LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);

    std::wstring m_caption;
    std::wstring m_text;
    WTL::DpiScale m_scale;
    WTL::Borrowed<HFONT> m_font; // the font table's
};
