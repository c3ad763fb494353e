// The installed package (both ZIPs' files, laid out by Package.InstallZipAndBuildTheMinimalHost) read as a
// host team's lawyer would: every binary either carries our copyright in its VERSIONINFO or has its entry
// in THIRD-PARTY-NOTICES, with the distribution's source package and version; and every entry names a
// file that is shipped.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "libTitle/Version.h"

namespace {

std::wstring Prefix() { return HostProcess::ExeFolder() + L"\\..\\package-test\\prefix"; }
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Files under `folder`, as package paths ("bin/libTitle.dll"), recursively.
void ListFiles(const std::wstring& root, const std::wstring& relative, std::vector<std::string>& files)
{
    WIN32_FIND_DATAW found;
    HANDLE find = ::FindFirstFileW((root + L"\\" + relative + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring path = relative + L"\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ListFiles(root, path, files);
        else {
            std::string packaged = Narrow(path);
            std::replace(packaged.begin(), packaged.end(), '\\', '/');
            files.push_back(packaged);
        }
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
}

std::wstring LegalCopyright(const std::wstring& path)
{
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0)
        return L"";
    std::vector<unsigned char> block(size);
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        return L"";
    void* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\LegalCopyright", &value, &length) || !value)
        return L"";
    return static_cast<const wchar_t*>(value);
}

struct Notice {
    std::string file;
    std::string sourcePackage; // the line "Source package: NAME VERSION ..."
};

// The "File: bin/..." entries of THIRD-PARTY-NOTICES with their source package lines.
std::vector<Notice> ReadNotices(const std::string& text)
{
    std::vector<Notice> notices;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("File: ", 0) == 0)
            notices.push_back({line.substr(6), ""});
        else if (!notices.empty() && line.rfind("  Source package: ", 0) == 0)
            notices.back().sourcePackage = line.substr(18);
    }
    return notices;
}

bool IsBinary(const std::string& file)
{
    return EndsWith(file, ".dll") || EndsWith(file, ".exe") || EndsWith(file, ".debug");
}

class PackageContents : public testing::Test {
protected:
    void SetUp() override
    {
        ListFiles(Prefix(), L"bin", m_files);
        ASSERT_FALSE(m_files.empty()) << "installed by Package.InstallZipAndBuildTheMinimalHost";
        m_notices = ReadNotices(HostProcess::ReadFile(Prefix() + L"\\share\\doc\\libTitle\\THIRD-PARTY-NOTICES"));
        ASSERT_FALSE(m_notices.empty()) << "no THIRD-PARTY-NOTICES with entries";
    }

    // Ours: the binary carries our copyright line; a debug file is ours when its binary is.
    bool Ours(const std::string& file) const
    {
        const std::string binary = EndsWith(file, ".debug") ? file.substr(0, file.size() - 6) : file;
        return LegalCopyright(Prefix() + L"\\" + Wide(binary)) == Wide(LIBTITLE_COPYRIGHT);
    }

    const Notice* NoticeFor(const std::string& file) const
    {
        for (const Notice& notice : m_notices) {
            if (notice.file == file)
                return &notice;
        }
        return nullptr;
    }

    std::vector<std::string> m_files;
    std::vector<Notice> m_notices;
};

TEST_F(PackageContents, EveryBinaryWeDidNotBuildHasANoticeWithItsSourcePackage)
{
    int ours = 0;
    int theirs = 0;
    for (const std::string& file : m_files) {
        if (!IsBinary(file))
            continue;
        SCOPED_TRACE(file);
        const Notice* notice = NoticeFor(file);
        if (Ours(file)) {
            ++ours;
            EXPECT_EQ(notice, nullptr) << "our own binary listed as a third party's";
            continue;
        }
        ++theirs;
        ASSERT_NE(notice, nullptr) << "a shipped binary we did not build has no entry in THIRD-PARTY-NOTICES";
        // "NAME VERSION (the exact sources: ...)": both recorded from the distribution at build time.
        std::istringstream words(notice->sourcePackage);
        std::string name, version;
        words >> name >> version;
        EXPECT_FALSE(name.empty());
        EXPECT_FALSE(version.empty());
        EXPECT_NE(version.find_first_of("0123456789"), std::string::npos) << notice->sourcePackage;
    }
    // Both kinds are told apart: the module is ours, the C++ runtime is not.
    EXPECT_GT(ours, 0);
    EXPECT_GT(theirs, 0);
    EXPECT_TRUE(Ours("bin/libTitle.dll"));
    EXPECT_FALSE(Ours("bin/libstdc++-6.dll"));
}

TEST_F(PackageContents, EveryNoticeNamesAShippedFile)
{
    const std::set<std::string> shipped(m_files.begin(), m_files.end());
    for (const Notice& notice : m_notices)
        EXPECT_EQ(shipped.count(notice.file), 1u) << notice.file << " has an entry but is not shipped";
}

TEST_F(PackageContents, TheLicenceIsMitWithOurCopyright)
{
    const std::string licence = HostProcess::ReadFile(Prefix() + L"\\share\\doc\\libTitle\\LICENSE");
    EXPECT_EQ(licence.rfind("MIT License", 0), 0u);
    EXPECT_NE(licence.find(LIBTITLE_COPYRIGHT), std::string::npos);
}

} // namespace
