# Cross-builds 64-bit Windows programs with Debian's MinGW-w64 compiler (POSIX thread model),
# linked statically so they need no DLLs beside them. Built programs run under Wine when it is
# installed: test discovery and CTest use it through CMAKE_CROSSCOMPILING_EMULATOR, with a
# throw-away Wine prefix in the build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVRO_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAVRO_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVRO_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVRO_MINGW_TARGET}-windres)

# TAVRO_WINDOWS_PREFIX: the static Qt, gettext and simdjson built by scripts/windows-libs.sh;
# it must be a find root as well as a prefix, or find_package does not look below it.
set(CMAKE_FIND_ROOT_PATH /usr/${TAVRO_MINGW_TARGET})
if(TAVRO_WINDOWS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${TAVRO_WINDOWS_PREFIX})
  list(PREPEND CMAKE_PREFIX_PATH ${TAVRO_WINDOWS_PREFIX})
  # The cross-built Qt runs its tools (moc, rcc, uic) from the host's Qt of the same version.
  set(QT_HOST_PATH /usr CACHE PATH "The host's Qt, whose tools serve the cross-build")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "The host Qt's CMake packages")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian installs wine64 in Wine's library folder, not on the PATH.
if(NOT TAVRO_NO_WINE)
find_program(TAVRO_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/lib/wine64 /opt/wine-stable/bin
             DOC "Wine, to run the Windows programs on this machine")
if(TAVRO_WINE AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(TAVRO_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix" CACHE PATH "Wine prefix of this build")
  # No Mono or Gecko installer on the prefix's first start; no debug output.
  set(CMAKE_CROSSCOMPILING_EMULATOR
      "${CMAKE_COMMAND};-E;env;WINEPREFIX=${TAVRO_WINE_PREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=;${TAVRO_WINE}")
endif()
endif()
