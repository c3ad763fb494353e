#include "libTitle/link/HandleCommand.h"

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "libTitle/Version.h"
#include "libTitle/services/BarThread.h"
#include "libTitle/services/Globals.h"
#include "libTitle/services/HostRequest.h"
#include "libTitle/link/ModulePin.h"
#include "libTitle/module/TitlebarParams.h"
#include "libTitle/titlebar/DhTitlebarDelegate.h"
#include "libTitle/titlebar/TitleText.h"
#include "winframe/DpiScale.h"

DhTitlebarDelegate* g_titlebar = nullptr;

namespace {

constexpr DWORD kTitlebarStyle = WS_CHILD | WS_VISIBLE;

// True while a title bar is being made. The DPI question goes out before g_titlebar is set, so a create
// that the host sends from inside that answer must not make a second title bar.
bool s_creatingTitlebar = false;

// True for the whole create: commands sent from inside its requests wait for its end (the module's
// queue), so that they act on the finished bar.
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

// True while a DPI change runs: one sent from inside its requests would swap the fonts under it.
bool s_changingDpi = false;

// The host's scale, or `current` when it answers none or one that is not finite or not positive (that
// would make every size meaningless). The answered float is the module's to delete either way.
float AskForDpiScale(float current)
{
    HostRequest request(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT);
    request.Send();
    if (PlainCProfile()) {
        // The percent in `value` (150 for 1.5); nothing to free, and a `data` is not the module's to free.
        const float scale = static_cast<float>(request.value) / 100.0f;
        return request.value > 0 && WTL::DpiScale::IsUsable(scale) ? scale : current;
    }
    if (!request.data)
        return current;
    float* answered = static_cast<float*>(request.data);
    const float scale = *answered;
    delete answered;
    return WTL::DpiScale::IsUsable(scale) ? scale : current;
}

// The create's rectangle and title, from the C++ way's TitlebarParams or the plain C way's structure.
RECT CreateRect(const ModuleCommand& record)
{
    if (PlainCProfile())
        return static_cast<const LibTitleCreateParams*>(record.data)->rect;
    return static_cast<const TitlebarParams*>(record.data)->rect;
}

// Copied as far as the bar keeps it: a huge title costs no more than one that fills the bar.
std::wstring CreateTitle(const ModuleCommand& record)
{
    if (PlainCProfile())
        return TitleText::Kept(static_cast<const LibTitleCreateParams*>(record.data)->title);
    const std::wstring& title = static_cast<const TitlebarParams*>(record.data)->title;
    return TitleText::Kept(title.data(), title.size());
}

void CreateTitlebar(ModuleCommand& record)
{
    {
        CreationGuard guard;
        const float scale = AskForDpiScale(g_dpiScale);
        // Set before the window exists: commands the host sends while answering the title bar's own
        // requests find it.
        g_titlebar = new DhTitlebarDelegate(scale, g_options);
    }
    CreationGuard settingUp(s_settingUpTitlebar);
    RECT rect = CreateRect(record);
    // Clipping its children, the bar's redraw of its old area on a resize reaches neither the tabs nor the
    // strip, which that resize leaves as they are (the strip's move repaints it).
    const DWORD style = kTitlebarStyle | (HasOption(LIBTITLE_OPTION_CLIP_CHILDREN) ? WS_CLIPCHILDREN : 0);
    HWND window = g_titlebar->Create(record.hwnd, rect, nullptr, style, 0, 0U);
    if (window)
        PinModuleAndControls();
    std::wstring title = CreateTitle(record);
    g_titlebar->Init(title);
    record.hwnd = window;
}

void OnChangeSize(ModuleCommand& record)
{
    if (g_titlebar && record.data)
        g_titlebar->ChangeSize(*static_cast<const int32_t*>(record.data));
}

// Gives the bar back to "no thread" when a create ends without making one (an allocation failure).
class ClaimGuard {
public:
    ~ClaimGuard()
    {
        if (!g_titlebar)
            BarThread::Instance().Release();
    }
};

void OnCreateTitlebar(ModuleCommand& record)
{
    // Without its parameters a create is dropped and does not use up the one title bar. One thread
    // makes the one bar: a create on another thread while it does (or after) does nothing.
    // The claim comes first: another thread never reads the create's state while this one makes the bar.
    if (!record.data || !BarThread::Instance().Claim() || g_titlebar || s_creatingTitlebar)
        return;
    bool failed = false;
    {
        ClaimGuard claim;
        BarThread::Hold hold;
        try {
            CreateTitlebar(record);
        } catch (...) {
            // A bar whose window exists stays as far as it was made and is the one bar: the host gets it.
            failed = true;
            if (g_titlebar && g_titlebar->IsWindow())
                record.hwnd = g_titlebar->m_hWnd;
        }
    }
    // Commands that came while the bar was made, from its own requests' answers or from other threads,
    // are carried out now, against the finished bar.
    BarThread::Instance().SetWindow(g_titlebar && record.hwnd && ::IsWindow(record.hwnd) ? record.hwnd : nullptr);
    BarThread::Instance().RunQueued();
    if (failed)
        record.value = LIBTITLE_VALUE_FAILED;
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
// A host that hands over an image table shares the module's C++ runtime, so it is no plain C host: the
// plain C bit from it (a mistake, or `arg` = -1) would have the module read its C++ objects as C ones.
// Then the bit is refused, and the answer shows it unset.
void SetOptions(ModuleCommand& record)
{
    const uint32_t usable = g_imageTable ? kKnownOptions & ~static_cast<uint32_t>(LIBTITLE_OPTION_PLAIN_C) : kKnownOptions;
    // Under the bar's lock: a create on another thread sees the options wholly or not at all.
    const uint32_t options = static_cast<uint32_t>(static_cast<uint64_t>(record.arg)) & usable;
    BarThread::Instance().IfNoBar([options] { g_options = options; });
    record.value = usable;
}

// The bar's window exists, made and not destroyed: only then are its title and look changed.
bool BarIsThere()
{
    return g_titlebar && !s_settingUpTitlebar && g_titlebar->IsWindow();
}

// Carried out once the bar exists, and while its window does; the create brings the first title.
void OnSetTitle(ModuleCommand& record)
{
    if (!BarIsThere())
        return;
    g_titlebar->SetTitle(static_cast<const wchar_t*>(record.data));
    record.value = 1;
}

// The answer of a command queued for later that says it will be carried out.
void AnswerOne(ModuleCommand& record)
{
    record.value = 1;
}

// Copies of call-only data for a command carried out later. Each gives false for a null `data`.
bool KeepInt32(const ModuleCommand& record, std::vector<unsigned char>& copy)
{
    if (!record.data)
        return false;
    copy.resize(sizeof(int32_t));
    std::memcpy(copy.data(), record.data, sizeof(int32_t));
    return true;
}

bool KeepWideString(const ModuleCommand& record, std::vector<unsigned char>& copy)
{
    if (!record.data)
        return false;
    // No more than the bar keeps, with the NUL: the queue's copies stay small however long the title.
    const wchar_t* text = static_cast<const wchar_t*>(record.data);
    const size_t length = TitleText::KeptLength(text);
    copy.assign(reinterpret_cast<const unsigned char*>(text), reinterpret_cast<const unsigned char*>(text + length));
    copy.resize(copy.size() + sizeof(wchar_t), 0);
    return true;
}

// Carried out once the bar exists, and while its window does; it starts active.
void OnSetActive(ModuleCommand& record)
{
    if (!BarIsThere())
        return;
    g_titlebar->SetActive(record.arg != 0);
    record.value = 1;
}

// The outcome of the host's update check, told on the settings button; 0 for an outcome the module does
// not know, and before the bar exists.
void OnUpdateChecked(ModuleCommand& record)
{
    if (g_titlebar && !s_settingUpTitlebar && g_titlebar->AnnounceUpdateCheck(record.arg))
        record.value = 1;
}

// The answer of an update check's outcome queued for later: whether it is one the module tells.
void AnswerKnownOutcome(ModuleCommand& record)
{
    record.value = record.arg == LIBTITLE_UPDATE_UP_TO_DATE || record.arg == LIBTITLE_UPDATE_FAILED ? 1 : 0;
}

// Into the bar or back out: answered when the focus moved, so that a host can tell a module that knows
// the command from one that does not.
void OnFocus(ModuleCommand& record)
{
    if (g_titlebar && !s_settingUpTitlebar && g_titlebar->ToggleKeyboardFocus())
        record.value = 1;
}

// Carried out once the bar's window exists, and not from inside the requests of its create or of another DPI
// change (the bar is still being made, or changed); value 0 otherwise, and nothing changes.
void OnDpiChanged(ModuleCommand& record)
{
    record.value = 0;
    if (!g_titlebar || s_creatingTitlebar || s_settingUpTitlebar || s_changingDpi || !g_titlebar->IsWindow())
        return;
    // The rectangle is the host's for the call only, and the host is called back before it is used.
    RECT place = {};
    const bool move = record.data != nullptr;
    if (move)
        place = *static_cast<const RECT*>(record.data);
    CreationGuard changing(s_changingDpi);
    const float scale = AskForDpiScale(g_dpiScale);
    record.value = g_titlebar->ChangeDpi(scale, move ? &place : nullptr) ? 1 : 0;
}

// The version of this module, whatever state it is in: a host that loaded some libTitle.dll asks it.
void OnGetVersion(ModuleCommand& record)
{
    record.value = LIBTITLE_VERSION;
}

// The bar's narrowest width; 0 until the bar is made and set up.
void OnGetMinWidth(ModuleCommand& record)
{
    record.value = 0;
    if (!g_titlebar || s_creatingTitlebar || s_settingUpTitlebar || s_changingDpi)
        return;
    record.value = g_titlebar->MinWidth();
}

// What the module does for each command of the table that comes to it.
struct CommandAction {
    const char* name;
    void (*run)(ModuleCommand& record);
    // For a command that may be carried out later: copies the data it points to for the call only.
    bool (*keep)(const ModuleCommand& record, std::vector<unsigned char>& copy) = nullptr;
    // For a command with an answer that may be carried out later: the answer, given at once.
    void (*answerAtOnce)(ModuleCommand& record) = nullptr;
    // Carried out later, only the last one sent matters: it replaces the one still waiting.
    bool lastOnly = false;
};
constexpr CommandAction kActions[] = {
    {LIBTITLE_COMMAND_CHANGE_SIZE, &OnChangeSize, &KeepInt32, nullptr, true},
    {LIBTITLE_COMMAND_CREATE_TITLEBAR, &OnCreateTitlebar},
    {LIBTITLE_COMMAND_SET_OPTIONS, &SetOptions},
    {LIBTITLE_COMMAND_SET_TITLE, &OnSetTitle, &KeepWideString, &AnswerOne, true},
    {LIBTITLE_COMMAND_SET_ACTIVE, &OnSetActive, nullptr, &AnswerOne, true},
    {LIBTITLE_COMMAND_DPI_CHANGED, &OnDpiChanged},
    {LIBTITLE_COMMAND_CHECK_FOR_UPDATE, &OnCheckForUpdate},
    {LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE, &OnChangeToMyDevice},
    {LIBTITLE_COMMAND_FOCUS, &OnFocus},
    {LIBTITLE_COMMAND_GET_VERSION, &OnGetVersion},
    {LIBTITLE_COMMAND_GET_MIN_WIDTH, &OnGetMinWidth},
    {LIBTITLE_COMMAND_UPDATE_CHECKED, &OnUpdateChecked, nullptr, &AnswerKnownOutcome},
};

// Whether a command is kept and carried out later on the bar's thread when it cannot be carried out now
// (it came from another thread, or while the bar is being made), as its table row says.
constexpr bool CarriedOutLater(const ModuleCommandInfo& info)
{
    return OtherThreadOutcomeOf(info) == OtherThreadOutcome::Queued;
}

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

// A command carried out later keeps copies of its call-only data, and one with an answer gives it at once.
constexpr bool LaterCommandsCanBeKept()
{
    for (const ModuleCommandInfo& info : kModuleCommands) {
        if (!(info.direction & kToModule) || !CarriedOutLater(info))
            continue;
        for (const CommandAction& action : kActions) {
            if (!SameName(action.name, info.name))
                continue;
            if (info.callOnlyData && !action.keep)
                return false;
            if (info.answers != kFieldNone && !action.answerAtOnce)
                return false;
        }
    }
    return true;
}
static_assert(LaterCommandsCanBeKept(), "a queued command copies its call-only data and answers at once");

// Keeps the command for the bar's thread, with copies of what it points to for the call only and its
// own name (the host's string is the host's); the call's answer is given now.
void QueueForLater(ModuleCommand& record, const ModuleCommandInfo& info, const CommandAction& action, bool wake)
{
    QueuedCommand queued;
    queued.record = record;
    queued.record.command = info.name;
    queued.record.key = nullptr; // no command to the module carries a key
    queued.run = action.run;
    queued.lastOnly = action.lastOnly;
    if (info.callOnlyData)
        queued.hasData = action.keep && action.keep(record, queued.data);
    if (!queued.hasData)
        queued.record.data = nullptr;
    switch (BarThread::Instance().Queue(std::move(queued), wake)) {
    case BarThread::Queued::Yes:
        if (action.answerAtOnce)
            action.answerAtOnce(record);
        return;
    case BarThread::Queued::NoRoom:
        // Said, also for a command without an answer: a host can see that it was not carried out.
        record.value = LIBTITLE_VALUE_FAILED;
        return;
    case BarThread::Queued::BarGone:
        return; // nothing to carry it out on: left at 0, as before the bar
    }
}

void Dispatch(ModuleCommand* record)
{
    const ModuleCommandInfo* info = FindModuleCommand(record->command);
    if (!info || !(info->direction & kToModule))
        return;
    const CommandAction* action = nullptr;
    for (const CommandAction& candidate : kActions) {
        if (IsCommand(info->name, candidate.name))
            action = &candidate;
    }
    if (!action)
        return;
    if (info->otherThread == kOtherThreadRunsThere) {
        action->run(*record);
        return;
    }
    switch (BarThread::Instance().OfCaller()) {
    case BarThread::Caller::NoBar:
        // Nothing to act on yet; a command with an answer says for itself what it does before the bar.
        if (!CarriedOutLater(*info))
            action->run(*record);
        return;
    case BarThread::Caller::BarThread:
        // From inside the create's own requests: carried out at its end, against the finished bar.
        if ((s_creatingTitlebar || s_settingUpTitlebar) && CarriedOutLater(*info))
            QueueForLater(*record, *info, *action, false);
        else
            action->run(*record);
        return;
    case BarThread::Caller::OtherThread:
        // The bar's windows and state belong to its thread: carried out there, or refused.
        if (CarriedOutLater(*info))
            QueueForLater(*record, *info, *action, true);
        else
            record->value = LIBTITLE_VALUE_OTHER_THREAD;
        return;
    }
}

} // namespace

void __cdecl HandleCommand(ModuleCommand* record)
{
    // A host always names its command; anything less is dropped without touching the record.
    if (!record || !record->command)
        return;
    // Nothing unwinds into the host, which may be written in C or another language: a command that fails
    // (for want of memory) answers so, and the bar stays as far as it got.
    try {
        Dispatch(record);
    } catch (...) {
        record->value = LIBTITLE_VALUE_FAILED;
    }
}
