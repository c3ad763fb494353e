# 64-bit Windows cross build with the posix-thread mingw-w64 compiler: the same sources as the 32-bit
# build, for hosts that are 64-bit processes.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
# The 64-bit runtime unwinds with the system's SEH tables.
set(MINGW_UNWINDER libgcc_s_seh-1.dll)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
