#pragma once
// Sets the module's DPI scale for one scope and puts back the one before, for tests that link the
// module's objects:
//
//   ScopedDpiScale scale(1.5f);
//   CreateStrip();                 // sizes at 150 %
#include "libTitle/services/Globals.h"

namespace testsupport {

class ScopedDpiScale {
public:
    explicit ScopedDpiScale(float scale) : m_previous(g_dpiScale) { g_dpiScale = scale; }
    ~ScopedDpiScale() { g_dpiScale = m_previous; }
    ScopedDpiScale(const ScopedDpiScale&) = delete;
    ScopedDpiScale& operator=(const ScopedDpiScale&) = delete;

private:
    float m_previous;
};

} // namespace testsupport
