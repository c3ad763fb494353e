#include "tests/support/RecordingHost.h"

#include <cstring>

#include "tests/support/LoadedModule.h"

namespace {
// The host constructed last; while it is null, SendEntry drops the module's calls.
RecordingHost* s_current = nullptr;
// Static storage: the module keeps this address for the life of the process.
ModuleHost s_hostStruct = {};

// Keeps a null pointer apart from an empty string, and avoids building a std::string from null,
// which is undefined.
std::string CopyString(const char* text, bool& present)
{
    present = text != nullptr;
    return present ? std::string(text) : std::string();
}
} // namespace

// Pointers in the result are those of the original call and may no longer be valid; the text
// itself is kept in the command and key strings.
ModuleCommand ReceivedRecord::Record() const
{
    ModuleCommand record;
    std::memcpy(&record, bytes.data(), sizeof(record));
    return record;
}

RecordingHost::RecordingHost(HostContext context) : m_context(context)
{
    s_current = this;
    s_hostStruct = ModuleHost{};
    s_hostStruct.send = &RecordingHost::SendEntry;
    s_hostStruct.context = m_context;
    s_hostStruct.imageTable = &m_images;
    InstallDefaults();
}

RecordingHost::~RecordingHost()
{
    // A host constructed later has already taken over, and then stays current.
    if (s_current == this)
        s_current = nullptr;
    for (HFONT font : m_fontsAnswered)
        ::DeleteObject(font);
}

RecordingHost* RecordingHost::Current() { return s_current; }

ModuleHost& RecordingHost::Host() { return s_hostStruct; }

void RecordingHost::InstallDpiAnswer()
{
    m_answers[LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT] = [this](ModuleCommand& record) {
        // A new float for each request, left to the module to delete. m_dpiFloats only remembers
        // the addresses, so that a test can check whether they were freed; the destructor does not
        // delete them.
        float* scale = new float(m_dpiScale);
        m_dpiFloats.push_back(scale);
        record.data = scale;
    };
}

