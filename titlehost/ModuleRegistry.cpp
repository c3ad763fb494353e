/*
 * Stores at most one entry per command name, using a linear search for both adding and lookup.
 */
#include "titlehost/ModuleRegistry.h"

void ModuleRegistry::Add(const ModuleCommand& record)
{
    if (!IsRegistration(record))
        return;
    Registration entry{record.command, record.kind, record.context};
    for (Registration& existing : m_registrations) {
        if (existing.name == entry.name) {
            // Overwritten in place, so a name announced again keeps its original position in the
            // list.
            existing = entry;
            return;
        }
    }
    m_registrations.push_back(entry);
}

const ModuleRegistry::Registration* ModuleRegistry::Find(const std::string& name) const
{
    for (const Registration& entry : m_registrations)
        if (entry.name == name)
            return &entry;
    return nullptr;
}
