#include "libTitle/host/BASUserDefaults.h"

#include <windows.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "hostlibs/HighContrastSetting.h"
#include "hostlibs/libBasic/SettingsFile.h"
#include "libTitle/host/BASUtilityApp.h"
#include "libTitle/libTitle.h"

namespace {
struct DefaultColor {
    const char* key;
    unsigned long color; // COLORREF
};

// A dark title bar: light text on slate, a blue part area, separators a shade off the background.
constexpr DefaultColor kDefaults[] = {
    {LIBTITLE_COLOR_TITLE_FONT, RGB(0xE8, 0xEA, 0xED)},
    {LIBTITLE_COLOR_BACKGROUND, RGB(0x2B, 0x2F, 0x36)},
    {LIBTITLE_COLOR_PART, RGB(0x2F, 0x80, 0xED)},
    {LIBTITLE_COLOR_CATEGORY_SELECT_BACKGROUND, RGB(0x3C, 0x42, 0x4C)},
    {LIBTITLE_COLOR_CATEGORY_SELECT_FONT, RGB(0xFF, 0xFF, 0xFF)},
    {LIBTITLE_COLOR_CATEGORY_UNSELECT_FONT, RGB(0xA0, 0xA6, 0xB0)},
    {LIBTITLE_COLOR_SEPARATOR_LEFT, RGB(0x1F, 0x22, 0x27)},
    {LIBTITLE_COLOR_SEPARATOR_RIGHT, RGB(0x45, 0x4B, 0x55)},
    // The close button under the mouse and pressed: the red every system caption uses, white glyph on it.
    {LIBTITLE_COLOR_CLOSE_HOVER, RGB(0xE8, 0x11, 0x23)},
    {LIBTITLE_COLOR_CLOSE_PRESSED, RGB(0xF1, 0x70, 0x7A)},
};
constexpr unsigned long kUnknownKeyColor = RGB(0, 0, 0);

// The title of a window that is not active: the title colour moved towards the background, so that it
// reads as dimmed on whatever theme the title and background colours make. Share of the title colour, %.
constexpr const char* kInactiveTitleKey = LIBTITLE_COLOR_TITLE_FONT_INACTIVE;
constexpr const char* kTitleKey = LIBTITLE_COLOR_TITLE_FONT;
constexpr const char* kBackgroundKey = LIBTITLE_COLOR_BACKGROUND;
constexpr unsigned kInactiveTitleShare = 60;

unsigned long Blend(unsigned long front, unsigned long back, unsigned frontShare)
{
    const auto channel = [&](unsigned shift) {
        const unsigned f = (front >> shift) & 0xFF;
        const unsigned b = (back >> shift) & 0xFF;
        return ((f * frontShare + b * (100 - frontShare) + 50) / 100) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

struct HighContrastColor {
    const char* key;
    int systemColor; // GetSysColor index
};

// In high contrast the bar is a window of the user's scheme: text on the window colour, the selected tab
// highlighted, separators in grey text; the part area merges with the background so the title stays
// legible on it. The header documents the same table.
constexpr HighContrastColor kHighContrast[] = {
    {LIBTITLE_COLOR_TITLE_FONT, COLOR_WINDOWTEXT},
    {LIBTITLE_COLOR_BACKGROUND, COLOR_WINDOW},
    {LIBTITLE_COLOR_PART, COLOR_WINDOW},
    {LIBTITLE_COLOR_CATEGORY_SELECT_BACKGROUND, COLOR_HIGHLIGHT},
    {LIBTITLE_COLOR_CATEGORY_SELECT_FONT, COLOR_HIGHLIGHTTEXT},
    {LIBTITLE_COLOR_CATEGORY_UNSELECT_FONT, COLOR_WINDOWTEXT},
    {LIBTITLE_COLOR_SEPARATOR_LEFT, COLOR_GRAYTEXT},
    {LIBTITLE_COLOR_SEPARATOR_RIGHT, COLOR_GRAYTEXT},
    // Not dimmed: the scheme's inactive caption text belongs on its inactive caption colour, not on the
    // window colour the bar takes, where it may be unreadable.
    {LIBTITLE_COLOR_TITLE_FONT_INACTIVE, COLOR_WINDOWTEXT},
    {LIBTITLE_COLOR_CLOSE_HOVER, COLOR_HIGHLIGHT},
    {LIBTITLE_COLOR_CLOSE_PRESSED, COLOR_HIGHLIGHT},
};

// The system colour that stands for `key` in high contrast; false for keys outside the table.
bool HighContrastRGB(const char* key, unsigned long& color)
{
    for (const HighContrastColor& entry : kHighContrast) {
        if (std::strcmp(entry.key, key) == 0) {
            color = ::GetSysColor(entry.systemColor);
            return true;
        }
    }
    return false;
}

struct State {
    std::recursive_mutex lock;
    SettingsFile settings;
    bool hasFile = false;
    std::string path;                // UTF-8, for the report
    std::set<std::string> asked;     // store names ever asked for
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
        state.asked.insert(key);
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
        unsigned long systemColor = 0;
        // The setting as it is now: a bar told of a change reads its colours again and gets the new scheme.
        if (highcontrastsetting::QueryNow() && HighContrastRGB(key, systemColor))
            return systemColor; // the user's scheme wins over the settings file
        State& state = TheState();
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        if (const SettingsFile::Colors* colors = state.settings.Store(m_name)) {
            const auto it = colors->find(key);
            if (it != colors->end())
                return it->second;
        }
        // Not given: derived from this store's own title and background, as the theme has them.
        if (std::strcmp(key, kInactiveTitleKey) == 0)
            return Blend(GetRGB(kTitleKey), GetRGB(kBackgroundKey), kInactiveTitleShare);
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
            report += loaded.KeptChanging() ? "; the colours stay as they were"
                                            : "; default colours used for what is missing or bad";
        }
        if (loaded.KeptChanging()) {
            // No snapshot of the new file: the last good store stays.
            BASUtilityApp::Log(report.c_str());
            return;
        }
        {
            State& state = TheState();
            std::lock_guard<std::recursive_mutex> guard(state.lock);
            state.settings = std::move(loaded);
            state.hasFile = path != nullptr;
            state.path = path ? ToUtf8(path) : std::string();
        }
        // Reported after the swap: a sink that reads colours sees the new settings.
        if (!report.empty())
            BASUtilityApp::Log(report.c_str());
    } catch (...) {
        BASUtilityApp::Log("libBasic: settings file not read (out of memory); the colours stay as they were");
    }
}

std::string BASUserDefaults::SettingsReport()
{
    try {
        State& state = TheState();
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        if (!state.hasFile)
            return "no settings file: default colours";
        std::string read, notRead, missing;
        auto add = [](std::string& list, const std::string& name) {
            list += (list.empty() ? "[" : ", [") + name + "]";
        };
        for (const std::string& section : state.settings.Sections())
            add(state.asked.count(section) ? read : notRead, section);
        for (const std::string& name : state.asked) {
            if (!state.settings.Store(name))
                add(missing, name);
        }
        return "settings file \"" + state.path + "\": sections read: " + (read.empty() ? "none" : read) +
               "; not read: " + (notRead.empty() ? "none" : notRead) +
               "; missing: " + (missing.empty() ? "none" : missing);
    } catch (...) {
        return std::string(); // out of memory: no report rather than an exception across the export
    }
}

unsigned long BASUserDefaults::DefaultRGB(const char* key)
{
    if (key && std::strcmp(key, kInactiveTitleKey) == 0)
        return Blend(DefaultRGB(kTitleKey), DefaultRGB(kBackgroundKey), kInactiveTitleShare);
    if (key) {
        for (const DefaultColor& entry : kDefaults) {
            if (std::strcmp(entry.key, key) == 0)
                return entry.color;
        }
    }
    return kUnknownKeyColor;
}
