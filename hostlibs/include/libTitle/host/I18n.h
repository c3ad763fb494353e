#pragma once
// The host's translation function (libI18n.dll), exported undecorated, cdecl; C and C++.
//
// Catalogues are GNU gettext .mo files: <locale folder>\<language>\LC_MESSAGES\<domain>.mo (a language
// such as "de_DE" falls back to "de"). The library ships "en", "de" and "he" for the domain "Title".
#include <wchar.h>

#ifdef LIBI18N_BUILD
#define LIBI18N_API __declspec(dllexport)
#else
#define LIBI18N_API __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif
// The text to show for `text` in `domain`; the key itself when there is no translation (unknown key,
// null or unknown domain, a domain that is not a plain name like a language name below, missing or
// damaged catalogue; a problem with a catalogue is written once to OutputDebugString and standard
// error). Never null (null text answers L""); the pointer stays valid until the library is unloaded,
// also across language changes.
LIBI18N_API const wchar_t* __cdecl wxGetTranslation(const wchar_t* text, const wchar_t* domain);

// Host side. Chooses the catalogues for the following calls: `localeFolder` null means the folder
// "locale" beside libI18n.dll; `language` null means "en", the default until this is called.
// A language name is letters, digits, '_', '-', '@' and '.' (at most 32, not starting with '.') and
// not a reserved device name (CON, PRN, AUX, NUL, COM0-COM9, LPT0-LPT9 in any case, with or without an
// extension); any other name is refused (logged) and "en" used. Domains follow the same rule.
LIBI18N_API void __cdecl I18nSetLanguage(const wchar_t* localeFolder, const char* language);
#ifdef __cplusplus
}
#endif
