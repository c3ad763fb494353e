// PLACEHOLDER: replaced by the controls library implementation.
#include <windows.h>
#include <gdiplus.h>
#include "libTitle/host/DhImgButton.h"
#include "libTitle/host/DhSwitchButton.h"
#include "libTitle/host/Utils.h"

// Gives both button classes and the Utils helpers bodies that ignore their arguments, so callers
// link and run without a window being created. Creation and the HWND conversions yield null, and
// the BOOL methods yield FALSE with the caller's RECT left unwritten, so a caller must test the
// result before using either. Nothing is stored between calls, so their order has no effect.
struct DhImgButton::Impl {};
// m_impl stays null, which leaves the destructor nothing to free.
DhImgButton::DhImgButton() : m_impl(nullptr) {}
DhImgButton::~DhImgButton() {}
void DhImgButton::SetDpiScale(float) {}
HWND DhImgButton::CreateButton(HWND, ATL::_U_MENUorID, bool) { return nullptr; }
void DhImgButton::Init(Gdiplus::Bitmap*, int, int, Gdiplus::Bitmap*, const wchar_t*, int, int, int, int) {}
void DhImgButton::SetBkgColor(COLORREF) {}
void DhImgButton::SetFont(HFONT) {}
void DhImgButton::SetTooltip(const wchar_t*) {}
BOOL DhImgButton::ShowWindow(int) { return FALSE; }
DhImgButton::operator HWND() const { return nullptr; }
BOOL DhImgButton::GetClientRect(RECT*) const { return FALSE; }

struct DhSwitchButton::Impl {};
DhSwitchButton::DhSwitchButton() : m_impl(nullptr) {}
DhSwitchButton::~DhSwitchButton() {}
void DhSwitchButton::SetDpiScale(float) {}
HWND DhSwitchButton::CreateButton(HWND, Gdiplus::Font*, ATL::_U_MENUorID) { return nullptr; }
// Returning *this keeps chained calls such as SetHMargin(4).SetVMargin(2) on the same object.
DhSwitchButton& DhSwitchButton::SetColorDisable(COLORREF, COLORREF) { return *this; }
DhSwitchButton& DhSwitchButton::SetHMargin(int) { return *this; }
DhSwitchButton& DhSwitchButton::SetVMargin(int) { return *this; }
DhSwitchButton& DhSwitchButton::SetColorBorder(COLORREF) { return *this; }
DhSwitchButton& DhSwitchButton::SetBackgroundColor(COLORREF) { return *this; }
void DhSwitchButton::Init(int, int, const wchar_t*, COLORREF, COLORREF, COLORREF, COLORREF) {}
BOOL DhSwitchButton::GetClientRect(RECT*) const { return FALSE; }
BOOL DhSwitchButton::MoveWindow(const RECT*, BOOL) { return FALSE; }
DhSwitchButton::operator HWND() const { return nullptr; }
void DhSwitchButton::SetPressedStatus() {}
void DhSwitchButton::ResetStatus() {}
bool DhSwitchButton::IsPressed() const { return false; }

void Utils::DrawTextCenter(Gdiplus::Graphics&, Gdiplus::RectF, const wchar_t*, Gdiplus::Font*, Gdiplus::Color*) {}
// Zeroed for any window, null included, so width and height both come out as 0.
RECT Utils::GetWindowRelativeRect(HWND) { return RECT{}; }
