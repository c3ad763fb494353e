/* libTitle::Frame: the main window frame that the title bar needs, in a few calls, for hosts in C or C++.
 *
 * The bar replaces the system caption, so the main window has none, yet it stays a normal window for the
 * system: resize borders and corners at every scale (also over the bar), the maximised window kept on its
 * monitor's work area, Alt+Space for the window menu, snapping and the taskbar's commands.
 *
 *   HWND main = CreateWindowExW(0, cls, title, LIBTITLE_FRAME_STYLE, x, y, w, h, NULL, NULL, instance, NULL);
 *   LibTitleFrame_Attach(main, scale);          (before the bar: the whole window is client area)
 *   ... LIBTITLE_COMMAND_SET_OPTIONS, arg = LIBTITLE_FRAME_OPTIONS ...
 *   GetClientRect(main, &client);
 *   params.rect.left = 0;                       (LibTitleCreateParams, or the C++ way's TitlebarParams)
 *   params.rect.top = 0;
 *   params.rect.right = client.right;
 *   params.rect.bottom = LibTitleFrame_BarHeight(scale);
 *   ... LIBTITLE_COMMAND_CREATE_TITLEBAR ...
 *   LibTitleFrame_AttachBar(bar);               (the borders reach over the bar)
 *   LibTitleFrame_SetScale(main, newScale);     (when the scale changes; then AttachBar again)
 *
 * The functions work on the thread that owns the windows (subclassing is per thread). No function
 * allocates or throws; the library needs user32 and comctl32 only.
 */
#ifndef LIBTITLE_FRAME_TITLEFRAME_H
#define LIBTITLE_FRAME_TITLEFRAME_H

#include <windows.h>

#include "libTitle/libTitle.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Design sizes at 100 %; at a scale each is trunc(size x scale) in single precision, as the module scales. */
#define LIBTITLE_FRAME_BAR_HEIGHT LIBTITLE_DESIGN_BAR_HEIGHT /* the title bar's height */
#define LIBTITLE_FRAME_RESIZE_BORDER 6   /* the band along each edge in which the mouse resizes the window */

/* The main window's style: no caption; a thick frame for the resize borders and snapping; the window menu
 * (Alt+Space); the minimise and maximise boxes, which snapping and the taskbar's commands need; children
 * clipped, so that the host's paint leaves the bar alone. */
#define LIBTITLE_FRAME_STYLE \
    (WS_POPUP | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN)

/* The LIBTITLE_COMMAND_SET_OPTIONS bits that a host with this frame sends before the create, since the frame
 * has no caption of its own: LIBTITLE_OPTION_WINDOW_MENU (0x4), the bar opens the window menu on a right-click
 * (a host with a caption menu of its own leaves it out and handles WM_CONTEXTMENU), and
 * LIBTITLE_OPTION_CAPTION_HIT_TEST (0x8), the window manager sees the bar as the caption with its minimise,
 * maximise and close buttons (Windows 11's snap layouts on maximise). The resize borders keep priority. And
 * LIBTITLE_OPTION_CLIP_CHILDREN (0x10): the bar clips its children, so a live resize of the frame does not
 * repaint the tabs and buttons it leaves in place. */
#define LIBTITLE_FRAME_OPTIONS 0x1C

/* The title bar's height for `scale` (1.0 = 100 %): the height of the create's rectangle. */
int __cdecl LibTitleFrame_BarHeight(float scale);

/* The width of the resize band for `scale`. */
int __cdecl LibTitleFrame_ResizeBorder(float scale);

/* What the point (x, y) in the client area of a window of `width` x `height` pixels is: HTTOPLEFT,
 * HTTOP, HTTOPRIGHT, HTLEFT, HTRIGHT, HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT within the resize band of
 * `scale` (corners where two bands meet), else HTCLIENT. A maximised window has no resize band: HTCLIENT
 * everywhere. */
LRESULT __cdecl LibTitleFrame_HitTest(int x, int y, int width, int height, float scale, BOOL maximized);

/* The client area of a maximised window: the system makes a thick-framed window larger than its monitor
 * by the frame's width on every side; the client area is the part of `proposed` (the window rectangle)
 * on `workArea`. False, and `client` = `proposed`, when the two do not meet. */
BOOL __cdecl LibTitleFrame_MaximizedClient(const RECT* proposed, const RECT* workArea, RECT* client);

/* Gives `window` the frame: WM_NCCALCSIZE makes the whole window client area (on the work area while
 * maximised), WM_NCHITTEST answers the resize band, WM_NCACTIVATE paints no caption; everything else goes on
 * to the window's own procedure, which keeps WM_SYSCOMMAND, Alt+Space and the rest. Applies the new frame at
 * once. False when `window` is not a window of this thread. */
BOOL __cdecl LibTitleFrame_Attach(HWND window, float scale);

/* Changes the scale of the resize band of an attached window. */
BOOL __cdecl LibTitleFrame_SetScale(HWND window, float scale);

/* The scale of an attached window; 0 when it is not attached. */
float __cdecl LibTitleFrame_Scale(HWND window);

/* The narrowest width the user can drag an attached window to: the module's answer to
 * LIBTITLE_COMMAND_GET_MIN_WIDTH (the whole window is client area, so the bar's width is the window's), so that
 * the tabs and the caption buttons stay whole. Applied in WM_GETMINMAXINFO on top of what the window's own
 * procedure answers (the larger of the two); 0 leaves the window's own. Ask the module again and call this once
 * more after a DPI change. A window the host itself makes narrower stays so. False when `window` is not attached
 * or `width` is negative. */
BOOL __cdecl LibTitleFrame_SetMinWidth(HWND window, int width);

/* Lets the resize band work over the title bar: `bar` and every window inside it answer HTTRANSPARENT in the
 * band of their attached top-level window, so that the point goes to the frame. Call it after the create, with
 * the bar's window, and again after each LIBTITLE_COMMAND_DPI_CHANGED that answered 1, which makes the tabs'
 * windows anew. From then on the frame passes the system's look changes that only top-level windows receive
 * (WM_SETTINGCHANGE, WM_SYSCOLORCHANGE, WM_THEMECHANGED) on to the bar, after the window's own procedure, so
 * that the bar follows high contrast, the system colours and the theme while it runs. False when the top-level
 * window is not attached. */
BOOL __cdecl LibTitleFrame_AttachBar(HWND bar);

#ifdef __cplusplus
}
#endif

#endif
