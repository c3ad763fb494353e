# 32-bit Windows cross build with the posix-thread mingw-w64 compiler.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(TOOLCHAIN_PREFIX i686-w64-mingw32)
# The 32-bit runtime unwinds with DWARF-2 tables.
set(MINGW_UNWINDER libgcc_s_dw2-1.dll)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
