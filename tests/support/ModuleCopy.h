#pragma once
// A further copy of libTitle.dll, loaded under a file name of its own, so that one process holds a second,
// independent module with a title bar of its own: the way to compare a bar changed by a command with a bar
// made fresh in that state, in the same process and on the same host.
//
//   RecordingHost host;                         // answers both modules
//   host.Register(module);                      // the first copy, as usual
//   ModuleCopy fresh(host);                     // copied, loaded and registered with its own ModuleHost
//   HWND bar = fresh.CreateTitlebar(parent, {0, 0, 1000, 40}, L"Report.txt");
//   fresh.ChangeSize(1000);
//
// The copy lives in the temporary folder under a name with the process ID and a running number; the
// module pins itself once it has a window, so the file stays until the process ends (copies left by
// earlier processes are deleted when the next copy is made). Its host structure has static storage per
// copy and sends to the current RecordingHost, which records and answers both modules alike.
#include <windows.h>

#include <cstdint>
#include <string>

#include "libTitle/module/ModuleHost.h"
#include "libTitle/module/TitlebarParams.h"

class RecordingHost;

class ModuleCopy {
public:
    explicit ModuleCopy(RecordingHost& host);
    ModuleCopy(const ModuleCopy&) = delete;
    ModuleCopy& operator=(const ModuleCopy&) = delete;

    bool IsLoaded() const { return m_module != nullptr && m_host->handler != nullptr; }
    HMODULE Handle() const { return m_module; }
    const std::wstring& Path() const { return m_path; }

    // To this copy's handler; nothing when it has none.
    void Send(ModuleCommand& record) const;
    HWND CreateTitlebar(HWND parent, RECT rect, const std::wstring& title) const;
    void ChangeSize(int32_t width) const;

private:
    std::wstring m_path;
    HMODULE m_module = nullptr;
    ModuleHost* m_host = nullptr; // static storage: the module keeps the address
};
