#pragma once
// A small modeless window of the host (About, Feedback, Settings): a caption, a text and an OK
// button. Modeless, so that neither a person nor the scripted tour is blocked by it; opening it
// again while it is shown brings it to the front. The caption is its own band, drawn in the host's
// font at the answered scale (a system caption keeps the system's size whatever the scale), and
// dragging it moves the window.
#include <windows.h>

#include <string>

#include "winframe/CWindowImpl.h"
#include "winframe/DpiScale.h"
#include "winframe/GdiHandle.h"

class InfoWindow : public ATL::CWindowImpl<InfoWindow, ATL::CWindow,
                                           ATL::CWinTraits<WS_POPUP | WS_BORDER | WS_SYSMENU, WS_EX_DLGMODALFRAME>> {
public:
    InfoWindow(std::wstring caption, std::wstring text) : m_caption(std::move(caption)), m_text(std::move(text)) {}
    ~InfoWindow() override;

    // Shows the window centred over `owner`, sized by `scale`, texts in `font` and the caption in
    // `captionFont` (both borrowed; null: the system font).
    void Open(HWND owner, float scale, HFONT font, HFONT captionFont = nullptr);
    bool IsOpen() const { return m_hWnd && ::IsWindow(m_hWnd); }
    // Closes it as its OK button does; false when it was not open.
    bool Close();
    void SetText(const std::wstring& text);
    void SetCaption(const std::wstring& caption);
    // Height of the caption band at `scale`.
    static int CaptionHeight(float scale);
    // Rows of the caption band.
    static constexpr int kCaptionHeight = 30;

    BEGIN_MSG_MAP_EX(InfoWindow)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        COMMAND_ID_HANDLER(IDOK, OnOk)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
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
    LRESULT OnNcHitTest(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);

    std::wstring m_caption;
    std::wstring m_text;
    WTL::DpiScale m_scale;
    WTL::Borrowed<HFONT> m_font;        // the font table's
    WTL::Borrowed<HFONT> m_captionFont; // the font table's
    UINT m_reading = 0; // DT_RTLREADING in a mirrored window
};
