/*
 * Creates a folder named after the process under the temp folder, lets Write add catalogues in the
 * layout gettext expects, and removes what it made when destroyed. Write records what it creates,
 * and the destructor walks that record backwards.
 */
#pragma once
// A private locale folder in the temp folder for hand-made catalogues, removed with the object.
#include <windows.h>

#include <string>
#include <vector>

class LocaleFolder {
public:
    LocaleFolder()
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        m_root = std::wstring(temp) + L"libi18n-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(m_root.c_str(), nullptr);
    }
    ~LocaleFolder()
    {
        // Backwards, because a folder can be removed only once it is empty. The list doesn't tell
        // files from folders, so both calls are tried and the wrong one simply fails, as does a
        // repeat for a file written twice.
        for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
            DeleteFileW(it->c_str());
            RemoveDirectoryW(it->c_str());
        }
        RemoveDirectoryW(m_root.c_str());
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    LocaleFolder(const LocaleFolder&) = delete;
    LocaleFolder& operator=(const LocaleFolder&) = delete;

    const wchar_t* Path() const { return m_root.c_str(); }

    // Writes <root>\<language>\LC_MESSAGES\<domain>.mo.
    void Write(const std::wstring& language, const std::wstring& domain, const std::string& bytes)
    {
        const std::wstring languageDir = m_root + L"\\" + language;
        const std::wstring messagesDir = languageDir + L"\\LC_MESSAGES";
        const std::wstring file = messagesDir + L"\\" + domain + L".mo";
        for (const std::wstring& dir : {languageDir, messagesDir}) {
            // Fails when the folder exists, so a later Write doesn't list it again.
            if (CreateDirectoryW(dir.c_str(), nullptr))
                m_files.push_back(dir);
        }
        HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(h);
        m_files.push_back(file);
    }

private:
    std::wstring m_root;
    std::vector<std::wstring> m_files; // created files and folders, in creation order
};
