#include "libTitle/host/BASUserDefaults.h"

#include <windows.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "hostlibs/libBasic/SettingsFile.h"
#include "libTitle/host/BASUtilityApp.h"

namespace {
struct DefaultColor {
    const char* key;
    unsigned long color; // COLORREF
};

// A dark title bar: light text on slate, a blue part area, separators a shade off the background.
constexpr DefaultColor kDefaults[] = {
    {"color:font:title", RGB(0xE8, 0xEA, 0xED)},
    {"color:title:background", RGB(0x2B, 0x2F, 0x36)},
    {"color:title:background:part", RGB(0x2F, 0x80, 0xED)},
    {"color:title:category:select:background", RGB(0x3C, 0x42, 0x4C)},
    {"color:title:category:select:font", RGB(0xFF, 0xFF, 0xFF)},
    {"color:title:category:unselect:font", RGB(0xA0, 0xA6, 0xB0)},
    {"color:title:sep:left", RGB(0x1F, 0x22, 0x27)},
    {"color:title:sep:right", RGB(0x45, 0x4B, 0x55)},
};
constexpr unsigned long kUnknownKeyColor = RGB(0, 0, 0);

struct State {
    std::recursive_mutex lock;
    SettingsFile settings;
    // Stores are never destroyed before unload: the module may hold a pointer across a reload.
    std::map<std::string, std::unique_ptr<BASUserDefaults>> stores;
};

State& TheState()
{
    static State state;
    return state;
}

std::string ToUtf8(const wchar_t* text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}
} // namespace

BASUserDefaults::BASUserDefaults(const std::string& name) : m_name(name) {}

BASUserDefaults::~BASUserDefaults() = default;

// None of these lets an exception out: the module calls them from window procedures. Without memory a
// store of defaults and the default colours stand in.
BASUserDefaults* BASUserDefaults::GetUserDefaults(const char* name)
{
    try {
        State& state = TheState();
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        const std::string key = name ? name : "";
        std::unique_ptr<BASUserDefaults>& store = state.stores[key];
        if (!store)
            store.reset(new BASUserDefaults(key));
        return store.get();
    } catch (...) {
        // No section has an empty name, so this store answers the defaults.
        static BASUserDefaults defaultsOnly{std::string()};
        return &defaultsOnly;
    }
}

unsigned long BASUserDefaults::GetRGB(const char* key)
{
    if (!key)
        return DefaultRGB(nullptr);
    try {
        State& state = TheState();
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        if (const SettingsFile::Colors* colors = state.settings.Store(m_name)) {
            const auto it = colors->find(key);
            if (it != colors->end())
                return it->second;
        }
    } catch (...) {
    }
    return DefaultRGB(key);
}

void BASUserDefaults::SetSettingsFile(const wchar_t* path)
{
    try {
        SettingsFile loaded = path ? SettingsFile::Load(path) : SettingsFile();
        std::string report;
        if (loaded.ProblemCount() > 0) {
            report = "libBasic: settings file \"" + ToUtf8(path) + "\": ";
            if (loaded.ProblemCount() == 1)
                report += loaded.FirstProblem();
            else
                report += std::to_string(loaded.ProblemCount()) + " problems, first " + loaded.FirstProblem();
            report += "; default colours used for what is missing or bad";
        }
        {
            State& state = TheState();
            std::lock_guard<std::recursive_mutex> guard(state.lock);
            state.settings = std::move(loaded);
        }
        // Reported after the swap: a sink that reads colours sees the new settings.
        if (!report.empty())
            BASUtilityApp::Log(report.c_str());
    } catch (...) {
        BASUtilityApp::Log("libBasic: settings file not read (out of memory); the colours stay as they were");
    }
}

unsigned long BASUserDefaults::DefaultRGB(const char* key)
{
    if (key) {
        for (const DefaultColor& entry : kDefaults) {
            if (std::strcmp(entry.key, key) == 0)
                return entry.color;
        }
    }
    return kUnknownKeyColor;
}
