#pragma once
// One GNU gettext catalogue (.mo): msgid (UTF-8) to translation (wide). Every offset of the file is
// checked against its size, so a damaged file never reads outside its bytes.
#include <map>
#include <string>

class MoCatalog {
public:
    enum class Result { Loaded, Missing, Damaged };

    // Reads and parses the file. Damaged: `problem` says why; entries that were sound may remain
    // (a bad entry is skipped), but a broken table leaves the catalogue empty.
    Result Load(const std::wstring& path, std::string* problem);
    // Parses the bytes of a .mo file, either byte order.
    Result Parse(const std::string& bytes, std::string* problem);

    // The translation of `msgid`, or null when the catalogue has none (or an empty one).
    const std::wstring* Find(const std::string& msgid) const;
    size_t Size() const { return m_entries.size(); }

private:
    std::map<std::string, std::wstring> m_entries;
};
