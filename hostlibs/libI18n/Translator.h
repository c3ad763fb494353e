#pragma once
// The library's translation state: the chosen catalogues and every answer given so far.
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "hostlibs/libI18n/MoCatalog.h"

class Translator {
public:
    static Translator& Instance();

    void SetLanguage(const wchar_t* localeFolder, const char* language);
    // Never null; the pointer lives as long as the library.
    const wchar_t* Translate(const wchar_t* text, const wchar_t* domain);

private:
    Translator() = default;

    // The catalogue of `domain` in the current language, loaded on first use; null when there is none.
    const MoCatalog* CatalogFor(const std::wstring& domain);
    const wchar_t* Intern(const std::wstring& text);
    static std::wstring DefaultLocaleFolder();

    std::mutex m_lock;
    std::wstring m_folder; // empty: DefaultLocaleFolder()
    std::string m_language = "en";
    std::map<std::wstring, std::unique_ptr<MoCatalog>> m_catalogs;
    // Domains whose catalogue another program held when asked, already reported for this language.
    std::set<std::wstring> m_unavailableReported;
    // Answers are handed out by pointer and kept until unload, whatever the language does later;
    // set nodes never move.
    std::set<std::wstring> m_answers;
};
