// The plain C way (LIBTITLE_OPTION_PLAIN_C) through the DLL boundary: the create's C structure, images
// asked one by one, GDI+ answered as flat handles, the DPI as a percent in `value`; and the module frees
// nothing such a host allocated. One process per test: the options and the bar are the process's.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libTitle/libTitle.h"
#include "tests/support/ButtonImages.h"
#include "tests/support/CaptionButtonRows.h"
#include "tests/support/ChildWindows.h"
#include "tests/support/ImportSpy.h"
#include "tests/support/LoadedModule.h"
#include "tests/support/MessagePump.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestWindow.h"
#include "tests/support/WindowCapture.h"

namespace {

using testsupport::ChildWithId;

constexpr int kBarWidth = 1000;
constexpr int kDesignImage = 24;

// What a plain C host makes with the flat API: its own, disposed of when the test is done with them.
class FlatObjects {
public:
    FlatObjects() = default;
    FlatObjects(const FlatObjects&) = delete;
    FlatObjects& operator=(const FlatObjects&) = delete;
    ~FlatObjects()
    {
        for (Gdiplus::GpFont* font : m_fonts)
            Gdiplus::DllExports::GdipDeleteFont(font);
        for (Gdiplus::GpBitmap* bitmap : m_bitmaps)
            Gdiplus::DllExports::GdipDisposeImage(bitmap);
    }

    Gdiplus::GpFont* Font(const wchar_t* family, float pixels)
    {
        Gdiplus::GpFontFamily* fontFamily = nullptr;
        Gdiplus::DllExports::GdipCreateFontFamilyFromName(family, nullptr, &fontFamily);
        Gdiplus::GpFont* font = nullptr;
        Gdiplus::DllExports::GdipCreateFont(fontFamily, pixels, Gdiplus::FontStyleBold, Gdiplus::UnitPixel, &font);
        Gdiplus::DllExports::GdipDeleteFontFamily(fontFamily);
        if (font)
            m_fonts.push_back(font);
        return font;
    }

    // A square bitmap filled with `argb`.
    Gdiplus::GpBitmap* Bitmap(int size, Gdiplus::ARGB argb)
    {
        Gdiplus::GpBitmap* bitmap = nullptr;
        Gdiplus::DllExports::GdipCreateBitmapFromScan0(size, size, 0, PixelFormat32bppARGB, nullptr, &bitmap);
        if (!bitmap)
            return nullptr;
        Gdiplus::GpGraphics* graphics = nullptr;
        Gdiplus::DllExports::GdipGetImageGraphicsContext(bitmap, &graphics);
        Gdiplus::DllExports::GdipGraphicsClear(graphics, argb);
        Gdiplus::DllExports::GdipDeleteGraphics(graphics);
        m_bitmaps.push_back(bitmap);
        return bitmap;
    }

private:
    std::vector<Gdiplus::GpFont*> m_fonts;
    std::vector<Gdiplus::GpBitmap*> m_bitmaps;
};

// The colour of the n-th button's images, lighter when pressed: each key draws apart.
Gdiplus::ARGB ImageColour(size_t keyIndex)
{
    const BYTE n = static_cast<BYTE>(keyIndex);
    return Gdiplus::Color::MakeARGB(255, static_cast<BYTE>(0x30 + 0x10 * n), 0x90, static_cast<BYTE>(0xE0 - 0x08 * n));
}

ModuleCommand Zeroed(const char* command)
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = command;
    return record;
}

// SET_OPTIONS with the plain C bit, as a plain C host sends it after RegisterModule.
int64_t ChoosePlainC(ModuleSendFunction handler)
{
    ModuleCommand record = Zeroed(LIBTITLE_COMMAND_SET_OPTIONS);
    record.arg = LIBTITLE_OPTION_PLAIN_C;
    handler(&record);
    return record.value;
}

HWND CreatePlainCBar(ModuleSendFunction handler, HWND parent, RECT rect, const wchar_t* title)
{
    LibTitleCreateParams params = {rect, title};
    ModuleCommand record = Zeroed(LIBTITLE_COMMAND_CREATE_TITLEBAR);
    record.hwnd = parent;
    record.data = &params;
    handler(&record);
    return record.hwnd;
}

