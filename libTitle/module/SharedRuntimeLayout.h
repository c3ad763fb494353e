#pragma once
// The C++ way shares standard-library objects between host and module: the module reads the host's
// std::map image table in place and copies its std::wstring title. This header stops the build of a host
// whose settings give those objects another layout than the module's (mingw-w64 g++ 12, libstdc++ in its
// default mode), where the module would silently read garbage. Included by ModuleHost.h and
// TitlebarParams.h; a host that cannot meet it hosts through libTitle/libTitle.h and
// LIBTITLE_OPTION_PLAIN_C, where no C++ object crosses.
#include <map>
#include <string>

#if defined(_GLIBCXX_DEBUG)
#error "libTitle: _GLIBCXX_DEBUG changes the layout of std::map, and libTitle.dll reads the host's image table (a std::map) in place: the bar would show no caption buttons. Fix: build the sources that include libTitle/module/ModuleHost.h or TitlebarParams.h without _GLIBCXX_DEBUG (_GLIBCXX_ASSERTIONS keeps the checks and the layout), or host through the plain C way (libTitle/libTitle.h, LIBTITLE_OPTION_PLAIN_C)."
#endif

#if !defined(__GLIBCXX__)
#error "libTitle: this C++ library is not libstdc++. libTitle.dll works on the host's std::map and std::wstring in place, as mingw-w64 g++ 12's libstdc++ lays them out. Fix: build the host with that compiler and its shared runtime, or host through the plain C way (libTitle/libTitle.h, LIBTITLE_OPTION_PLAIN_C)."
#endif

#if defined(_GLIBCXX_USE_CXX11_ABI) && !_GLIBCXX_USE_CXX11_ABI
#error "libTitle: _GLIBCXX_USE_CXX11_ABI=0 selects the old std::wstring, whose layout is not the one libTitle.dll copies the title from. Fix: build without _GLIBCXX_USE_CXX11_ABI=0, or host through the plain C way (libTitle/libTitle.h, LIBTITLE_OPTION_PLAIN_C)."
#endif

namespace Gdiplus {
class Bitmap;
}

// Whatever else changes the objects (packing, another release of the library): the sizes the module has,
// 24 bytes each in 32-bit processes; 48 (the map) and 32 (the string) in 64-bit ones.
#if defined(_WIN64)
#define LIBTITLE_SHARED_MAP_SIZE 48
#define LIBTITLE_SHARED_WSTRING_SIZE 32
#else
#define LIBTITLE_SHARED_MAP_SIZE 24
#define LIBTITLE_SHARED_WSTRING_SIZE 24
#endif
static_assert(sizeof(std::map<std::string, Gdiplus::Bitmap*>) == LIBTITLE_SHARED_MAP_SIZE,
              "libTitle: std::map has another layout than libTitle.dll's; build the host with mingw-w64 "
              "g++ 12 and default settings, or host through the plain C way (libTitle/libTitle.h)");
static_assert(sizeof(std::wstring) == LIBTITLE_SHARED_WSTRING_SIZE,
              "libTitle: std::wstring has another layout than libTitle.dll's; build the host with "
              "mingw-w64 g++ 12 and default settings, or host through the plain C way (libTitle/libTitle.h)");
#undef LIBTITLE_SHARED_MAP_SIZE
#undef LIBTITLE_SHARED_WSTRING_SIZE
