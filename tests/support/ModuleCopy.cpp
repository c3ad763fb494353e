/*
 * Copies libTitle.dll to the temporary folder under a fresh name, because LoadLibrary would answer
 * the same path with the module already loaded, and registers the copy with a host structure of
 * its own. Commands then go straight to the handler found in that structure, while the copy's own
 * calls reach the current RecordingHost through SendEntry. A failed copy or load ends the
 * constructor early and leaves IsLoaded() false.
 */
#include "tests/support/ModuleCopy.h"

#include <cstring>
#include <deque>

#include "tests/support/RecordingHost.h"

namespace {

// Never shrinks: each copy's module keeps its host structure's address for the life of the process.
std::deque<ModuleHost>& HostStructures()
{
    // A deque, because push_back leaves the existing elements where they are; a vector could move
    // them and break the addresses already handed out.
    static std::deque<ModuleHost> structures;
    return structures;
}

std::wstring Folder(const std::wstring& path)
{
    // "C:\t\a.exe" gives "C:\t"; a bare file name gives ".".
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

void DeleteStaleCopies(const std::wstring& folder)
{
    WIN32_FIND_DATAW found = {};
    HANDLE search = ::FindFirstFileW((folder + L"\\libTitle-copy-*.dll").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        ::DeleteFileW((folder + L"\\" + found.cFileName).c_str()); // one in use stays
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

} // namespace

ModuleCopy::ModuleCopy(RecordingHost& host)
{
    static int s_count = 0;
    wchar_t exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    std::wstring folder = temp;
    if (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    // Only before the first copy of this process, while none of its own exist. In process 1234 the
    // first file is then libTitle-copy-1234-1.dll.
    if (s_count == 0)
        DeleteStaleCopies(folder);
    m_path = folder + L"\\libTitle-copy-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
             std::to_wstring(++s_count) + L".dll";
    // Done before anything can fail, since IsLoaded() and Send() may dereference m_host.
    HostStructures().push_back(ModuleHost{});
    m_host = &HostStructures().back();
    m_host->send = &RecordingHost::SendEntry;
    m_host->context = host.Host().context;
    // Points into the host object itself, so the host must outlive the module's use of the table.
    m_host->imageTable = &host.Images();
    if (!::CopyFileW((Folder(exe) + L"\\libTitle.dll").c_str(), m_path.c_str(), FALSE))
        return;
    // Its own imports (Module.View.dll and the rest) are found beside the executable.
    m_module = ::LoadLibraryW(m_path.c_str());
    if (!m_module)
        return;
    auto registerModule =
        reinterpret_cast<RegisterModuleFunction>(reinterpret_cast<void*>(::GetProcAddress(m_module, "RegisterModule")));
    if (registerModule)
        registerModule(m_host);
}

void ModuleCopy::Send(ModuleCommand& record) const
{
    if (m_host->handler)
        m_host->handler(&record);
}

HWND ModuleCopy::CreateTitlebar(HWND parent, RECT rect, const std::wstring& title) const
{
    // Lives only until Send returns, so the handler has to take what it needs during the call. The
    // record's hwnd carries the parent in and the result out; with no handler the parent comes
    // back.
    TitlebarParams params;
    params.rect = rect;
    params.title = title;
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_CREATE_TITLEBAR;
    record.hwnd = parent;
    record.data = &params;
    Send(record);
    return record.hwnd;
}

void ModuleCopy::ChangeSize(int32_t width) const
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = LIBTITLE_COMMAND_CHANGE_SIZE;
    record.data = &width;
    Send(record);
}
