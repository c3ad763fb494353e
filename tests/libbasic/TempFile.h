/*
 * Writes the given bytes to a file in the temp folder when constructed and deletes it when
 * destroyed, so a test can hand the path to the code it exercises.
 */
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

// A settings file in the temp folder, deleted with the object.
class TempFile {
public:
    explicit TempFile(const std::string& bytes, const wchar_t* name = L"settings.ini")
    {
        wchar_t dir[MAX_PATH];
        GetTempPathW(MAX_PATH, dir);
        // The process id keeps test processes running at once apart; within one process, equal
        // names give the same path.
        m_path = std::wstring(dir) + L"libbasic-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
        HANDLE h = CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(h, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        EXPECT_EQ(written, bytes.size());
        CloseHandle(h);
    }
    ~TempFile() { DeleteFileW(m_path.c_str()); }
    const wchar_t* Path() const { return m_path.c_str(); }

private:
    std::wstring m_path;
};
