# What a program linked against a static Qt needs, and how the Qt tests reach their platform.
#
# A static Qt links only the default platform plugin (windows) into a program; the test
# programs run on the offscreen platform, which they must import themselves.
set(TAVRO_STATIC_QT OFF)
if(TARGET Qt6::Core)
  get_target_property(tavro_qt_core_type Qt6::Core TYPE)
  if(tavro_qt_core_type STREQUAL "STATIC_LIBRARY")
    set(TAVRO_STATIC_QT ON)
  endif()
endif()

# The environment of a QtTest program: the offscreen platform. Under Wine, a host variable
# QT_... does not reach the Windows program, but WINEQT_... reaches it as QT_...; Qt's
# offscreen platform on Windows finds fonts only in a named folder, and QtTest writes to a
# pipe only when told to.
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(TAVRO_TEST_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH
      "Fonts for the offscreen platform of the Windows test programs")
  set(TAVRO_QT_TEST_ENVIRONMENT
      "WINEQT_QPA_PLATFORM=offscreen;WINEQT_QPA_FONTDIR=Z:${TAVRO_TEST_FONT_DIR};WINEQT_FORCE_STDERR_LOGGING=1")
else()
  set(TAVRO_QT_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()

# tavro_use_offscreen_platform(target): links the offscreen platform plugin into a program
# built against a static Qt; nothing with a shared Qt, which loads plugins at run time.
function(tavro_use_offscreen_platform target)
  if(TAVRO_STATIC_QT)
    qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
  endif()
endfunction()
