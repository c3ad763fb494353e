// A host binary linked with a C++ runtime of its own (-static-libstdc++): the mistake the protocol
// checker looks for when it is attached.
#include <string>
#include <vector>

#include "libTitle/checker/ProtocolChecker.h"

namespace {
void __cdecl HostSend(ModuleCommand*) {}
} // namespace

extern "C" __declspec(dllexport) int __cdecl CountSeparateRuntimeWarnings()
{
    ModuleHost host = {&HostSend, nullptr, 0, nullptr};
    std::vector<std::string> lines;
    ProtocolChecker checker([&lines](const std::string& line) { lines.push_back(line); });
    if (!checker.Attach(host))
        return -1;
    return static_cast<int>(checker.Count(ProtocolChecker::Mistake::SeparateRuntime));
}

// The same binary as a host of the plain C way: nothing of the C++ runtime crosses there, nothing to report.
extern "C" __declspec(dllexport) int __cdecl CountSeparateRuntimeWarningsPlainC()
{
    LibTitleHost host = {&HostSend, nullptr, 0, nullptr};
    std::vector<std::string> lines;
    ProtocolChecker checker([&lines](const std::string& line) { lines.push_back(line); });
    if (!checker.Attach(host))
        return -1;
    return static_cast<int>(checker.Count(ProtocolChecker::Mistake::SeparateRuntime));
}
