# Installs the build into a fresh prefix and checks what the desktop gets: the entry that opens
# a named file and declares the file type, the file type's description, and the caches the
# install updates, read as the desktop reads them.
# -DBUILD=<build folder> -DPREFIX=<empty folder to install into>
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
# The desktop looks there for the prefix's files (else the tools remark that it does not).
set(ENV{XDG_DATA_DIRS} "${PREFIX}/share")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(desktop "${PREFIX}/share/applications/tavro-text-editor.desktop")
set(mime "${PREFIX}/share/mime/packages/tavro-text-editor.xml")
foreach(installed "${desktop}" "${mime}" "${PREFIX}/bin/tavro-editor")
  if(NOT EXISTS "${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

file(STRINGS "${desktop}" lines)
foreach(expected "Exec=tavro-editor %f" "MimeType=application/x-tavro-def;")
  if(NOT expected IN_LIST lines)
    message(FATAL_ERROR "${desktop} lacks the line \"${expected}\"")
  endif()
endforeach()

foreach(tool xmllint desktop-file-validate update-mime-database update-desktop-database)
  string(MAKE_C_IDENTIFIER "${tool}" name)
  find_program(${name} ${tool} REQUIRED)
endforeach()
execute_process(COMMAND "${xmllint}" --noout "${mime}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${mime} is not well-formed XML")
endif()
execute_process(COMMAND "${desktop_file_validate}" "${desktop}" RESULT_VARIABLE result
                OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints)
if(NOT result EQUAL 0 OR NOT complaints STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${complaints}")
endif()

# The install ran update-mime-database: *.def is the type; and update-desktop-database: the
# editor opens it.
file(STRINGS "${PREFIX}/share/mime/globs2" globs REGEX "x-tavro-def")
if(NOT globs MATCHES "application/x-tavro-def:\\*\\.def")
  message(FATAL_ERROR "globs2 does not map *.def to application/x-tavro-def: ${globs}")
endif()
file(STRINGS "${PREFIX}/share/applications/mimeinfo.cache" handlers REGEX "x-tavro-def")
if(NOT handlers MATCHES "^application/x-tavro-def=tavro-text-editor\\.desktop")
  message(FATAL_ERROR "mimeinfo.cache does not name the editor for the type: ${handlers}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
