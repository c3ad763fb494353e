/*
 * Keeps a map from "url:" keys to web addresses, starting with built-in entries that the lines of
 * a text file can replace or add to. Loading goes from reading the whole file, through splitting
 * it into lines, to one setter that checks both parts before it touches the map. Lookups hand out
 * pointers into the map's own strings, so a later change of an entry can invalidate a pointer
 * given out for it.
 */
#include "titlehost/UrlTable.h"

#include "libTitle/services/HostKeys.h"

#include <cstdio>
#include <iterator>
#include <sstream>

namespace {

constexpr size_t kMaxFileSize = 64 * 1024;
constexpr size_t kMaxAddressLength = 2048;

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool IsKey(const std::string& key)
{
    // The size test turns away a bare "url:", whose four characters name nothing.
    if (key.size() <= 4 || key.compare(0, 4, "url:") != 0)
        return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == ':'))
            return false;
    return true;
}

} // namespace

UrlTable::UrlTable()
    : m_urls{
          {HostKeys::kUrlHelp, "https://www.example.com/libtitle/tutorial"},
          {HostKeys::kUrlProduct, "https://www.example.com/libtitle"},
          {HostKeys::kUrlQuestion, "https://www.example.com/libtitle/faq"},
          {HostKeys::kUrlSupport, "https://www.example.com/libtitle/support"},
          {HostKeys::kUrlFacebook, "https://www.facebook.com/"},
          {HostKeys::kUrlTwitter, "https://twitter.com/"},
          {HostKeys::kUrlGoogle, "https://www.youtube.com/"},
      }
{
}

const std::vector<std::string>& UrlTable::ModuleKeys()
{
    static const std::vector<std::string> keys(std::begin(HostKeys::kUrlKeys), std::end(HostKeys::kUrlKeys));
    return keys;
}

const char* UrlTable::Find(const char* key) const
{
    if (!key)
        return nullptr;
    auto found = m_urls.find(key);
    return found == m_urls.end() ? nullptr : found->second.c_str();
}

// Both checks come before the write, so a refused call leaves the table as it was; `error` is
// written only on failure.
bool UrlTable::Set(const std::string& key, const std::string& address, std::string& error)
{
    if (!IsKey(key)) {
        error = "not a url key: " + key;
        return false;
    }
    if (address.empty() || address.size() > kMaxAddressLength) {
        error = "no usable address for " + key;
        return false;
    }
    for (char c : address)
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) >= 0x7F) {
            error = "address of " + key + " has a blank or a non-ASCII character";
            return false;
        }
    m_urls[key] = address;
    return true;
}

bool UrlTable::LoadText(const std::string& text, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';')
            continue;
        // Only the first '=' splits the line: "url:help = a=b" gives the key "url:help" and the
        // address "a=b".
        const size_t equals = trimmed.find('=');
        // Stands as the reason when the line has no '='; otherwise a failing Set overwrites it
        // with its own.
        std::string reason = "no '='";
        if (equals != std::string::npos &&
            Set(Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1)), reason))
            continue;
        error = "line " + std::to_string(number) + ": " + reason;
        return false;
    }
    return true;
}

bool UrlTable::LoadFile(const std::wstring& path, std::string& error)
{
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file) {
        error = "cannot read the file";
        return false;
    }
    std::string text;
    char buffer[4096];
    size_t read = 0;
    // Reading ends once the limit is passed, so a huge file is never held whole; exactly 65536
    // bytes are still accepted.
    while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0 && text.size() <= kMaxFileSize)
        text.append(buffer, read);
    std::fclose(file);
    if (text.size() > kMaxFileSize) {
        error = "file larger than 64 KiB";
        return false;
    }
    return LoadText(text, error);
}