void RecordingHost::InstallDefaults()
{
    InstallDpiAnswer();
    m_answers[LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT] = [this](ModuleCommand& record) {
        // With sharing on, the first font answered is given out again, so three requests log the
        // same pointer three times. The fonts belong to m_gdiplusFonts, not to this log.
        Gdiplus::Font* font = (m_shareGdiplusFont && !m_gdiplusFontsAnswered.empty()) ? m_gdiplusFontsAnswered.front()
                                                                                      : MakeGdiplusFont();
        m_gdiplusFontsAnswered.push_back(font);
        record.data = font;
    };
    m_answers[LIBPLATFORM_COMMAND_GET_FONT] = [this](ModuleCommand& record) {
        // A negative height asks for 15 units of character height rather than cell height. Each
        // request makes a new font, which this host deletes in its destructor.
        HFONT font = ::CreateFontW(-15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
        m_fontsAnswered.push_back(font);
        record.data = font;
    };
    m_answers[LIBPLATFORM_COMMAND_FIND_URL] = [this](ModuleCommand& record) {
        // Null is the answer for a missing key and for an unknown one. A found URL is passed as a
        // pointer into m_urls, valid only while that entry is unchanged.
        record.data = nullptr;
        if (!record.key)
            return;
        auto it = m_urls.find(record.key);
        if (it != m_urls.end())
            record.data = const_cast<char*>(it->second.c_str());
    };
    m_answers[LIBTITLE_COMMAND_MODULE_LOADED] = [this](ModuleCommand& record) { record.value = m_moduleLoaded; };
}

// An empty Answer is allowed: Receive still logs the command but returns the record unchanged.
void RecordingHost::SetAnswer(const std::string& command, Answer answer) { m_answers[command] = std::move(answer); }

void RecordingHost::ClearAnswer(const std::string& command) { m_answers.erase(command); }

void RecordingHost::SetDpiScale(float scale)
{
    m_dpiScale = scale;
    // The installed answer reads m_dpiScale at each call anyway; installing it again matters after
    // SetNoDpiAnswer or a test's own answer took its place.
    InstallDpiAnswer();
}

void RecordingHost::SetNoDpiAnswer() { ClearAnswer(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT); }

Gdiplus::Font* RecordingHost::MakeGdiplusFont(const wchar_t* family, float pixels, int style)
{
    // The host owns the font. Later calls may move the unique_ptr but not the font, so the
    // returned pointer holds until the host is destroyed.
    m_gdiplusFonts.push_back(std::make_unique<Gdiplus::Font>(family, pixels, style, Gdiplus::UnitPixel));
    return m_gdiplusFonts.back().get();
}

std::vector<std::string> RecordingHost::Names() const
{
    std::vector<std::string> names;
    // Records with a null command appear here as empty strings, whereas Count and RecordsOf leave
    // them out.
    for (const ReceivedRecord& record : m_received)
        names.push_back(record.command);
    return names;
}

int RecordingHost::Count(const std::string& command) const
{
    int count = 0;
    for (const ReceivedRecord& record : m_received)
        count += record.hasCommand && record.command == command ? 1 : 0;
    return count;
}

std::vector<ReceivedRecord> RecordingHost::RecordsOf(const std::string& command) const
{
    std::vector<ReceivedRecord> records;
    for (const ReceivedRecord& record : m_received)
        if (record.hasCommand && record.command == command)
            records.push_back(record);
    return records;
}

void RecordingHost::Register(const LoadedModule& module) { module.Register(&s_hostStruct); }

ModuleSendFunction RecordingHost::Handler() const { return s_hostStruct.handler; }

void RecordingHost::SendToModule(ModuleCommand& record) const
{
    if (s_hostStruct.handler)
        s_hostStruct.handler(&record);
}

ModuleCommand RecordingHost::SendToModule(const char* command) const
{
    ModuleCommand record;
    // Zeroes padding as well as fields, so a byte-for-byte comparison of records is not upset by
    // leftover stack contents.
    std::memset(&record, 0, sizeof(record));
    record.command = command;
    SendToModule(record);
    return record;
}

ModuleCommand RecordingHost::SendOptions(int64_t bits) const
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_SET_OPTIONS;
    record.arg = bits;
    SendToModule(record);
    return record;
}

ModuleCommand RecordingHost::CreateTitlebarRecord(HWND parent, RECT rect, const std::wstring& title)
{
    TitlebarParams params;
    params.rect = rect;
    params.title = title;
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_CREATE_TITLEBAR;
    record.hwnd = parent;
    record.data = &params;
    SendToModule(record);
    record.data = nullptr; // params dies here
    return record;
}

HWND RecordingHost::CreateTitlebar(HWND parent, RECT rect, const std::wstring& title)
{
    return CreateTitlebarRecord(parent, rect, title).hwnd;
}

void RecordingHost::ChangeSize(int32_t width)
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_CHANGE_SIZE;
    // The width travels by address, so the handler must read it before this call returns.
    record.data = &width;
    SendToModule(record);
}

void __cdecl RecordingHost::SendEntry(ModuleCommand* record)
{
    if (s_current && record)
        s_current->Receive(record);
}

void RecordingHost::Receive(ModuleCommand* record)
{
    // Copied before any answer runs, so the log shows what the module sent and not what it got
    // back. The strings are copied too, since their memory may not outlast the call.
    ReceivedRecord copy;
    std::memcpy(copy.bytes.data(), record, sizeof(ModuleCommand));
    copy.command = CopyString(record->command, copy.hasCommand);
    copy.key = CopyString(record->key, copy.hasKey);
    copy.thread = ::GetCurrentThreadId();
    // Logged before answering, so a command sent from within an answer comes after the one that
    // caused it.
    m_received.push_back(copy);
    if (!record->command)
        return;
    auto it = m_answers.find(record->command);
    if (it == m_answers.end() || !it->second)
        return;
    // A copy: an answer may replace itself (or others) while it runs, e.g. a nested command.
    Answer answer = it->second;
    answer(*record);
}
