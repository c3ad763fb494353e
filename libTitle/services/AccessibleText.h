#pragma once
// Gives a control a text its accessible object reads beside its name (controlmessages::AccessibleText);
// a host's own controls library that does not know the message ignores it.
#include <windows.h>

#include "libTitle/host/ControlMessages.h"

inline void SetAccessibleText(HWND control, controlmessages::AccessibleTextKind kind, const wchar_t* text)
{
    if (const UINT message = controlmessages::AccessibleText())
        ::SendMessageW(control, message, kind, reinterpret_cast<LPARAM>(text));
}
