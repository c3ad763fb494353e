#pragma once
// The commands a module announced with its registration records (kind 1), in arrival order.
#include <cstdint>
#include <string>
#include <vector>

#include "libTitle/module/ModuleCommand.h"

class ModuleRegistry {
public:
    struct Registration {
        std::string name;
        uint32_t kind = 0;
        uintptr_t context = 0; // pointer-sized in 64-bit processes
    };

    static bool IsRegistration(const ModuleCommand& record) { return record.kind == 1 && record.command; }

    // Keeps a registration record's name, kind and context; a name announced again replaces the
    // earlier entry (a module that registers twice).
    void Add(const ModuleCommand& record);
    const Registration* Find(const std::string& name) const;
    const std::vector<Registration>& All() const { return m_registrations; }

private:
    std::vector<Registration> m_registrations;
};