void ChangeSize(ModuleSendFunction handler, int32_t width)
{
    ModuleCommand record = Zeroed(LIBTITLE_COMMAND_CHANGE_SIZE);
    record.data = &width;
    handler(&record);
}

// The recording host answering as a plain C host: percent, flat font, images by key, no image table.
class PlainCFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(module.IsLoaded());
        host.Host().imageTable = nullptr;
        host.SetAnswer(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, [this](ModuleCommand& record) {
            record.value = percent;
        });
        host.SetAnswer(LIBPLATFORM_COMMAND_GET_GDIPLUS_FONT, [this](ModuleCommand& record) { record.data = font; });
        host.SetAnswer(LIBPLATFORM_COMMAND_GET_IMAGE, [this](ModuleCommand& record) {
            const auto it = record.key ? images.find(record.key) : images.end();
            record.data = it == images.end() ? nullptr : it->second;
        });
        font = flat.Font(L"Tahoma", 16.0f);
        ASSERT_NE(font, nullptr);
        const std::vector<std::string>& keys = testsupport::ButtonImages::Keys();
        for (size_t i = 0; i < keys.size(); ++i)
            images[keys[i]] = flat.Bitmap(kDesignImage, ImageColour(i));
        host.Register(module);
        ASSERT_NE(host.Handler(), nullptr);
        ASSERT_EQ(ChoosePlainC(host.Handler()) & LIBTITLE_OPTION_PLAIN_C, LIBTITLE_OPTION_PLAIN_C);
        host.ClearReceived();
    }

    HWND CreateBar()
    {
        parent.Show();
        HWND bar = CreatePlainCBar(host.Handler(), parent, RECT{0, 0, kBarWidth, LibTitleScaledPercent(40, percent)},
                                   title.c_str());
        ChangeSize(host.Handler(), kBarWidth);
        testsupport::MessagePump::PumpPending();
        return bar;
    }

    FlatObjects flat;
    int64_t percent = 100;
    Gdiplus::GpFont* font = nullptr;
    std::map<std::string, Gdiplus::GpBitmap*> images;
    std::wstring title = L"Plain C host";
    LoadedModule module;
    RecordingHost host;
    testsupport::TestWindow parent{testsupport::TestWindow::Options{1200, 200}};
};

} // namespace

TEST_F(PlainCFixture, AsksForEveryImageByItsKeyInStripOrderAndDrawsTheAnsweredBitmaps)
{
    images.erase("common\\close-pressed.png"); // unanswered: that image is simply missing
    HWND bar = CreateBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar, parent.Handle());

    const std::vector<ReceivedRecord> asked = host.RecordsOf(LIBPLATFORM_COMMAND_GET_IMAGE);
    const std::vector<std::string>& keys = testsupport::ButtonImages::Keys();
    ASSERT_EQ(asked.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(asked[i].key, keys[i]);
        ModuleCommand expected = Zeroed(nullptr);
        ModuleCommand received = asked[i].Record();
        expected.command = received.command;
        expected.key = received.key;
        EXPECT_EQ(std::memcmp(&expected, &received, sizeof(received)), 0) << "only command and key are set";
    }
    EXPECT_TRUE(host.Images().empty()) << "no table was handed over, none is touched";

    // Each shown button paints its normal image: the strip's buttons carry the bitmaps' colours.
    HWND strip = ChildWithId(bar, 0);
    ASSERT_NE(strip, nullptr);
    // The keys go normal, pressed, row by row: row i's normal image is key 2 i.
    for (const int id : testsupport::ShownCaptionButtonIds()) {
        SCOPED_TRACE(testing::Message() << "button " << id);
        HWND window = ChildWithId(strip, id);
        ASSERT_NE(window, nullptr);
        testsupport::WindowCapture shot(window);
        const Gdiplus::Color colour(ImageColour(2 * static_cast<size_t>(testsupport::CaptionButtonRow(id))));
        EXPECT_EQ(shot.Pixel(kDesignImage / 2, kDesignImage / 2), RGB(colour.GetR(), colour.GetG(), colour.GetB()));
    }
}

