#pragma once
// The host's answers to the module's requests: DPI scale, fonts, web addresses and whether the
// module behind the second category is loaded. Works on the record alone, without any window.
#include <string>

#include "libTitle/module/ModuleCommand.h"
#include "titlehost/FontTable.h"
#include "titlehost/UrlTable.h"

class HostAnswers {
public:
    // The category number of the second tab, the only one the module asks about.
    static constexpr int64_t kSecondCategory = 1;

    HostAnswers(float scale, bool secondModuleLoaded, FontTable& fonts, const UrlTable& urls);

    // True when `record` is a request this host answers; the answer is written into it (a null
    // `data` or a 0 `value` when the host has nothing, never a stale earlier answer) and `note`
    // says what was answered. False for notifications and unknown commands (record untouched).
    bool Answer(ModuleCommand& record, std::string& note);

    float Scale() const { return m_scale; }

private:
    float m_scale;
    bool m_secondModuleLoaded;
    FontTable& m_fonts;
    const UrlTable& m_urls;
};
