/*
 * Gathers result lines in memory, writes them out in one go, and turns such text back into a map
 * from name to figures.
 */
#include "bench/ResultFile.h"

#include <windows.h>

#include <fstream>
#include <iomanip>

void ResultWriter::Add(const std::string& name, const Samples& samples)
{
    m_text << name << ' ' << samples.Median() << ' ' << samples.P95() << ' ' << samples.Size() << '\n';
}

void ResultWriter::Add(const std::string& name, double value)
{
    // 17 significant digits bring a double back unchanged when parsed.
    m_text << name << ' ' << std::setprecision(17) << value << '\n';
}

bool ResultWriter::Save(const std::string& path) const
{
    std::ofstream out(path.c_str());
    out << m_text.str();
    return static_cast<bool>(out);
}

Results ParseResults(const std::string& text)
{
    Results results;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        Measure measure;
        fields >> name >> measure.median;
        // A "name value" line has no further fields, so "soak.menus 500" gives median 500 with p95
        // and count 0.
        if (!(fields >> measure.p95 >> measure.count))
            measure.p95 = measure.count = 0;
        if (!name.empty())
            results[name] = measure;
    }
    return results;
}

std::wstring TempResultFile()
{
    wchar_t folder[MAX_PATH];
    wchar_t file[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    ::GetTempFileNameW(folder, L"tb", 0, file);
    // Called with 0, GetTempFileNameW creates the file as well, which reserves the name.
    return file;
}
