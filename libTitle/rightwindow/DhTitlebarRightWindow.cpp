// PLACEHOLDER: replaced by the caption button strip implementation.
#include "libTitle/rightwindow/DhTitlebarRightWindow.h"

DhTitlebarRightWindow::DhTitlebarRightWindow() = default;
DhTitlebarRightWindow::~DhTitlebarRightWindow() = default;
LRESULT DhTitlebarRightWindow::OnCreate(const CREATESTRUCTW*) { return 0; }
LRESULT DhTitlebarRightWindow::OnPaint(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
LRESULT DhTitlebarRightWindow::OnMin(WORD, WORD, HWND, BOOL&) { return 0; }
LRESULT DhTitlebarRightWindow::OnClose(WORD, WORD, HWND, BOOL&) { return 0; }
LRESULT DhTitlebarRightWindow::OnSetting(WORD, WORD, HWND, BOOL&) { return 0; }
LRESULT DhTitlebarRightWindow::OnHome(WORD, WORD, HWND, BOOL&) { return 0; }
LRESULT DhTitlebarRightWindow::OnHelp(WORD, WORD, HWND, BOOL&) { return 0; }
LRESULT DhTitlebarRightWindow::OnMaxOrReset() { return 0; }
LRESULT DhTitlebarRightWindow::OnMaxOrReset(WORD, WORD, HWND, BOOL&) { return OnMaxOrReset(); }
void DhTitlebarRightWindow::MeasureItem(LPMEASUREITEMSTRUCT) {}
void DhTitlebarRightWindow::DrawItem(LPDRAWITEMSTRUCT) {}