TEST_F(PlainCFixture, TheTitleIsCopiedFromTheCStructureDuringTheCreate)
{
    std::vector<wchar_t> characters(title.begin(), title.end());
    characters.push_back(L'\0');
    parent.Show();
    LibTitleCreateParams params = {RECT{0, 0, kBarWidth, 40}, characters.data()};
    ModuleCommand record = Zeroed(LIBTITLE_COMMAND_CREATE_TITLEBAR);
    record.hwnd = parent;
    record.data = &params;
    host.SendToModule(record);
    HWND bar = record.hwnd;
    ASSERT_NE(bar, parent.Handle());
    // The host's characters are its own again once the call returned.
    std::fill(characters.begin(), characters.end(), L'X');
    ChangeSize(host.Handler(), kBarWidth);
    testsupport::MessagePump::PumpPending();
    // The bar draws the title it copied: the title colour shows in the middle of the bar.
    testsupport::WindowCapture shot(bar);
    const COLORREF background = shot.Pixel(kBarWidth - 2, 2);
    int titlePixels = 0;
    for (int x = kBarWidth / 2 - 80; x < kBarWidth / 2 + 80; ++x)
        for (int y = 5; y < 35; ++y)
            titlePixels += shot.Pixel(x, y) != background ? 1 : 0;
    EXPECT_GT(titlePixels, 100) << "the title is drawn with the flat font";
}

namespace {

// Every pointer or handle that libTitle.dll or Module.View.dll handed to a release function, seen
// through their import tables; each call goes on to the real function.
std::vector<const void*> g_released;

template <typename Function>
Function Real(const wchar_t* dll, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(dll), name)));
}

BOOL WINAPI SpyDeleteObject(HGDIOBJ object)
{
    g_released.push_back(object);
    return Real<decltype(&::DeleteObject)>(L"gdi32.dll", "DeleteObject")(object);
}

Gdiplus::GpStatus WINGDIPAPI SpyDisposeImage(Gdiplus::GpImage* image)
{
    g_released.push_back(image);
    return Real<decltype(&Gdiplus::DllExports::GdipDisposeImage)>(L"gdiplus.dll", "GdipDisposeImage")(image);
}

Gdiplus::GpStatus WINGDIPAPI SpyDeleteFont(Gdiplus::GpFont* font)
{
    g_released.push_back(font);
    return Real<decltype(&Gdiplus::DllExports::GdipDeleteFont)>(L"gdiplus.dll", "GdipDeleteFont")(font);
}

void __cdecl SpyFree(void* block)
{
    g_released.push_back(block);
    Real<void(__cdecl*)(void*)>(L"msvcrt.dll", "free")(block);
}

void __cdecl SpyDelete(void* block)
{
    g_released.push_back(block);
    Real<void(__cdecl*)(void*)>(L"libstdc++-6.dll", "_ZdlPv")(block);
}

// operator delete(void*, size_t): size_t is unsigned int ("j") in 32-bit processes, unsigned long long ("y")
// in 64-bit ones.
constexpr const char* kSizedDelete = sizeof(size_t) == 8 ? "_ZdlPvy" : "_ZdlPvj";

void __cdecl SpySizedDelete(void* block, size_t size)
{
    g_released.push_back(block);
    Real<void(__cdecl*)(void*, size_t)>(L"libstdc++-6.dll", kSizedDelete)(block, size);
}

