# What a host team takes: `cmake --install` and the CPack ZIPs (scripts/package.sh) lay out
#   bin/                the module, the three host libraries, the shared C++ runtime, the catalogues
#   include/libTitle/   the public headers
#   lib/                the host libraries' import libraries, the protocol checker and the frame helper
#   lib/cmake/libTitle/ the CMake package (find_package(libTitle))
#   share/doc/libTitle/ README, the integration guide, the changelog, LICENSE, THIRD-PARTY-NOTICES, the examples
# and, as the component "symbols" (the second ZIP), bin/<binary>.debug: the debug information of every
# shipped DLL, which the stripped DLL names in its .gnu_debuglink section.
# Tests, the benchmark, the reference host and the build's tools have no install rules.
include(CMakePackageConfigHelpers)

set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME main)
set(LIBTITLE_INSTALL_CMAKEDIR lib/cmake/libTitle)
set(LIBTITLE_DOC_DIR share/doc/libTitle)

# Every shipped binary, split at build time: a stripped copy that names its debug file by
# .gnu_debuglink (ship/bin/) and the debug file itself (ship/symbols/). The build tree's own bin/
# keeps the full binaries for the tests and the debugger.
set(LIBTITLE_SHIP_DIR ${CMAKE_BINARY_DIR}/ship/bin)
set(LIBTITLE_SYMBOLS_DIR ${CMAKE_BINARY_DIR}/ship/symbols)
set(_shipped)
set(_symbols)
macro(_libtitle_split name source)
  add_custom_command(OUTPUT ${LIBTITLE_SHIP_DIR}/${name} ${LIBTITLE_SYMBOLS_DIR}/${name}.debug
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LIBTITLE_SHIP_DIR} ${LIBTITLE_SYMBOLS_DIR}
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${source} ${LIBTITLE_SYMBOLS_DIR}/${name}.debug
    COMMAND ${CMAKE_STRIP} --strip-all -o ${LIBTITLE_SHIP_DIR}/${name} ${source}
    COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=${LIBTITLE_SYMBOLS_DIR}/${name}.debug ${LIBTITLE_SHIP_DIR}/${name}
    DEPENDS ${ARGN}
    COMMENT "Splitting the debug information of ${name}"
    VERBATIM)
  list(APPEND _shipped ${LIBTITLE_SHIP_DIR}/${name})
  list(APPEND _symbols ${LIBTITLE_SYMBOLS_DIR}/${name}.debug)
endmacro()
set(LIBTITLE_SHIPPED_TARGETS libTitle ModuleView libBasic libI18n TitleCheckerDll)
# Built with debug information (which changes no code), so that a crash address names a function and line.
target_compile_options(libTitleObjects PRIVATE -g)
foreach(_target ${LIBTITLE_SHIPPED_TARGETS} TitleChecker TitleFrame)
  target_compile_options(${_target} PRIVATE -g)
endforeach()
foreach(_target ${LIBTITLE_SHIPPED_TARGETS})
  get_target_property(_name ${_target} OUTPUT_NAME)
  _libtitle_split(${_name}.dll $<TARGET_FILE:${_target}> ${_target})
endforeach()
# The shared runtime as the toolchain ships it; its debug sections (libstdc++-6.dll: 21 MB -> 2 MB) go to
# the symbols like ours.
set(LIBTITLE_RUNTIME_NAMES)
foreach(_dll ${MINGW_RUNTIME_DLLS})
  get_filename_component(_name ${_dll} NAME)
  string(APPEND LIBTITLE_RUNTIME_NAMES "\n  \"\${_libTitle_prefix}/bin/${_name}\"")
  _libtitle_split(${_name} ${_dll} ${_dll})
  list(APPEND _notices "bin/${_name}=${_dll}" "bin/${_name}.debug=${_dll}")
endforeach()

# THIRD-PARTY-NOTICES, recorded at build time from the distribution's package database: every file we
# did not build, then the toolchain's parts linked into ours.
list(APPEND _notices --)
foreach(_part crtbegin.o crtend.o libgcc.a dllcrt2.o libmingw32.a libmingwex.a libmoldname.a libmsvcrt.a)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_part} OUTPUT_VARIABLE _path
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(_path ${_path} REALPATH)
  list(APPEND _notices "${_part}=${_path}")
endforeach()
set(LIBTITLE_NOTICES ${CMAKE_BINARY_DIR}/ship/THIRD-PARTY-NOTICES)
add_custom_command(OUTPUT ${LIBTITLE_NOTICES}
  COMMAND ${CMAKE_SOURCE_DIR}/cmake/third-party-notices.sh ${LIBTITLE_NOTICES} ${PROJECT_VERSION} ${_notices}
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/third-party-notices.sh ${MINGW_RUNTIME_DLLS}
  COMMENT "Recording the third-party notices"
  VERBATIM)
# Everything the package holds; scripts/package.sh builds this target only.
add_custom_target(ShippedFiles ALL DEPENDS ${_shipped} ${_symbols} ${LIBTITLE_NOTICES})
add_dependencies(ShippedFiles libI18nCatalogs TitleChecker TitleFrame)

install(PROGRAMS ${_shipped} DESTINATION bin)
install(FILES ${_symbols} DESTINATION bin COMPONENT symbols)
install(FILES $<TARGET_LINKER_FILE:ModuleView> $<TARGET_LINKER_FILE:libBasic> $<TARGET_LINKER_FILE:libI18n>
              $<TARGET_FILE:TitleChecker> $<TARGET_LINKER_FILE:TitleCheckerDll> $<TARGET_FILE:TitleFrame>
        DESTINATION lib)
