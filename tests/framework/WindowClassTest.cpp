// Window classes: registered on the first creation with the framework's defaults, shared by every
// window of one C++ class, and unregistered when the library that registered them is unloaded.
#include "tests/support/TestWindow.h"

#include "winframe/CWindowImpl.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

using testsupport::TestWindow;

namespace {

// Creates windows through the framework and asks the system about the classes behind them: name,
// atom, style, brush and whether they are registered at all. The expected name comes from the
// address of the class description, so it is known before a window exists. Two C++ classes show
// what is shared and what is separate, and a library loaded twice shows the end of a registration.
// The first test needs to run before anything else in the process creates a FirstWindow.
class FirstWindow : public ATL::CWindowImpl<FirstWindow, ATL::CWindow, ATL::CControlWinTraits> {
public:
    BEGIN_MSG_MAP_EX(FirstWindow)
    END_MSG_MAP()
};

class SecondWindow : public ATL::CWindowImpl<SecondWindow> {
public:
    BEGIN_MSG_MAP_EX(SecondWindow)
    END_MSG_MAP()
};

std::wstring ClassNameOf(HWND window)
{
    // Zeroed, so a failed call yields an empty string. Class names are limited to 256 characters.
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

// The name the framework generates for a class description at `info`.
std::wstring GeneratedName(const void* info)
{
    // Room enough for the prefix, a 64-bit address in hexadecimal and the terminator.
    wchar_t name[32] = {};
    std::swprintf(name, 32, L"ATL:%p", info);
    return name;
}

} // namespace

TEST(WindowClass, RegisteredOnFirstCreateWithTheFrameworkDefaults)
{
    const HINSTANCE instance = ATL::CWindow::ModuleInstance();
    const std::wstring expected = GeneratedName(&FirstWindow::GetWndClassInfo());
    WNDCLASSEXW info = {};
    info.cbSize = sizeof(info);
    EXPECT_FALSE(::GetClassInfoExW(instance, expected.c_str(), &info)) << "registered before any window";
    // A zero atom marks a description that has not been registered yet.
    EXPECT_EQ(FirstWindow::GetWndClassInfo().atom, 0);

    TestWindow host;
    FirstWindow window;
    ASSERT_TRUE(window.Create(host));
    const std::wstring name = ClassNameOf(window);
    // Searching backwards from position 0 can match only there, which makes this a test for the
    // prefix.
    EXPECT_EQ(name.rfind(L"ATL:", 0), 0u) << "class name " << std::string(name.begin(), name.end());
    EXPECT_EQ(name, expected);

    ASSERT_TRUE(::GetClassInfoExW(instance, name.c_str(), &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
    EXPECT_EQ(info.hCursor, ::LoadCursorW(nullptr, IDC_ARROW));
    // A system colour is given to a class as its index plus one, here 5 + 1, so that index 0 is
    // not taken for a null brush.
    EXPECT_EQ(info.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    EXPECT_EQ(info.hInstance, instance);
    EXPECT_EQ(::GetClassLongW(window, GCW_ATOM), FirstWindow::GetWndClassInfo().atom);
}

TEST(WindowClass, TraitsGiveTheStyleWhenTheCreatorPassesNone)
{
    TestWindow host;
    FirstWindow defaulted;
    ASSERT_TRUE(defaulted.Create(host));
    // The mask drops the low word, whose bits depend on the kind of window. The rest is WS_CHILD
    // 0x40000000, WS_VISIBLE 0x10000000, WS_CLIPSIBLINGS 0x04000000 and WS_CLIPCHILDREN
    // 0x02000000.
    EXPECT_EQ(defaulted.GetStyle() & 0xFFFF0000, 0x56000000u);
    EXPECT_EQ(defaulted.GetExStyle(), 0u);

    FirstWindow given;
    ASSERT_TRUE(given.Create(host, nullptr, nullptr, WS_CHILD | WS_VISIBLE));
    // 0x50000000: the two clipping bits are gone, so a style that is passed replaces the traits'
    // style and is not merged with it.
    EXPECT_EQ(given.GetStyle() & 0xFFFF0000, static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(given.GetExStyle(), 0u);
}

TEST(WindowClass, WindowsOfOneClassShareItAndOtherClassesGetTheirOwn)
{
    TestWindow host;
    FirstWindow a;
    FirstWindow b;
    SecondWindow c;
    ASSERT_TRUE(a.Create(host));
    ASSERT_TRUE(b.Create(host));
    ASSERT_TRUE(c.Create(host));
    EXPECT_EQ(ClassNameOf(a), ClassNameOf(b));
    EXPECT_EQ(::GetClassLongW(a, GCW_ATOM), ::GetClassLongW(b, GCW_ATOM));
    EXPECT_NE(ClassNameOf(a), ClassNameOf(c));
    EXPECT_EQ(ClassNameOf(c).rfind(L"ATL:", 0), 0u);

    // One class: a background set through one window is the other's too.
    const HBRUSH brush = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    // The brush stays with the class after these windows are gone, so the default background must
    // be checked before this test runs.
    a.SetClassLongPtr(GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(::GetClassLongPtrW(b, GCLP_HBRBACKGROUND)), brush);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(::GetClassLongPtrW(c, GCLP_HBRBACKGROUND)),
              reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

namespace {

using CreateFn = HWND(__cdecl*)();
using InstanceFn = HINSTANCE(__cdecl*)();

// Gives null when the library has no such export, so callers test the result before calling it.
template <class Fn>
Fn Export(HMODULE library, const char* name)
{
    // Through a generic function pointer type: FARPROC's own signature is not the export's.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(::GetProcAddress(library, name)));
}

// Works from a saved name, so it can still be asked once the window and its library are gone.
bool ClassExists(HINSTANCE instance, const std::wstring& name)
{
    WNDCLASSEXW info = {};
    info.cbSize = sizeof(info);
    return ::GetClassInfoExW(instance, name.c_str(), &info) != FALSE;
}

} // namespace

TEST(WindowClass, UnregisteredWhenTheLibraryIsUnloaded)
{
    for (int round = 0; round < 2; ++round) { // a reloaded library registers its class afresh
        SCOPED_TRACE(round);
        HMODULE library = ::LoadLibraryW(L"FrameTestDll.dll");
        ASSERT_TRUE(library);
        const auto create = Export<CreateFn>(library, "FrameDllCreateWindow");
        const auto instanceOf = Export<InstanceFn>(library, "FrameDllInstance");
        ASSERT_TRUE(create && instanceOf);
        const HINSTANCE instance = instanceOf();
        // A class belongs to a module instance, so the library must register under its own handle
        // and not the program's.
        EXPECT_EQ(instance, library);

        const HWND window = create();
        ASSERT_TRUE(window);
        // Read while the window lives; the later checks have no window left to ask.
        const std::wstring name = ClassNameOf(window);
        EXPECT_EQ(name.rfind(L"ATL:", 0), 0u);
        // Must come before unloading: a class cannot be unregistered while one of its windows
        // exists. The class itself outlives its last window.
        ASSERT_TRUE(::DestroyWindow(window));
        EXPECT_TRUE(ClassExists(instance, name));

        ASSERT_TRUE(::FreeLibrary(library));
        // Fatal, because with the library still in memory the class check below would say nothing
        // about unloading.
        ASSERT_EQ(::GetModuleHandleW(L"FrameTestDll.dll"), nullptr) << "still loaded";
        EXPECT_FALSE(ClassExists(instance, name));
    }
}
