#pragma once
// The parsed colours of the host's settings file (format: libTitle/host/BASUserDefaults.h).
// Parse and ParseColor are plain C++ (no Win32), so that the parser also builds natively for fuzzing;
// Load, which reads the file, is in SettingsFileLoad.cpp.
#include <map>
#include <string>
#include <vector>

class SettingsFile {
public:
    using Colors = std::map<std::string, unsigned long>;

    // Reads the whole file and parses that one snapshot; a file that another program rewrites meanwhile
    // is read again, a bounded number of times. A file that cannot be read (or is no regular file)
    // gives no colours and one problem; one that kept changing also says so (KeptChanging).
    static SettingsFile Load(const wchar_t* path);
    // Parses the bytes of a settings file.
    static SettingsFile Parse(const std::string& text);
    // "#RRGGBB" as a COLORREF (0x00BBGGRR); false for anything else.
    static bool ParseColor(const std::string& value, unsigned long* color);

    // The colours of one section, or null when the file has no such section.
    const Colors* Store(const std::string& name) const;
    // The names of the file's sections, sorted.
    std::vector<std::string> Sections() const;
    // Problems found while reading; the first one is described ("line 3: no '='").
    int ProblemCount() const { return m_problemCount; }
    const std::string& FirstProblem() const { return m_firstProblem; }
    // The file changed every time it was read: no snapshot of it was had, so the colours read before
    // are better than none.
    bool KeptChanging() const { return m_keptChanging; }

private:
    void AddProblem(const std::string& what);
    void ParseLine(std::string line, int number, std::string* section, bool* sectionValid);

    std::map<std::string, Colors> m_stores;
    int m_problemCount = 0;
    bool m_keptChanging = false;
    std::string m_firstProblem;
};
