#pragma once
// One GNU gettext catalogue (.mo): msgid (UTF-8) to translation (wide). Every offset of the file is
// checked against its size, so a damaged file never reads outside its bytes, and the strings that the
// tables name may not add up to more than the file holds, so loading takes time and memory in
// proportion to the file whatever its tables point to.
//
// Parse and Find are plain C++ (no Win32), so that the parser also builds natively for fuzzing.
#include <map>
#include <string>

class MoCatalog {
public:
    enum class Result { Loaded, Missing, Damaged, Unavailable };

    // Reads and parses the file. Damaged: `problem` says why; entries that were sound may remain
    // (a bad entry is skipped), but a broken table leaves the catalogue empty. Unavailable: the file is
    // there but could not be opened (another program holds it without sharing, say); worth trying again.
    Result Load(const std::wstring& path, std::string* problem);
    // Parses the bytes of a .mo file, either byte order.
    Result Parse(const std::string& bytes, std::string* problem);

    // The translation of `msgid`, or null when the catalogue has none (or an empty one).
    const std::wstring* Find(const std::string& msgid) const;
    size_t Size() const { return m_entries.size(); }

private:
    std::map<std::string, std::wstring> m_entries;
};
