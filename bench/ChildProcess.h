#pragma once
// Runs this executable again with other arguments (one title bar per process), its standard output
// discarded, and returns what it wrote to its result file.
#include <string>

// Returns false when the child could not start or did not exit with 0.
bool RunChild(const std::wstring& arguments, const std::wstring& resultFile, std::string& result);
