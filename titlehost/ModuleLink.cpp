/*
 * Loads the module's library, gives its RegisterModule the host structure and passes records both
 * ways through the protocol checker. Outgoing records go from Send to the checker; incoming ones
 * enter at SendEntry, which finds the link through s_active, lets the receiver write its answer
 * and hands the receiver's note to the checker. Load comes before any traffic, as it fills the
 * host structure and attaches it to the checker.
 */
#include "titlehost/ModuleLink.h"

#include <cstring>

ModuleLink* ModuleLink::s_active = nullptr;

ModuleLink::ModuleLink(Receiver& receiver, ProtocolTrace& trace)
    : m_receiver(receiver), m_trace(trace), m_checker([this](const std::string& line) { m_trace.Line(line); })
{
}

ModuleLink::~ModuleLink()
{
    // A link whose Load was refused must leave the active link's pointer alone.
    if (s_active == this)
        s_active = nullptr;
    m_host.handler = nullptr;
    if (m_library)
        ::FreeLibrary(m_library);
}

ModuleLink::Status ModuleLink::Load(const std::wstring& path, ModuleImageTable* images, uintptr_t context)
{
    if (s_active && s_active != this)
        return Status::AlreadyActive;
    // A repeated Load on the same link keeps the library it already has, so `path` counts only
    // until one load succeeds.
    if (!m_library)
        m_library = ::LoadLibraryW(path.c_str());
    if (!m_library)
        return Status::LibraryMissing;
    auto registerModule =
        reinterpret_cast<RegisterModuleFunction>(reinterpret_cast<void*>(::GetProcAddress(m_library, "RegisterModule")));
    if (!registerModule)
        return Status::EntryMissing;
    // Set before registerModule: the module sends its registrations inside that call, and
    // SendEntry drops records while this is null.
    s_active = this;
    m_host.send = &ModuleLink::SendEntry;
    m_host.handler = nullptr;
    m_host.context = context;
    m_host.imageTable = images;
    // The module reads `send` afresh for every record: from here on its records pass the checker.
    m_checker.Attach(m_host);
    registerModule(&m_host);
    return Status::Loaded;
}

const char* ModuleLink::Describe(Status status)
{
    switch (status) {
    case Status::Loaded:
        return "loaded";
    case Status::LibraryMissing:
        return "libTitle.dll is missing or cannot be loaded";
    case Status::EntryMissing:
        return "RegisterModule not found in libTitle.dll";
    case Status::AlreadyActive:
        return "another module link is active";
    }
    return "?";
}

void ModuleLink::Send(ModuleCommand& record, const std::string& note)
{
    // The checker reads the handler afresh: the module installs it during registration.
    m_checker.Send(record, note);
}

void ModuleLink::Send(const char* command)
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = command;
    Send(record);
}

void __cdecl ModuleLink::SendEntry(ModuleCommand* record)
{
    ModuleLink* link = s_active;
    if (!link || !record)
        return;
    link->m_checker.NoteAnswer(link->m_receiver.OnModuleRecord(*record));
}
