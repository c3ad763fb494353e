# What a host team takes: `cmake --install` and the CPack ZIP (scripts/package.sh) lay out
#   bin/                the module, the three host libraries, the shared C++ runtime, the catalogues
#   include/libTitle/   the public headers
#   lib/                the host libraries' import libraries and the protocol checker
#   lib/cmake/libTitle/ the CMake package (find_package(libTitle))
# Tests, the benchmark, the reference host and the build's tools have no install rules.
include(CMakePackageConfigHelpers)

set(LIBTITLE_INSTALL_CMAKEDIR lib/cmake/libTitle)

install(TARGETS libTitle ModuleView libBasic libI18n RUNTIME DESTINATION bin)
# The linked-in parts of mingw's own libraries bring debug sections; the package ships none.
foreach(_target libTitle ModuleView libBasic libI18n)
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/$<TARGET_FILE_NAME:${_target}>\"
                COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
install(FILES $<TARGET_LINKER_FILE:ModuleView> $<TARGET_LINKER_FILE:libBasic> $<TARGET_LINKER_FILE:libI18n>
              $<TARGET_FILE:TitleChecker>
        DESTINATION lib)
# The module's catalogues only: the reference host's own domain stays with the reference host.
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/locale DESTINATION bin FILES_MATCHING PATTERN "Title.mo")

# The shared runtime as the module needs it, without the debug sections (libstdc++-6.dll: 21 MB -> 2 MB).
set(_stripped_dir ${CMAKE_BINARY_DIR}/stripped-runtime)
set(_stripped)
foreach(_dll ${MINGW_RUNTIME_DLLS})
  get_filename_component(_name ${_dll} NAME)
  add_custom_command(OUTPUT ${_stripped_dir}/${_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_stripped_dir}
    COMMAND ${CMAKE_STRIP} --strip-debug -o ${_stripped_dir}/${_name} ${_dll}
    DEPENDS ${_dll}
    COMMENT "Stripping the debug sections of ${_name}"
    VERBATIM)
  list(APPEND _stripped ${_stripped_dir}/${_name})
endforeach()
add_custom_target(StrippedRuntime ALL DEPENDS ${_stripped})
install(PROGRAMS ${_stripped} DESTINATION bin)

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
install(FILES ${CMAKE_SOURCE_DIR}/libTitle/libTitle.h DESTINATION include/libTitle)
install(FILES
  ${CMAKE_SOURCE_DIR}/libTitle/host/BASUserDefaults.h
  ${CMAKE_SOURCE_DIR}/libTitle/host/BASUtilityApp.h
  ${CMAKE_SOURCE_DIR}/libTitle/host/DhImgButton.h
  ${CMAKE_SOURCE_DIR}/libTitle/host/DhSwitchButton.h
  ${CMAKE_SOURCE_DIR}/libTitle/host/I18n.h
  ${CMAKE_SOURCE_DIR}/libTitle/host/LibBasicApi.h
  ${CMAKE_SOURCE_DIR}/libTitle/host/ModuleViewApi.h
  ${CMAKE_SOURCE_DIR}/libTitle/host/Utils.h
  DESTINATION include/libTitle/host)
install(FILES
  ${CMAKE_SOURCE_DIR}/libTitle/checker/ProtocolChecker.h
  ${CMAKE_SOURCE_DIR}/libTitle/checker/TraceFormat.h
  DESTINATION include/libTitle/checker)
install(FILES ${CMAKE_SOURCE_DIR}/winframe/CWindow.h DESTINATION include/libTitle/framework/winframe)
install(FILES ${LIBTITLE_GENERATED_INCLUDE}/libTitle/Version.h DESTINATION include/libTitle)

# The package configuration.
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/libTitleConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/libTitleConfig.cmake
  INSTALL_DESTINATION ${LIBTITLE_INSTALL_CMAKEDIR})
# Same major version; the version file also refuses a 64-bit consumer (the record is 32-bit only).
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/libTitleConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/libTitleConfig.cmake ${CMAKE_BINARY_DIR}/package/libTitleConfigVersion.cmake
        DESTINATION ${LIBTITLE_INSTALL_CMAKEDIR})

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME libTitle)
set(CPACK_PACKAGE_VENDOR "libTitle project")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME libTitle-${PROJECT_VERSION}-win32)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES OFF)
include(CPack)
