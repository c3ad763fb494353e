#pragma once
// The host's translation function (libI18n.dll), exported undecorated, cdecl.
#ifdef LIBI18N_BUILD
#define LIBI18N_API __declspec(dllexport)
#else
#define LIBI18N_API __declspec(dllimport)
#endif

extern "C" {
// The text to show for `text` in `domain`; the key itself when there is no translation. Never null; the
// pointer stays valid until the library is unloaded.
LIBI18N_API const wchar_t* __cdecl wxGetTranslation(const wchar_t* text, const wchar_t* domain);
}
