/*
 * Times how long libI18n.dll takes to load a catalogue, for the shipped German file and for two
 * generated files of 1 MiB, and compares the cost per byte. A load is forced by setting the
 * language and then asking for one translation. The generated files take turns at one path in a
 * temporary folder, which is removed afterwards. `measured` is set as the last step, and
 * ReportCatalogueLoad writes JSON only when it is set.
 */
#include "bench/CatalogueLoad.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/Samples.h"
#include "tests/libi18n/HostileCatalogue.h"

namespace {
constexpr int kLoadRuns = 15;
constexpr size_t kHostileBytes = 1024 * 1024;

using TranslateFunction = const wchar_t*(__cdecl*)(const wchar_t*, const wchar_t*);
using SetLanguageFunction = void(__cdecl*)(const wchar_t*, const char*);

// The result has no trailing separator, so callers add one: "C:\bench\TitleBench.exe" gives
// "C:\bench".
std::wstring ExeFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/"));
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    // CREATE_ALWAYS replaces an existing file, which lets the second generated catalogue take the
    // place of the first.
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // A write that succeeds but stores fewer bytes counts as a failure, since a cut-off catalogue
    // would give a false time.
    const bool ok = ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0 &&
                    written == bytes.size();
    ::CloseHandle(h);
    return ok;
}

double FileBytes(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    // Takes the low 32 bits of the size, enough for files under 4 GiB. The 0 returned above for an
    // unreadable file makes the caller report the load as not measured.
    return static_cast<double>(data.nFileSizeLow);
}
} // namespace

CatalogueLoadFigures MeasureCatalogueLoad()
{
    CatalogueLoadFigures figures;
    HMODULE library = ::LoadLibraryW(L"libI18n.dll");
    if (!library)
        return figures;
    auto translate = reinterpret_cast<TranslateFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library, "wxGetTranslation")));
    auto setLanguage = reinterpret_cast<SetLanguageFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library, "I18nSetLanguage")));
    if (!translate || !setLanguage)
        return figures;

    // Each language change drops the loaded catalogues: the next translation loads the file again.
    const auto loadTime = [&](const wchar_t* folder, const char* language) {
        Samples samples;
        for (int i = 0; i < kLoadRuns; ++i) {
            // The language is set before the clock starts, so the time covers the translation call
            // with the load it triggers, not the change itself.
            setLanguage(folder, language);
            const double start = NowMicroseconds();
            translate(L"settings", L"Title");
            samples.Add(NowMicroseconds() - start);
        }
        return samples.Median();
    };

    figures.shippedBytes = FileBytes(ExeFolder() + L"\\locale\\de\\LC_MESSAGES\\Title.mo");
    figures.shippedMicroseconds = loadTime(nullptr, "de");

    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    // The process ID in the name keeps benchmarks running at the same time out of each other's
    // folders.
    const std::wstring root = std::wstring(temp) + L"titlebench-locale-" + std::to_wstring(::GetCurrentProcessId());
    const std::wstring language = root + L"\\xx";
    const std::wstring messages = language + L"\\LC_MESSAGES";
    const std::wstring file = messages + L"\\Title.mo";
    // Outer folders come first, because CreateDirectoryW does not create missing parents.
    for (const std::wstring& dir : {root, language, messages})
        ::CreateDirectoryW(dir.c_str(), nullptr);
    figures.hostileBytes = static_cast<double>(kHostileBytes);
    bool written = true;
    for (HostileKind kind : {HostileKind::SharedOriginal, HostileKind::OverlappingSuffixes}) {
        // After one failed write no other is tried. The loads are still timed, but the check on
        // `written` below keeps their figures from being reported as measured.
        written = written && WriteFileBytes(file, BuildHostileCatalogue(kind, kHostileBytes));
        const double time = loadTime(root.c_str(), "xx");
        (kind == HostileKind::SharedOriginal ? figures.sharedMicroseconds : figures.overlappingMicroseconds) = time;
    }
    // Turns the library away from the temporary catalogue before the file and its folders are
    // deleted.
    setLanguage(nullptr, nullptr);
    ::DeleteFileW(file.c_str());
    // Innermost first, as RemoveDirectoryW removes empty folders only.
    for (const std::wstring& dir : {messages, language, root})
        ::RemoveDirectoryW(dir.c_str());

    // Also guards the divisions below against a zero size or time for the shipped file.
    if (!written || figures.shippedBytes <= 0 || figures.shippedMicroseconds <= 0)
        return figures;
    const double shippedPerByte = figures.shippedMicroseconds / figures.shippedBytes;
    // The slower of the two generated files decides. If the shipped file takes 100 us for 20000
    // bytes, that is 0.005 us per byte; 10486 us for 1048576 bytes is about 0.01, a ratio of about
    // 2.
    const double hostilePerByte =
        std::max(figures.sharedMicroseconds, figures.overlappingMicroseconds) / figures.hostileBytes;
    figures.perByteRatio = hostilePerByte / shippedPerByte;
    figures.measured = true;
    return figures;
}

void PrintCatalogueLoad(const CatalogueLoadFigures& catalogue)
{
    std::printf("catalogue load: shipped %.0f bytes %.1f us; hostile %.0f bytes: shared %.1f us, overlapping "
                "%.1f us; per byte hostile/shipped %.3f\n",
                catalogue.shippedBytes, catalogue.shippedMicroseconds, catalogue.hostileBytes,
                catalogue.sharedMicroseconds, catalogue.overlappingMicroseconds, catalogue.perByteRatio);
}

bool ReportCatalogueLoad(std::ostream& json)
{
    const CatalogueLoadFigures catalogue = MeasureCatalogueLoad();
    if (!catalogue.measured) {
        std::fprintf(stderr, "TitleBench: the catalogue load could not be measured\n");
        return false;
    }
    PrintCatalogueLoad(catalogue);
    // The text begins with a comma and leaves the object open, so the caller must already have
    // written a member and must write the closing brace.
    json << ",\n  \"catalogueLoad\": {\"shippedBytes\": " << catalogue.shippedBytes
         << ", \"shippedMicroseconds\": " << catalogue.shippedMicroseconds
         << ", \"hostileBytes\": " << catalogue.hostileBytes
         << ", \"sharedMicroseconds\": " << catalogue.sharedMicroseconds
         << ", \"overlappingMicroseconds\": " << catalogue.overlappingMicroseconds
         << ", \"perByteHostileToShipped\": " << catalogue.perByteRatio << "}";
    return true;
}
