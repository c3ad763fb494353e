#pragma once
// What a child process hands back: result lines "name median p95 count" or "name value" in a file the
// parent names, written by the child and parsed by the parent.
#include <map>
#include <sstream>
#include <string>

#include "bench/Samples.h"

class ResultWriter {
public:
    void Add(const std::string& name, const Samples& samples);
    // Every digit: a process's byte count has eight and more.
    void Add(const std::string& name, double value);
    bool Save(const std::string& path) const;

private:
    std::ostringstream m_text;
};

struct Measure {
    double median = 0;
    double p95 = 0;
    double count = 0;
};
using Results = std::map<std::string, Measure>;

Results ParseResults(const std::string& text);

// A fresh file in the temporary folder for one child's results.
std::wstring TempResultFile();
