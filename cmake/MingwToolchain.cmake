# The cross build with the posix-thread mingw-w64 compiler of TOOLCHAIN_PREFIX, shared by the toolchain files
# of both architectures; MINGW_UNWINDER is the architecture's unwinder DLL of the runtime.
set(CMAKE_SYSTEM_NAME Windows)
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

# The one C++ runtime that host, module and host libraries share (one heap, one std::map layout).
set(MINGW_RUNTIME_DLLS
    /usr/lib/gcc/${TOOLCHAIN_PREFIX}/12-posix/libstdc++-6.dll
    /usr/lib/gcc/${TOOLCHAIN_PREFIX}/12-posix/${MINGW_UNWINDER}
    /usr/${TOOLCHAIN_PREFIX}/lib/libwinpthread-1.dll
    CACHE INTERNAL "")
