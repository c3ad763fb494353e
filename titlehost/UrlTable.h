#pragma once
// The host's web addresses by key ("url:help" ...), answered to LIBPLATFORM_COMMAND_FIND_URL. The
// answered pointers stay valid until the table changes or dies; the host changes it only at start-up.
#include <map>
#include <string>
#include <vector>

class UrlTable {
public:
    // Starts with an https address for each of the seven keys the module asks for.
    UrlTable();

    static const std::vector<std::string>& ModuleKeys();

    // The address of `key`; null for a key the table does not know (or null).
    const char* Find(const char* key) const;

    // Sets or replaces one address. Keys are "url:" plus lower-case letters, digits, '-' or ':';
    // the address is not judged here: libBasic's OpenUrl decides what may be opened.
    bool Set(const std::string& key, const std::string& address, std::string& error);

    // Reads "url:key = address" lines ('#' or ';' comments, blank lines). Stops at the first bad
    // line, naming it in `error`; lines before it stay applied.
    bool LoadFile(const std::wstring& path, std::string& error);
    bool LoadText(const std::string& text, std::string& error);

private:
    std::map<std::string, std::string> m_urls;
};
