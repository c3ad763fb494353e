// PLACEHOLDER: replaced by the title bar implementation.
#include "libTitle/titlebar/DhTitlebarDelegate.h"

DhTitlebarDelegate::DhTitlebarDelegate() : m_titleRect(0, 0, 0, 0) {}
void DhTitlebarDelegate::Init(std::wstring) {}
void DhTitlebarDelegate::ChangeSize(int) {}
LRESULT DhTitlebarDelegate::OnPaint(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
LRESULT DhTitlebarDelegate::OnCreate(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
LRESULT DhTitlebarDelegate::OnCtlColor(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
LRESULT DhTitlebarDelegate::OnLButtonDown(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
LRESULT DhTitlebarDelegate::OnLButtonDblClk(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
LRESULT DhTitlebarDelegate::OnEraseBkgnd(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
LRESULT DhTitlebarDelegate::OnChangeType(WORD, WORD, HWND, BOOL&) { return 0; }
