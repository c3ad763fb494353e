#include "libTitle/module/HandleCommand.h"

#include <cstdint>
#include <string>

#include "libTitle/module/Globals.h"
#include "libTitle/module/HostRequest.h"
#include "libTitle/module/ModulePin.h"
#include "libTitle/module/TitlebarParams.h"
#include "libTitle/titlebar/DhTitlebarDelegate.h"
#include "winframe/DpiScale.h"

namespace {

constexpr DWORD kTitlebarStyle = WS_CHILD | WS_VISIBLE;

// True while a title bar is being made. The DPI question goes out before g_titlebar is set, so a create
// that the host sends from inside that answer must not make a second title bar.
bool s_creatingTitlebar = false;

// True for the whole create: a title set from inside one of its requests would be overwritten by the
// create's own, so it is not carried out.
bool s_settingUpTitlebar = false;

// Sets a flag for a scope and clears it however the scope ends (an allocation failure leaves as an
// exception).
class CreationGuard {
public:
    explicit CreationGuard(bool& flag = s_creatingTitlebar) : m_flag(flag) { m_flag = true; }
    ~CreationGuard() { m_flag = false; }
    CreationGuard(const CreationGuard&) = delete;
    CreationGuard& operator=(const CreationGuard&) = delete;

private:
    bool& m_flag;
};

void AskForDpiScale()
{
    HostRequest request(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT);
    request.Send();
    if (!request.data)
        return;
    float* answered = static_cast<float*>(request.data);
    const float scale = *answered;
    delete answered;
    // A scale that is not finite or not positive would make every size meaningless: keep 100 %.
    if (WTL::DpiScale::IsUsable(scale))
        g_dpiScale = scale;
}

void CreateTitlebar(ModuleCommand& record)
{
    const TitlebarParams& params = *static_cast<const TitlebarParams*>(record.data);
    {
        CreationGuard guard;
        AskForDpiScale();
        // Set before the window exists: commands the host sends while answering the title bar's own
        // requests find it.
        g_titlebar = new DhTitlebarDelegate();
    }
    CreationGuard settingUp(s_settingUpTitlebar);
    RECT rect = params.rect;
    HWND window = g_titlebar->Create(record.hwnd, rect, nullptr, kTitlebarStyle, 0, 0U);
    if (window)
        PinModuleAndControls();
    std::wstring title = params.title;
    g_titlebar->Init(title);
    record.hwnd = window;
}

void OnChangeSize(ModuleCommand& record)
{
    if (g_titlebar && record.data)
        g_titlebar->ChangeSize(*static_cast<const int32_t*>(record.data));
}

void OnCreateTitlebar(ModuleCommand& record)
{
    // Without its parameters a create is dropped and does not use up the one title bar.
    if (!g_titlebar && !s_creatingTitlebar && record.data)
        CreateTitlebar(record);
}

void OnCheckForUpdate(ModuleCommand&)
{
    if (g_titlebar)
        g_titlebar->AllowUpdateCheckAgain();
}

void OnChangeToMyDevice(ModuleCommand&)
{
    if (g_titlebar)
        g_titlebar->SelectMyDevice();
}

// The options shape how the title bar is made, so they take effect only before it is: a later call still
// answers, and changes nothing. Bits this module does not know are dropped; the answer names the known ones.
void SetOptions(ModuleCommand& record)
{
    if (!g_titlebar && !s_creatingTitlebar)
        g_options = static_cast<uint32_t>(static_cast<uint64_t>(record.arg)) & kKnownOptions;
    record.value = kKnownOptions;
}

// Carried out once the bar exists; the create brings the first title.
void OnSetTitle(ModuleCommand& record)
{
    if (!g_titlebar || s_settingUpTitlebar)
        return;
    g_titlebar->SetTitle(static_cast<const wchar_t*>(record.data));
    record.value = 1;
}

// Carried out once the bar exists; it starts active.
void OnSetActive(ModuleCommand& record)
{
    if (!g_titlebar || s_settingUpTitlebar)
        return;
    g_titlebar->SetActive(record.arg != 0);
    record.value = 1;
}

// Into the bar or back out: answered when the focus moved, so that a host can tell a module that knows
// the command from one that does not.
void OnFocus(ModuleCommand& record)
{
    if (g_titlebar && !s_settingUpTitlebar && g_titlebar->ToggleKeyboardFocus())
        record.value = 1;
}

// What the module does for each command of the table that comes to it.
struct CommandAction {
    const char* name;
    void (*run)(ModuleCommand& record);
};
constexpr CommandAction kActions[] = {
    {LIBTITLE_COMMAND_CHANGE_SIZE, &OnChangeSize},
    {LIBTITLE_COMMAND_CREATE_TITLEBAR, &OnCreateTitlebar},
    {LIBTITLE_COMMAND_SET_OPTIONS, &SetOptions},
    {LIBTITLE_COMMAND_SET_TITLE, &OnSetTitle},
    {LIBTITLE_COMMAND_SET_ACTIVE, &OnSetActive},
    {LIBTITLE_COMMAND_CHECK_FOR_UPDATE, &OnCheckForUpdate},
    {LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE, &OnChangeToMyDevice},
    {LIBTITLE_COMMAND_FOCUS, &OnFocus},
};

constexpr bool SameName(const char* a, const char* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

constexpr int ActionsNamed(const char* name)
{
    int count = 0;
    for (const CommandAction& action : kActions)
        count += SameName(action.name, name) ? 1 : 0;
    return count;
}

// Every command that the table sends to the module has exactly one action, and no action is for a
// command that the table does not send to the module.
constexpr bool ActionsMatchTheTable()
{
    int toModule = 0;
    for (const ModuleCommandInfo& info : kModuleCommands) {
        const bool in = (info.direction & kToModule) != 0;
        toModule += in ? 1 : 0;
        if (ActionsNamed(info.name) != (in ? 1 : 0))
            return false;
    }
    return toModule == static_cast<int>(sizeof(kActions) / sizeof(kActions[0]));
}
static_assert(ActionsMatchTheTable(), "one action for each command the host sends to the module");

} // namespace

void __cdecl HandleCommand(ModuleCommand* record)
{
    // A host always names its command; anything less is dropped without touching the record.
    if (!record || !record->command)
        return;
    const ModuleCommandInfo* info = FindModuleCommand(record->command);
    if (!info || !(info->direction & kToModule))
        return;
    for (const CommandAction& action : kActions) {
        if (IsCommand(info->name, action.name)) {
            action.run(*record);
            return;
        }
    }
}
