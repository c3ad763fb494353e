#pragma once
// The host's end of the module link: loads libTitle.dll, calls RegisterModule with the host
// structure, carries records both ways through the protocol checker, which writes each to the
// protocol trace and warns there about mistakes of the host.
//
// The module's send entry is a plain cdecl function with the record as its only argument, so the
// link that receives it is found through one process-wide pointer (one module link per process).
#include <windows.h>

#include <string>

#include "libTitle/checker/ProtocolChecker.h"
#include "libTitle/module/ModuleHost.h"
#include "titlehost/ProtocolTrace.h"

class ModuleLink {
public:
    enum class Status { Loaded, LibraryMissing, EntryMissing, AlreadyActive };

    class Receiver {
    public:
        // A record the module sent. Writes the answer into it; returns a note for the trace.
        virtual std::string OnModuleRecord(ModuleCommand& record) = 0;

    protected:
        ~Receiver() = default;
    };

    ModuleLink(Receiver& receiver, ProtocolTrace& trace);
    // Unloads the library. The module's windows must be gone by then.
    ~ModuleLink();
    ModuleLink(const ModuleLink&) = delete;
    ModuleLink& operator=(const ModuleLink&) = delete;

    // Loads the library at `path` and registers: the module's records (its registrations) reach the
    // receiver before this returns.
    Status Load(const std::wstring& path, ModuleImageTable* images, uintptr_t context);
    static const char* Describe(Status status);

    // True once RegisterModule installed a handler.
    bool HasHandler() const { return m_host.handler != nullptr; }
    // Hands a record to the module's handler (nothing happens without one), traced both ways.
    void Send(ModuleCommand& record, const std::string& note = std::string());
    // A zeroed record with only `command` set.
    void Send(const char* command);

    const ProtocolChecker& Checker() const { return m_checker; }

private:
    static void __cdecl SendEntry(ModuleCommand* record);

    static ModuleLink* s_active;

    Receiver& m_receiver;
    ProtocolTrace& m_trace;
    HMODULE m_library = nullptr;
    ModuleHost m_host = {};
    ProtocolChecker m_checker;
};
