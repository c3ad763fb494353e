/*
 * Turns the bytes of a settings file into one colour map per section and counts the lines it could
 * not use. Parse cuts the text into lines and passes them in file order to ParseLine, which keeps
 * the current section in two variables owned by Parse. A bad line is counted and skipped, and
 * reading goes on. Store and Sections then answer from the finished maps.
 */
#include "hostlibs/libBasic/SettingsFile.h"

#include <cstdint>
#include <string>

#include "hostlibs/Utf8.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s)
{
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && IsBlank(s[begin]))
        ++begin;
    while (end > begin && IsBlank(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

bool IsValidUtf8(const std::string& s)
{
    return DecodeUtf8(s, [](uint32_t) {});
}

bool HasControlCharacter(const std::string& s)
{
    for (char c : s) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters.
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7F)
            return true;
    }
    return false;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

SettingsFile SettingsFile::Parse(const std::string& text)
{
    SettingsFile file;
    size_t pos = 0;
    // A byte order mark left in place would hide a '[' or '#' that opens the first line.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        pos = 3;
    std::string section;
    bool sectionValid = false;
    int number = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        // With CRLF endings the '\r' is still here, and ParseLine would reject it as a control
        // character.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        file.ParseLine(line, ++number, &section, &sectionValid);
        pos = end + 1;
    }
    return file;
}

void SettingsFile::ParseLine(std::string line, int number, std::string* section, bool* sectionValid)
{
    const std::string where = "line " + std::to_string(number) + ": ";
    // Both byte checks come before the comment test, so a comment with bad bytes counts as a
    // problem too.
    if (!IsValidUtf8(line)) {
        AddProblem(where + "invalid UTF-8");
        return;
    }
    if (HasControlCharacter(line)) {
        AddProblem(where + "control character");
        return;
    }
    line = Trim(line);
    if (line.empty() || line[0] == '#' || line[0] == ';')
        return;
    if (line[0] == '[') {
        const std::string name = line.size() >= 2 && line.back() == ']' ? Trim(line.substr(1, line.size() - 2)) : "";
        *sectionValid = !name.empty() && name.find_first_of("[]") == std::string::npos;
        // A bad header also ends the section before it: keys below are refused, not added to the
        // wrong store.
        if (!*sectionValid) {
            AddProblem(where + "bad section header");
            return;
        }
        *section = name;
        m_stores[name]; // an empty section still names a store
        return;
    }
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
        AddProblem(where + "no '='");
        return;
    }
    const std::string key = Trim(line.substr(0, equals));
    const std::string value = Trim(line.substr(equals + 1));
    if (key.empty()) {
        AddProblem(where + "empty key");
        return;
    }
    if (!*sectionValid) {
        AddProblem(where + "key outside a section");
        return;
    }
    unsigned long color = 0;
    if (!ParseColor(value, &color)) {
        AddProblem(where + "bad colour value (want #RRGGBB)");
        return;
    }
    // A repeated key keeps its last value, and a repeated section adds to the same map.
    m_stores[*section][key] = color;
}

bool SettingsFile::ParseColor(const std::string& value, unsigned long* color)
{
    if (value.size() != 7 || value[0] != '#')
        return false;
    unsigned long rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        const int digit = HexDigit(value[i]);
        if (digit < 0)
            return false;
        rgb = (rgb << 4) | static_cast<unsigned long>(digit);
    }
    // "#2F80ED" gives rgb 0x2F80ED, split into 0x2F, 0x80 and 0xED, and stored with red lowest as
    // 0x00ED802F.
    const unsigned long r = (rgb >> 16) & 0xFF;
    const unsigned long g = (rgb >> 8) & 0xFF;
    const unsigned long b = rgb & 0xFF;
    *color = r | (g << 8) | (b << 16);
    return true;
}

const SettingsFile::Colors* SettingsFile::Store(const std::string& name) const
{
    const auto it = m_stores.find(name);
    // The pointer leads into m_stores, so it must not outlive this object.
    return it == m_stores.end() ? nullptr : &it->second;
}

void SettingsFile::AddProblem(const std::string& what)
{
    if (m_problemCount++ == 0)
        m_firstProblem = what;
}

std::vector<std::string> SettingsFile::Sections() const
{
    std::vector<std::string> names;
    for (const auto& store : m_stores)
        names.push_back(store.first);
    return names;
}
