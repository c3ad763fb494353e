// Every binary a host ships carries the project version in its VERSIONINFO, read back the way Explorer
// and installers read it; libTitle.dll keeps its manifest beside it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostProcess.h"
#include "libTitle/Version.h"

namespace {

// Looks the name up in the 040904B0 string table only, so a string stored under another language
// and code page key counts as absent. VerQueryValueW returns a pointer into `block`; the returned
// std::wstring is a copy and outlives it. A missing value gives an empty string, which fails the
// caller's comparison.
std::wstring StringValue(const std::vector<unsigned char>& block, const wchar_t* name)
{
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!::VerQueryValueW(block.data(), path.c_str(), &value, &length) || !value)
        return L"";
    return static_cast<const wchar_t*>(value);
}

// Widens char by char without a code page, which is right for ASCII text only.
std::wstring Wide(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

TEST(VersionInfo, EveryShippedBinaryCarriesTheProjectVersion)
{
    struct Case {
        const wchar_t* file;
        DWORD type;
    };
    const Case cases[] = {{L"libTitle.dll", VFT_DLL}, {L"Module.View.dll", VFT_DLL}, {L"libBasic.dll", VFT_DLL},
                          {L"libI18n.dll", VFT_DLL}, {L"libTitleChecker.dll", VFT_DLL},
                          {L"TitleHost.exe", VFT_APP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file);
        const std::wstring path = HostProcess::ExeFolder() + L"\\" + c.file;
        DWORD handle = 0;
        const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &handle);
        // An ASSERT leaves the whole test, so the files after a failing one go unchecked; the
        // EXPECTs below let the loop go on.
        ASSERT_GT(size, 0u) << "no VERSIONINFO";
        std::vector<unsigned char> block(size);
        ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        // The root path yields the fixed part; `fixed` points into `block` and is valid only as
        // long as it.
        ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
        ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
        EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
        // MAKELONG takes the low word first, hence minor before major: 1.2.3 gives 0x00010002 here
        // and 0x00030000 below, read as 1.2.3.0.
        EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(LIBTITLE_VERSION_MINOR, LIBTITLE_VERSION_MAJOR)));
        EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, LIBTITLE_VERSION_PATCH)));
        EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
        EXPECT_EQ(fixed->dwFileType, c.type);
        EXPECT_EQ(StringValue(block, L"ProductVersion"), Wide(LIBTITLE_VERSION_STRING));
        EXPECT_EQ(StringValue(block, L"FileVersion"), Wide(LIBTITLE_VERSION_STRING));
        EXPECT_EQ(StringValue(block, L"OriginalFilename"), c.file);
        EXPECT_EQ(StringValue(block, L"ProductName"), L"libTitle");
        EXPECT_EQ(StringValue(block, L"CompanyName"), L"libTitle project");
        EXPECT_EQ(StringValue(block, L"LegalCopyright"), Wide(LIBTITLE_COPYRIGHT));
        // The literal pins the wording: a changed macro alone would still pass the line above.
        EXPECT_EQ(StringValue(block, L"LegalCopyright"), L"Copyright (C) 2026 the libTitle authors");
    }
}

TEST(VersionInfo, TheModuleKeepsItsManifestBesideTheVersion)
{
    // As a data file the DLL is mapped for its resources without running its DllMain.
    HMODULE module = ::LoadLibraryExW((HostProcess::ExeFolder() + L"\\libTitle.dll").c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    // FindResourceW takes the id before the type.
    EXPECT_NE(::FindResourceW(module, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(24)), nullptr);
    EXPECT_NE(::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16)), nullptr);
    ::FreeLibrary(module);
}

TEST(VersionInfo, TheVersionMacroIsOneComparableNumber)
{
    // One byte each for minor and patch: 1.2.3 is 0x010203. Versions compare in order while both
    // stay below 256.
    EXPECT_EQ(LIBTITLE_VERSION, (LIBTITLE_VERSION_MAJOR << 16) | (LIBTITLE_VERSION_MINOR << 8) | LIBTITLE_VERSION_PATCH);
    EXPECT_EQ(std::string(LIBTITLE_VERSION_STRING),
              std::to_string(LIBTITLE_VERSION_MAJOR) + "." + std::to_string(LIBTITLE_VERSION_MINOR) + "." +
                  std::to_string(LIBTITLE_VERSION_PATCH));
}

} // namespace
