#pragma once
// Whether high contrast is on, as the host libraries read it once at start-up (libBasic at its first
// colour request, Module.View at its first control): the system's setting (SPI_GETHIGHCONTRAST), or
// the environment variable LIBTITLE_HIGH_CONTRAST when set to "1" (on) or "0" (off). The variable exists
// because Wine 8 cannot turn the setting on (SPI_SETHIGHCONTRAST fails with ERROR_INVALID_SPI_VALUE and
// SPI_GETHIGHCONTRAST always answers off), so tests and demonstrations there switch it this way.
#include <windows.h>

namespace highcontrastsetting {

inline bool QueryNow()
{
    wchar_t forced[4] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"LIBTITLE_HIGH_CONTRAST", forced, 4);
    if (length == 1 && (forced[0] == L'1' || forced[0] == L'0'))
        return forced[0] == L'1';
    HIGHCONTRASTW setting = {};
    setting.cbSize = sizeof(setting);
    if (!::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(setting), &setting, 0))
        return false;
    return (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// The answer of the first call in this library, kept for the life of the process: colours handed out
// once are not taken back, so a later change of the setting would leave a bar of mixed colours.
inline bool OnAtStartUp()
{
    static const bool on = QueryNow();
    return on;
}

} // namespace highcontrastsetting
