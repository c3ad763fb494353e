// PLACEHOLDER: replaced by the translation implementation.
#include "libTitle/host/I18n.h"

extern "C" const wchar_t* __cdecl wxGetTranslation(const wchar_t* text, const wchar_t*) { return text ? text : L""; }
