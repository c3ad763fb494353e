#pragma once
// Whether high contrast is on, as the host libraries read it (libBasic at each colour request, an image
// button of Module.View when it is made and when it is told the system's look changed): the system's
// setting (SPI_GETHIGHCONTRAST), or the environment variable LIBTITLE_HIGH_CONTRAST when set to "1" (on) or "0" (off). The variable exists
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

} // namespace highcontrastsetting
