# 64-bit Windows cross build with the posix-thread mingw-w64 compiler: the same sources as the 32-bit
# build, for hosts that are 64-bit processes.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   /usr/bin/${TOOLCHAIN_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${TOOLCHAIN_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/${TOOLCHAIN_PREFIX}-windres)
set(CMAKE_AR     /usr/bin/${TOOLCHAIN_PREFIX}-ar     CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${TOOLCHAIN_PREFIX}-ranlib CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The one C++ runtime that host, module and host libraries share. The 64-bit runtime unwinds with SEH
# tables, hence libgcc_s_seh-1.dll where the 32-bit one has libgcc_s_dw2-1.dll.
set(MINGW_RUNTIME_DLLS
    /usr/lib/gcc/${TOOLCHAIN_PREFIX}/12-posix/libstdc++-6.dll
    /usr/lib/gcc/${TOOLCHAIN_PREFIX}/12-posix/libgcc_s_seh-1.dll
    /usr/${TOOLCHAIN_PREFIX}/lib/libwinpthread-1.dll
    CACHE INTERNAL "")
