#pragma once
// What a host that follows its DPI scale answers, over a RecordingHost: the scale, GDI+ title and tab
// fonts of 16 x scale pixels (a new object for each request), an HFONT of trunc(15 x scale) pixels, and
// the fourteen button images drawn anew for each scale (24 x 24 design images whose colours depend on
// the scale, so that an image of before shows as a different pixel). What it answered for an earlier
// scale is retired, not freed: a host may free it once the module's DPI change has returned.
//
//   ScaledHost scaled(host);
//   scaled.SetScale(1.0f);                        // before the create
//   ... create ...
//   scaled.SetScale(2.0f);                        // new answers, new images in the table
//   EXPECT_EQ(scaled.SendDpiChanged(&place), 1);
//   scaled.FreeRetired();                         // the fonts and images of 100 % are gone
#include <windows.h>

#include <gdiplus.h>

#include <memory>
#include <vector>

#include "tests/support/RecordingHost.h"

class ScaledHost {
public:
    explicit ScaledHost(RecordingHost& host);
    // Frees all it answered: destroy the bar's windows first.
    ~ScaledHost();
    ScaledHost(const ScaledHost&) = delete;
    ScaledHost& operator=(const ScaledHost&) = delete;

    // From now on the answers are for `scale`, and the table holds images drawn for it; what was
    // answered before is retired.
    void SetScale(float scale);
    float Scale() const { return m_scale; }
    // Frees every retired font and image. Quarantined: the GDI+ font and bitmap objects are destroyed and
    // their memory filled with 0xFEEEFEEE (the heap's own pattern for freed blocks) and kept from reuse
    // until the host dies, so that anything that still uses one reads the pattern as its GDI+ handle and
    // faults at once, however the heap would have reused the block.
    enum class Freeing { Release, Quarantine };
    void FreeRetired(Freeing how = Freeing::Release);

    // LIBTITLE_COMMAND_DPI_CHANGED with `place` as data (null: none); the answer's value.
    int64_t SendDpiChanged(const RECT* place) const;

    // The bar's design height and a width at the current scale.
    int BarHeight() const;
    int Scaled(float design) const;

    // The HFONTs answered for the current scale.
    const std::vector<HFONT>& Fonts() const { return m_current.fonts; }

    // The pixels of the images drawn for `scale`, key by key: what the module must show.
    static std::unique_ptr<Gdiplus::Bitmap> DrawImage(int keyIndex, float scale);

private:
    struct Answered {
        std::vector<std::unique_ptr<Gdiplus::Font>> gdiplusFonts;
        std::vector<HFONT> fonts;
        std::vector<std::unique_ptr<Gdiplus::Bitmap>> images;
    };
    static void Free(Answered& answered);
    template <typename T>
    void Quarantine(std::vector<std::unique_ptr<T>>& objects);

    RecordingHost& m_host;
    float m_scale = 1.0f;
    Answered m_current;
    Answered m_retired;
    std::vector<void*> m_quarantine; // destroyed GDI+ objects' memory, poisoned, freed with the host
};
