#pragma once
// A host for tests that talks to libTitle through the real DLL boundary and records everything the
// module sends.
//
//   LoadedModule module;                       // LoadLibrary("libTitle.dll")
//   RecordingHost host;                        // becomes the current host of the process
//   host.Register(module);                     // RegisterModule(&host.Host()); handler now installed
//   HWND bar = host.CreateTitlebar(parent, {0, 0, 1000, 40}, L"Title");
//   host.ChangeSize(1000);
//   EXPECT_EQ(1, host.Count(LIBTITLE_COMMAND_MODULE_LOADED));
//
// Recording: the send entry copies every record it receives (all 104 bytes as they arrived, before any
// answer is written, plus copies of the `command` and `key` strings) into Received(), then answers.
//
// Answers: per command name a std::function<void(ModuleCommand&)> that writes into the record
// (SetAnswer; ClearAnswer for "the host writes nothing"). Defaults:
//   LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT  data = new float(DpiScale()) (SetDpiScale; SetNoDpiAnswer)
//   LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT       data = a Gdiplus::Font owned by the host, Tahoma 16 px bold;
//                                              a new object per request unless SetShareGdiplusFont(true)
//   LIBPLATFORM_COMMAND_GET_FONT               data = an HFONT owned by the host (Tahoma, 15 px)
//   LIBPLATFORM_COMMAND_FIND_URL               data = Urls()[key] or null for an unknown key
//   LIBTITLE_COMMAND_MODULE_LOADED             value = ModuleLoadedValue() (default 1)
// Every other command is recorded and not answered.
//
// Images: Images() is the host's image table handed to the module; fill it before Register.
//
// The send entry is a plain cdecl function, so it reaches the host through a static pointer to the
// current RecordingHost (one at a time per process). The ModuleHost structure itself has static storage:
// after a RecordingHost is destroyed, a late send from the module is silently dropped instead of
// reaching freed memory. Destroy the windows (e.g. the test's parent window) before the host anyway:
// the fonts it answered die with it.
#include <windows.h>

#include <gdiplus.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libTitle/module/ModuleCommand.h"
#include "libTitle/module/ModuleHost.h"
#include "libTitle/module/TitlebarParams.h"

class LoadedModule;

// One record as the host received it.
struct ReceivedRecord {
    std::array<unsigned char, sizeof(ModuleCommand)> bytes{}; // as received, before the answer
    bool hasCommand = false;
    std::string command; // copy of the string at `command` (empty when null)
    bool hasKey = false;
    std::string key;     // copy of the string at `key` (empty when null)
    DWORD thread = 0;    // the thread that sent it

    // The 104 bytes as a record (string pointers are the module's and may be stale by now).
    ModuleCommand Record() const;
};

// The host structure's context: a 32-bit word in 32-bit processes, pointer-sized in 64-bit ones.
using HostContext = decltype(ModuleHost::context);

class RecordingHost {
public:
    using Answer = std::function<void(ModuleCommand&)>;

    explicit RecordingHost(HostContext context = 0x5EED1234u);
    ~RecordingHost();
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // The current host of the process, or null.
    static RecordingHost* Current();

    // --- host side -------------------------------------------------------------------------------
    ModuleHost& Host();                   // send, handler (after Register), context, imageTable
    ModuleImageTable& Images() { return m_images; }
    std::map<std::string, std::string>& Urls() { return m_urls; }

    void SetAnswer(const std::string& command, Answer answer); // replaces the default
    void ClearAnswer(const std::string& command);              // the host writes nothing
    void SetDpiScale(float scale);                             // default answer: new float(scale)
    void SetNoDpiAnswer();
    float DpiScale() const { return m_dpiScale; }
    void SetModuleLoaded(int64_t value) { m_moduleLoaded = value; }
    int64_t ModuleLoadedValue() const { return m_moduleLoaded; }
    void SetShareGdiplusFont(bool share) { m_shareGdiplusFont = share; }

    // Fonts the default answers handed out, in order.
    const std::vector<Gdiplus::Font*>& GdiplusFontsAnswered() const { return m_gdiplusFontsAnswered; }
    const std::vector<HFONT>& FontsAnswered() const { return m_fontsAnswered; }
    // Floats the default DPI answer allocated (the module is to delete them; never dereference).
    const std::vector<const float*>& DpiFloatsAnswered() const { return m_dpiFloats; }

    // A host-owned GDI+ font (kept until the host dies), for custom answers.
    Gdiplus::Font* MakeGdiplusFont(const wchar_t* family = L"Tahoma", float pixels = 16.0f,
                                   int style = Gdiplus::FontStyleBold);

    // --- what the module sent --------------------------------------------------------------------
    const std::vector<ReceivedRecord>& Received() const { return m_received; }
    std::vector<std::string> Names() const;                   // command names in order
    int Count(const std::string& command) const;
    std::vector<ReceivedRecord> RecordsOf(const std::string& command) const;
    void ClearReceived() { m_received.clear(); }

    // --- module side -----------------------------------------------------------------------------
    // RegisterModule(&Host()) through the loaded library.
    void Register(const LoadedModule& module);
    ModuleSendFunction Handler() const;
    // Hands the record to the module's handler (does nothing before Register).
    void SendToModule(ModuleCommand& record) const;
    // A zeroed record with `command` set, sent to the module; returns it as the module left it.
    ModuleCommand SendToModule(const char* command) const;
    // LIBTITLE_COMMAND_SET_OPTIONS with arg = `bits`, as SendToModule(command): the answer is its value.
    ModuleCommand SendOptions(int64_t bits) const;
    // LIBTITLE_COMMAND_CREATE_TITLEBAR with hwnd = parent and data = TitlebarParams{rect, title};
    // returns the record's hwnd afterwards (the parent's handle when the module created nothing).
    HWND CreateTitlebar(HWND parent, RECT rect, const std::wstring& title);
    // The same, returning the whole record as the module left it (for checks on hwnd when nothing is
    // created); its data is cleared, since the parameters lived only for the call.
    ModuleCommand CreateTitlebarRecord(HWND parent, RECT rect, const std::wstring& title);
    void ChangeSize(int32_t width);

    // The send entry installed in Host().send.
    static void __cdecl SendEntry(ModuleCommand* record);

private:
    void Receive(ModuleCommand* record);
    void InstallDefaults();
    void InstallDpiAnswer();

    HostContext m_context;
    ModuleImageTable m_images;
    std::map<std::string, std::string> m_urls;
    std::map<std::string, Answer> m_answers;
    std::vector<ReceivedRecord> m_received;
    float m_dpiScale = 1.0f;
    int64_t m_moduleLoaded = 1;
    bool m_shareGdiplusFont = false;
    std::vector<std::unique_ptr<Gdiplus::Font>> m_gdiplusFonts;
    std::vector<Gdiplus::Font*> m_gdiplusFontsAnswered;
    std::vector<HFONT> m_fontsAnswered;
    std::vector<const float*> m_dpiFloats;
};
