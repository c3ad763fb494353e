#pragma once
// One title bar in a recording host, as a host would run it: libTitle.dll loaded, registered and
// asked for its bar inside a shown top-level window. One per process (the module makes one bar).
#include <windows.h>

#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/LoadedModule.h"
#include "tests/support/RecordingHost.h"
#include "winframe/GdiHandle.h"

class BenchScene {
public:
    // The caption buttons' images as a host may ship them: one design-size (100 %) set that the buttons
    // scale, or a set drawn for the scale, marked with its resolution, shown 1:1.
    enum class ImageSet { DesignSize, PerScale };

    // `options`: LIBTITLE_COMMAND_SET_OPTIONS bits sent before the create, beside the image set's.
    BenchScene(int width, int barHeight, float scale, const std::wstring& title = L"libTitle benchmark",
               ImageSet images = ImageSet::DesignSize, int32_t options = 0);
    ~BenchScene();
    BenchScene(const BenchScene&) = delete;
    BenchScene& operator=(const BenchScene&) = delete;

    bool Ready() const { return m_bar != nullptr && m_strip != nullptr; }
    // From LIBTITLE_COMMAND_CREATE_TITLEBAR until the first full paint of the bar has completed.
    double CreationMicroseconds() const { return m_creationMicroseconds; }
    // The creation's parts: the create command, the first resize, the first full paint.
    const double* CreationPhases() const { return m_creationPhases; }
    HWND Bar() const { return m_bar; }

    void Repaint() const;                // the whole bar, children included, invalidated and updated now
    void RepaintBarOnly() const;         // the bar's own window, its children not invalidated
    int Windows() const;                 // the bar and its visible descendants: what Repaint paints
    int Bottom() const { return m_bottom; } // the screen row below the host window
    void ChangeSize(int width);          // the bar alone resized, with the paint it leaves pending
    // One live-resize step as a host makes it: its own window resized first, then
    // LIBTITLE_COMMAND_CHANGE_SIZE, then every paint the two leave pending, the host's own included.
    void ResizeStep(int width);
    HWND Host() const { return m_parent; }
    // The host window's height below the bar: its client area, which a resize step also paints.
    static constexpr int kClientBelowBar = 100;
    bool OpenAndDismissMenu();           // false when the menu never entered its loop
    void SwitchTab(int index) const;     // a click on tab 0 or 1 as the tab control reports it
    void DispatchUnknown(int calls) const;
    // LIBTITLE_COMMAND_SET_TITLE with `title`, and the paint it leaves pending; false when not carried out.
    bool SetTitle(const wchar_t* title);
    // The window moved to a monitor of `scale`, as a host handles WM_DPICHANGED: the host's window takes
    // its new size, the images of the new scale replace the old in the table, then (timed, in
    // `moduleMicroseconds`) LIBTITLE_COMMAND_DPI_CHANGED with the bar's new place, the resize that follows
    // and the paint they leave; the old images are freed after. False when not carried out.
    bool ChangeDpi(float scale, int width, int barHeight, double& moduleMicroseconds);
    void ForgetReceived() { m_host.ClearReceived(); }

private:
    static LRESULT CALLBACK MenuHook(int code, WPARAM wParam, LPARAM lParam);
    void FindChildren();
    void MakeImages(float scale);
    void AnswerScaleAndFonts(float scale);
    void MakeFonts(float scale);

    LoadedModule m_module;
    RecordingHost m_host;
    std::vector<std::unique_ptr<Gdiplus::Bitmap>> m_bitmaps;
    ImageSet m_imageSet = ImageSet::DesignSize;
    // The host's fonts, made for each scale before the bar asks for them (as a host makes its fonts at
    // start-up and on a DPI change, not inside the module's requests): the strip's, and the bar's and tabs'.
    // The ones of the scale before are freed after a DPI change, once the module let them go.
    WTL::CFont m_stripFont;
    std::unique_ptr<Gdiplus::Font> m_barFont;
    float m_scale = 1.0f;
    HWND m_parent = nullptr;
    HWND m_bar = nullptr;
    HWND m_strip = nullptr;
    HWND m_tabs[2] = {};
    int m_bottom = 0;
    double m_creationMicroseconds = 0.0;
    double m_creationPhases[3] = {};
};
