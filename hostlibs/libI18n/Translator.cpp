/*
 * Answers a text with its translation from a catalogue on disk, or with the text itself when there
 * is none. SetLanguage only records folder and language and drops the loaded catalogues; the files
 * are read later, when Translate first asks CatalogFor for a domain. One mutex guards this shared
 * state, and it stays held while a catalogue loads, so other callers wait. Strings handed out come
 * from a separate pool that outlives a language change.
 */
#include "hostlibs/libI18n/Translator.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr const char* kDefaultLanguage = "en";
constexpr size_t kMaxNameLength = 32;

void Log(const std::string& line)
{
    const std::string text = "libI18n: " + line + "\n";
    OutputDebugStringA(text.c_str());
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

// Windows opens these as devices in any folder, whatever extension follows ("COM1.mo" is the serial
// port), so they can name neither a language folder nor a catalogue.
template <typename Char>
bool IsDeviceName(const Char* name)
{
    // Zero-filled with one byte to spare, so a three-letter base is terminated for strcmp.
    // "com1.mo" stops at the dot with n = 4 and base "COM1"; a fifth character before the dot
    // already rules a device out.
    char base[5] = {};
    size_t n = 0;
    for (; name[n] && name[n] != '.'; ++n) {
        if (n == 4)
            return false;
        const Char c = name[n];
        base[n] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    if (n == 3)
        return std::strcmp(base, "CON") == 0 || std::strcmp(base, "PRN") == 0 || std::strcmp(base, "AUX") == 0 ||
               std::strcmp(base, "NUL") == 0;
    return n == 4 && (std::strncmp(base, "COM", 3) == 0 || std::strncmp(base, "LPT", 3) == 0) && base[3] >= '0' &&
           base[3] <= '9';
}

// Language and domain names become path components: no separators, no "..", no device, nothing exotic.
template <typename Char>
bool IsSafeName(const Char* name)
{
    if (!name || !name[0] || name[0] == '.')
        return false;
    size_t n = 0;
    for (const Char* p = name; *p; ++p, ++n) {
        const Char c = *p;
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
                        c == '-' || c == '@' || c == '.';
        // The length is checked inside the loop, so an endless name is given up at its 33rd
        // character; 32 are still accepted.
        if (!ok || n >= kMaxNameLength)
            return false;
    }
    return !IsDeviceName(name);
}

// Widens byte by byte, which is right for ASCII only; language names have passed IsSafeName by
// then.
std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// For log lines only: unlike ToUtf8 it does not refuse a lone surrogate, so a report can still be
// written.
std::string Narrow(const std::wstring& text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    // The count includes the terminating NUL, so 1 is an empty text and 0 a failure.
    if (n <= 1)
        return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

// Strict: a key with a lone surrogate has no UTF-8 form and so no translation.
bool ToUtf8(const wchar_t* text, std::string* out)
{
    const int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return false;
    out->assign(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, &(*out)[0], n, nullptr, nullptr);
    out->resize(static_cast<size_t>(n - 1));
    return true;
}

// "de_DE.UTF-8@euro" is tried as given, then as "de".
std::vector<std::string> LanguageCandidates(const std::string& language)
{
    std::vector<std::string> candidates{language};
    // The cut is at the first separator, here 2, giving "de"; "de_DE" in between is not tried.
    const size_t cut = language.find_first_of("_-.@");
    // The base language is a name of its own: "nul_XX" must not lead to the device "nul".
    if (cut != std::string::npos && cut > 0 && IsSafeName(language.substr(0, cut).c_str()))
        candidates.push_back(language.substr(0, cut));
    return candidates;
}
} // namespace

Translator& Translator::Instance()
{
    static Translator translator;
    return translator;
}

void Translator::SetLanguage(const wchar_t* localeFolder, const char* language)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_folder = localeFolder ? localeFolder : L"";
    // CatalogFor adds its own separator. An empty folder makes it use DefaultLocaleFolder.
    while (!m_folder.empty() && (m_folder.back() == L'\\' || m_folder.back() == L'/'))
        m_folder.pop_back();
    if (!language) {
        m_language = kDefaultLanguage;
    } else if (IsSafeName(language)) {
        m_language = language;
    } else {
        Log("refused language name; using \"" + std::string(kDefaultLanguage) + "\"");
        m_language = kDefaultLanguage;
    }
    m_catalogs.clear(); // answers already given live on in m_answers
    m_unavailableReported.clear();
}

const wchar_t* Translator::Translate(const wchar_t* text, const wchar_t* domain)
{
    if (!text)
        return L"";
    std::lock_guard<std::mutex> guard(m_lock);
    std::string key;
    if (domain && IsSafeName(domain) && ToUtf8(text, &key)) {
        if (const MoCatalog* catalog = CatalogFor(domain)) {
            if (const std::wstring* translation = catalog->Find(key))
                return Intern(*translation);
        }
    }
    // The text is interned even when untranslated, so the caller may free or reuse its buffer
    // after the call.
    return Intern(text);
}

// Call with m_lock held. The result belongs to m_catalogs and is valid until SetLanguage clears
// it; null means no catalogue.
const MoCatalog* Translator::CatalogFor(const std::wstring& domain)
{
    const auto found = m_catalogs.find(domain);
    if (found != m_catalogs.end())
        return found->second.get();

    const std::wstring folder = m_folder.empty() ? DefaultLocaleFolder() : m_folder;
    std::unique_ptr<MoCatalog> catalog;
    std::string report;
    for (const std::string& language : LanguageCandidates(m_language)) {
        const std::wstring path = folder + L"\\" + Widen(language) + L"\\LC_MESSAGES\\" + domain + L".mo";
        auto candidate = std::make_unique<MoCatalog>();
        std::string problem;
        const MoCatalog::Result result = candidate->Load(path, &problem);
        if (result == MoCatalog::Result::Missing)
            continue;
        if (result == MoCatalog::Result::Unavailable) {
            // Held by another program for now: its keys answer themselves meanwhile, and the next
            // translation tries again instead of remembering the failure. Reported once per language.
            if (m_unavailableReported.insert(domain).second)
                Log("catalogue \"" + Narrow(path) + "\" " + problem + "; its keys answer themselves until it can be read");
            return nullptr;
        }
        // A damaged catalogue still ends the search: its sound entries are used, and the base
        // language is not tried after it.
        if (result == MoCatalog::Result::Damaged)
            report = "catalogue \"" + Narrow(path) + "\" " + problem + "; its keys answer themselves";
        catalog = std::move(candidate);
        break;
    }
    if (!catalog) {
        report = "no catalogue for domain \"" + Narrow(domain) + "\" in language \"" + m_language + "\" under \"" +
                 Narrow(folder) + "\"";
    }
    if (!report.empty())
        Log(report);
    // Taken before the move empties `catalog`; the object itself stays where it is.
    const MoCatalog* result = catalog.get();
    m_catalogs.emplace(domain, std::move(catalog)); // also remembers "none": reported once per language
    return result;
}

// Equal texts share one stored string. Nothing here removes one, so the pool grows with the number
// of different answers, not of calls.
const wchar_t* Translator::Intern(const std::wstring& text) { return m_answers.insert(text).first->c_str(); }

std::wstring Translator::DefaultLocaleFolder()
{
    HMODULE self = nullptr;
    // An address inside this code finds the module that contains it, which may be a DLL rather
    // than the program. The reference count is left alone, so there is no handle to release.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&Translator::Instance), &self);
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(self, &path[0], static_cast<DWORD>(path.size()));
        if (n == 0)
            return L"locale";
        // A result equal to the buffer size means the path was cut off; the buffer then doubles,
        // 260 to 520 and so on, until it fits.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + L"locale";
}
