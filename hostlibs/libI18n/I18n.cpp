#include "libTitle/host/I18n.h"

#include <cstdio>

#include "hostlibs/libI18n/Translator.h"

// No exception may leave these: the callers are C and window procedures, where an exception ends the
// process. Without memory a key answers itself, the one answer that needs none.
extern "C" const wchar_t* __cdecl wxGetTranslation(const wchar_t* text, const wchar_t* domain)
{
    try {
        return Translator::Instance().Translate(text, domain);
    } catch (...) {
        return text ? text : L"";
    }
}

extern "C" void __cdecl I18nSetLanguage(const wchar_t* localeFolder, const char* language)
{
    try {
        Translator::Instance().SetLanguage(localeFolder, language);
    } catch (...) {
        std::fputs("libI18n: the language could not be changed (out of memory)\n", stderr);
    }
}
