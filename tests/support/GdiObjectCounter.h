#pragma once
// Counts this process's live GDI objects (brushes, pens, fonts, bitmaps, DCs, regions, ...),
// for leak checks:
//
//   RunCodeUnderTest();                 // once first: lazily created objects stay for good
//   GdiObjectCounter counter;           // remembers the count now
//   ... code under test ...
//   EXPECT_EQ(counter.Delta(), 0);      // live objects made since, minus those freed
//
// Under Wine GetGuiResources is a stub (always 0), so the count is read from the process's GDI
// handle table; on Windows it is GetGuiResources(GR_GDIOBJECTS).
#include <windows.h>

namespace testsupport {

class GdiObjectCounter {
public:
    // Live GDI objects of this process now; -1 if they cannot be counted here.
    static int Count();

    GdiObjectCounter() : m_baseline(Count()) {}
    int Baseline() const { return m_baseline; }
    // Count() minus the count at construction.
    int Delta() const { return Count() - m_baseline; }
    // Takes the current count as the new baseline.
    void Reset() { m_baseline = Count(); }

private:
    int m_baseline;
};

} // namespace testsupport