# The module's catalogues only: the reference host's own domain stays with the reference host.
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/locale DESTINATION bin FILES_MATCHING PATTERN "Title.mo")

# The documents, laid out as in the repository so that their links between each other hold. The licence
# and the notices go with the package; the symbols ZIP has a note of its own that points to them, so that
# the two ZIPs share no file and unpack into one folder without a question.
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/CHANGELOG.md DESTINATION ${LIBTITLE_DOC_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/integrating.md ${CMAKE_SOURCE_DIR}/docs/system-imports.md
        DESTINATION ${LIBTITLE_DOC_DIR}/docs)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples DESTINATION ${LIBTITLE_DOC_DIR} PATTERN "build*" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${LIBTITLE_NOTICES} DESTINATION ${LIBTITLE_DOC_DIR})
configure_file(${CMAKE_SOURCE_DIR}/cmake/SYMBOLS.txt.in ${CMAKE_BINARY_DIR}/ship/SYMBOLS.txt @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/ship/SYMBOLS.txt DESTINATION ${LIBTITLE_DOC_DIR} COMPONENT symbols)

# Public headers. They include each other as "libTitle/module/...", "libTitle/host/..." and
# "winframe/CWindow.h" (the argument types of the controls' signatures), so the package keeps those
# folders: include/ for all, and include/libTitle/framework/ for the controls library.
install(FILES
  ${CMAKE_SOURCE_DIR}/libTitle/module/ModuleCommand.h
  ${CMAKE_SOURCE_DIR}/libTitle/module/ModuleHost.h
  ${CMAKE_SOURCE_DIR}/libTitle/module/SharedRuntimeLayout.h
  ${CMAKE_SOURCE_DIR}/libTitle/module/TitlebarParams.h
  DESTINATION include/libTitle/module)
# The plain C way's one header, C99 and C++.
install(FILES ${CMAKE_SOURCE_DIR}/include/libTitle/libTitle.h DESTINATION include/libTitle)
install(FILES
  ${CMAKE_SOURCE_DIR}/hostlibs/include/libTitle/host/Basic.h
  ${CMAKE_SOURCE_DIR}/hostlibs/include/libTitle/host/BASUserDefaults.h
  ${CMAKE_SOURCE_DIR}/hostlibs/include/libTitle/host/BASUtilityApp.h
  ${CMAKE_SOURCE_DIR}/hostlibs/include/libTitle/host/ControlMessages.h
  ${CMAKE_SOURCE_DIR}/hostlibs/include/libTitle/host/DhImgButton.h
  ${CMAKE_SOURCE_DIR}/hostlibs/include/libTitle/host/DhSwitchButton.h
  ${CMAKE_SOURCE_DIR}/hostlibs/include/libTitle/host/I18n.h
  ${CMAKE_SOURCE_DIR}/hostlibs/include/libTitle/host/LibBasicApi.h
  ${CMAKE_SOURCE_DIR}/hostlibs/include/libTitle/host/ModuleViewApi.h
  ${CMAKE_SOURCE_DIR}/hostlibs/include/libTitle/host/Utils.h
  DESTINATION include/libTitle/host)
install(FILES
  ${CMAKE_SOURCE_DIR}/libTitle/checker/LibTitleChecker.h
  ${CMAKE_SOURCE_DIR}/libTitle/checker/ProtocolChecker.h
  ${CMAKE_SOURCE_DIR}/libTitle/checker/TraceFormat.h
  DESTINATION include/libTitle/checker)
install(FILES ${CMAKE_SOURCE_DIR}/libTitle/frame/TitleFrame.h DESTINATION include/libTitle/frame)
install(FILES ${CMAKE_SOURCE_DIR}/winframe/CWindow.h DESTINATION include/libTitle/framework/winframe)
install(FILES ${LIBTITLE_GENERATED_INCLUDE}/libTitle/Version.h DESTINATION include/libTitle)

# The package configuration.
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/libTitleConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/libTitleConfig.cmake
  INSTALL_DESTINATION ${LIBTITLE_INSTALL_CMAKEDIR})
# Same major version and the same architecture: a project of the other one is told which package it needs.
math(EXPR LIBTITLE_POINTER_BITS "${CMAKE_SIZEOF_VOID_P} * 8")
if(LIBTITLE_ARCH STREQUAL "win64")
  set(LIBTITLE_OTHER_ARCH win32)
else()
  set(LIBTITLE_OTHER_ARCH win64)
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/libTitleConfigVersion.cmake.in
  ${CMAKE_BINARY_DIR}/package/libTitleConfigVersion.cmake @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/libTitleConfig.cmake ${CMAKE_BINARY_DIR}/package/libTitleConfigVersion.cmake
        DESTINATION ${LIBTITLE_INSTALL_CMAKEDIR})

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME libTitle)
set(CPACK_PACKAGE_VENDOR "libTitle project")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The architecture in the name: libTitle-<version>-win32 and libTitle-<version>-win64 lie side by side.
set(CPACK_PACKAGE_FILE_NAME libTitle-${PROJECT_VERSION}-${LIBTITLE_ARCH})
# Two ZIPs: the package, and its debug information beside it.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL main symbols)
set(CPACK_ARCHIVE_MAIN_FILE_NAME libTitle-${PROJECT_VERSION}-${LIBTITLE_ARCH})
set(CPACK_ARCHIVE_SYMBOLS_FILE_NAME libTitle-${PROJECT_VERSION}-${LIBTITLE_ARCH}-symbols)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES OFF)
include(CPack)
