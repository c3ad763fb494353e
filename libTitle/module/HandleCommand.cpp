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

// True from the DPI question of a create until its set-up has ended, and while a DPI change runs: a DPI
// change then would re-make what is still being made, or swap the fonts under the change itself.
bool s_titlebarUnderConstruction = false;
bool s_changingDpi = false;

// Sets a flag for one scope, however it ends (an allocation failure leaves as an exception).
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

// The host's scale, or `current` when it answers none or one that is not finite or not positive (that
// would make every size meaningless). The answered float is the module's to delete either way.
float AskForDpiScale(float current)
{
    HostRequest request(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT);
    request.Send();
    if (!request.data)
        return current;
    float* answered = static_cast<float*>(request.data);
    const float scale = *answered;
    delete answered;
    return WTL::DpiScale::IsUsable(scale) ? scale : current;
}

void CreateTitlebar(ModuleCommand& record)
{
    const TitlebarParams& params = *static_cast<const TitlebarParams*>(record.data);
    FlagGuard underConstruction(s_titlebarUnderConstruction);
    {
        FlagGuard guard(s_creatingTitlebar);
        g_dpiScale = AskForDpiScale(g_dpiScale);
        // Set before the window exists: commands the host sends while answering the title bar's own
        // requests find it.
        g_titlebar = new DhTitlebarDelegate();
    }
    RECT rect = params.rect;
    HWND window = g_titlebar->Create(record.hwnd, rect, nullptr, kTitlebarStyle, 0, 0U);
    if (window)
        PinModuleAndControls();
    std::wstring title = params.title;
    g_titlebar->Init(title);
    record.hwnd = window;
}

// Carries out LIBTITLE_COMMAND_DPI_CHANGED; false when there is nothing to change (no bar yet, or its
// window could not be made) or when it comes while the bar is made or changed already.
bool ChangeDpi(const ModuleCommand& record)
{
    if (!g_titlebar || s_titlebarUnderConstruction || s_changingDpi)
        return false;
    // The rectangle is the host's for the call only, and the host may be called back before it is used.
    RECT place = {};
    const bool move = record.data != nullptr;
    if (move)
        place = *static_cast<const RECT*>(record.data);
    FlagGuard changing(s_changingDpi);
    if (!g_titlebar->IsWindow())
        return false;
    const float scale = AskForDpiScale(g_dpiScale);
    return g_titlebar->ChangeDpi(scale, move ? &place : nullptr);
}

} // namespace

void __cdecl HandleCommand(ModuleCommand* record)
{
    // A host always names its command; anything less is dropped without touching the record.
    if (!record || !record->command)
        return;
    const char* name = record->command;
    if (IsCommand(name, LIBTITLE_COMMAND_CHANGE_SIZE)) {
        if (g_titlebar && record->data)
            g_titlebar->ChangeSize(*static_cast<const int32_t*>(record->data));
    } else if (IsCommand(name, LIBTITLE_COMMAND_CREATE_TITLEBAR)) {
        // Without its parameters a create is dropped and does not use up the one title bar.
        if (!g_titlebar && !s_creatingTitlebar && record->data)
            CreateTitlebar(*record);
    } else if (IsCommand(name, LIBTITLE_COMMAND_CHECK_FOR_UPDATE)) {
        if (g_titlebar)
            g_titlebar->AllowUpdateCheckAgain();
    } else if (IsCommand(name, LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE)) {
        if (g_titlebar)
            g_titlebar->SelectMyDevice();
    } else if (IsCommand(name, LIBTITLE_COMMAND_DPI_CHANGED)) {
        record->value = ChangeDpi(*record) ? 1 : 0;
    }
}
