#include "libTitle/host/I18n.h"

#include "hostlibs/libI18n/Translator.h"

extern "C" const wchar_t* __cdecl wxGetTranslation(const wchar_t* text, const wchar_t* domain)
{
    return Translator::Instance().Translate(text, domain);
}

extern "C" void __cdecl I18nSetLanguage(const wchar_t* localeFolder, const char* language)
{
    Translator::Instance().SetLanguage(localeFolder, language);
}