// The spies on both libraries that get the host's objects, for as long as the object lives.
class ReleaseSpies {
public:
    ReleaseSpies()
    {
        const struct {
            const char* dll;
            const char* function;
            void* spy;
        } kReleases[] = {
            {"gdi32.dll", "DeleteObject", reinterpret_cast<void*>(&SpyDeleteObject)},
            {"gdiplus.dll", "GdipDisposeImage", reinterpret_cast<void*>(&SpyDisposeImage)},
            {"gdiplus.dll", "GdipDeleteFont", reinterpret_cast<void*>(&SpyDeleteFont)},
            {"msvcrt.dll", "free", reinterpret_cast<void*>(&SpyFree)},
            {"libstdc++-6.dll", "_ZdlPv", reinterpret_cast<void*>(&SpyDelete)},
            {"libstdc++-6.dll", kSizedDelete, reinterpret_cast<void*>(&SpySizedDelete)},
        };
        for (const wchar_t* library : {L"libTitle.dll", L"Module.View.dll"}) {
            HMODULE module = ::GetModuleHandleW(library);
            for (const auto& release : kReleases) {
                auto spy = std::make_unique<testsupport::ImportSpy>(module, release.dll, release.function, release.spy);
                if (spy->Installed())
                    m_spies.push_back(std::move(spy));
            }
        }
    }
    size_t Count() const { return m_spies.size(); }

private:
    std::vector<std::unique_ptr<testsupport::ImportSpy>> m_spies;
};

} // namespace

TEST_F(PlainCFixture, FreesNothingTheHostAllocated)
{
    float* hostFloat = new float(1.5f); // answered beside the percent by a host that mixes the two ways
    host.SetAnswer(LIBPLATFORM_COMMAND_GET_DPI_SCALE_PERCENT, [&](ModuleCommand& record) {
        record.value = 150;
        record.data = hostFloat;
    });
    const std::string url = "https://example.com/help";
    host.Urls()["url:help"] = url;
    ReleaseSpies spies;
    ASSERT_GE(spies.Count(), 8u) << "the release functions both libraries import";
    g_released.clear();

    HWND bar = CreateBar();
    ASSERT_NE(bar, parent.Handle());
    ::RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    host.SendToModule(LIBTITLE_COMMAND_CHANGE_TO_MYDEVICE);
    host.SendToModule(LIBTITLE_COMMAND_CHECK_FOR_UPDATE);
    ChangeSize(host.Handler(), kBarWidth - 100);
    testsupport::MessagePump::PumpPending();
    ::DestroyWindow(parent);
    testsupport::MessagePump::PumpPending();

    std::set<const void*> hostOwned = {hostFloat, font, title.c_str(), url.c_str()};
    for (const auto& image : images)
        hostOwned.insert(image.second);
    for (HFONT answered : host.FontsAnswered())
        hostOwned.insert(answered);
    ASSERT_EQ(host.FontsAnswered().size(), 1u);
    for (const void* released : g_released)
        EXPECT_EQ(hostOwned.count(released), 0u) << "released " << released;
    // Still the host's to use: the font measures, the bitmaps answer their size.
    Gdiplus::REAL size = 0;
    EXPECT_EQ(Gdiplus::DllExports::GdipGetFontSize(font, &size), Gdiplus::Ok);
    EXPECT_EQ(size, 16.0f);
    for (const auto& image : images) {
        UINT width = 0;
        EXPECT_EQ(Gdiplus::DllExports::GdipGetImageWidth(image.second, &width), Gdiplus::Ok);
        EXPECT_EQ(width, static_cast<UINT>(kDesignImage));
    }
    delete hostFloat;
}

// The spies see what the module frees: in the C++ way it deletes the DPI float, as it always has.
TEST(CxxWayRelease, TheModuleDeletesTheDpiFloatThroughTheSpiedImport)
{
    LoadedModule module;
    ASSERT_TRUE(module.IsLoaded());
    RecordingHost host;
    testsupport::ButtonImages images;
    images.AddAll(host.Images(), kDesignImage, kDesignImage);
    host.Register(module);
    ReleaseSpies spies;
    g_released.clear();
    testsupport::TestWindow parent{testsupport::TestWindow::Options{1200, 200}};
    ASSERT_NE(host.CreateTitlebar(parent, RECT{0, 0, kBarWidth, 40}, L"C++"), parent.Handle());
    ASSERT_EQ(host.DpiFloatsAnswered().size(), 1u);
    const void* answered = host.DpiFloatsAnswered()[0];
    // Once at least: the freed block may be reused and freed again by the time the create returns.
    EXPECT_GE(std::count(g_released.begin(), g_released.end(), answered), 1);
}
