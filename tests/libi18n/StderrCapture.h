/*
 * Points the process's standard error descriptor at a file in the temp folder, then puts it back
 * and reads the file. Construction starts the capture; Text() and Lines() end it, so anything
 * logged after the first read goes to the original stream again.
 */
#pragma once
// Collects what is written to standard error while the object lives: libI18n's log goes there.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

class StderrCapture {
public:
    StderrCapture()
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        m_path = std::wstring(temp) + L"libi18n-stderr-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
        std::fflush(stderr);
        // The duplicate keeps the original target reachable, since the _dup2 below replaces it.
        m_saved = _dup(_fileno(stderr));
        const int file = _wopen(m_path.c_str(), _O_CREAT | _O_TRUNC | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
        _dup2(file, _fileno(stderr));
        _close(file);
    }
    ~StderrCapture()
    {
        Restore();
        DeleteFileW(m_path.c_str());
    }
    std::string Text()
    {
        Restore();
        std::string text;
        if (FILE* f = _wfopen(m_path.c_str(), L"rb")) {
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                text.append(buffer, n);
            std::fclose(f);
        }
        return text;
    }

    // The text split at line ends, empty lines dropped.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        const std::string text = Text();
        size_t begin = 0;
        while (begin < text.size()) {
            size_t end = text.find('\n', begin);
            if (end == std::string::npos)
                end = text.size();
            // "a\n\nb" gives "a" and "b"; a last line without a line end is kept.
            if (end > begin)
                lines.push_back(text.substr(begin, end - begin));
            begin = end + 1;
        }
        return lines;
    }

private:
    // The flush must come before _dup2, or buffered text would land in the original stream.
    // Setting m_saved to -1 makes a second call, such as the destructor's after Text(), do
    // nothing.
    void Restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        _dup2(m_saved, _fileno(stderr));
        _close(m_saved);
        m_saved = -1;
    }
    std::wstring m_path;
    int m_saved = -1;
};
