# Creates the build tree's Wine prefix once, at configure time, with the fixes that make
# windows, fonts and GDI+ behave under Xvfb without a window manager.
if(NOT EXISTS ${WINE_PREFIX}/system.reg)
  message(STATUS "Creating Wine prefix ${WINE_PREFIX}")
  set(_display "$ENV{DISPLAY}")
  unset(ENV{DISPLAY})
  execute_process(COMMAND ${CMAKE_BINARY_DIR}/wine-run.sh wineboot -i OUTPUT_QUIET ERROR_QUIET)
  # Unmanaged X windows: without a window manager, managed ones stall 2 s on every hide.
  execute_process(COMMAND ${CMAKE_BINARY_DIR}/wine-run.sh reg add "HKCU\\Software\\Wine\\X11 Driver"
                  /v Managed /t REG_SZ /d N /f OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND env WINEPREFIX=${WINE_PREFIX} ${WINE_SERVER} -w)
  set(ENV{DISPLAY} "${_display}")
endif()
# Wine's own fonts are not where its font loader looks; without them GDI+ has no Tahoma.
if(NOT EXISTS ${WINE_PREFIX}/drive_c/windows/Fonts/tahoma.ttf)
  file(GLOB _wine_fonts /usr/share/wine/fonts/*)
  file(COPY ${_wine_fonts} DESTINATION ${WINE_PREFIX}/drive_c/windows/Fonts)
endif()
