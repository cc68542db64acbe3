# Run as a test of a Windows build: cmake -DNM=<nm> -DLIBRARIES=<a;b> -P CheckWideCalls.cmake
# Fails when one of the libraries calls a Windows function in its ANSI ("A") form or a C library
# function that takes a narrow path: such calls turn characters outside the ANSI code page into
# '?', so paths must go through the wide-character forms (CreateFileW, _wfopen).
cmake_minimum_required(VERSION 3.25)

set(narrow_path_calls
  fopen freopen _open _sopen _creat remove rename _unlink unlink _access _chmod _mkdir _rmdir
  _stat _stat32 _stat64 _stati64 _findfirst _findfirst64 _fullpath _chdir _getcwd)
set(found "")
foreach(library IN LISTS LIBRARIES)
  execute_process(COMMAND "${NM}" --undefined-only --format=posix "${library}"
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot list the symbols of ${library}")
  endif()
  string(REGEX MATCHALL "(^|\n)[^ \n]+ U" undefined "${symbols}")
  foreach(entry IN LISTS undefined)
    string(REGEX REPLACE "^\n?([^ ]+) U$" "\\1" symbol "${entry}")
    string(REGEX REPLACE "^__imp_" "" name "${symbol}")
    if(symbol MATCHES "^__imp_[A-Z][A-Za-z0-9]*[a-z0-9]A$" OR name IN_LIST narrow_path_calls)
      get_filename_component(library_name "${library}" NAME)
      list(APPEND found "${library_name}: ${name}")
    endif()
  endforeach()
endforeach()
if(found)
  list(REMOVE_DUPLICATES found)
  list(JOIN found "\n  " lines)
  message(FATAL_ERROR "Narrow (ANSI) path calls; use the wide-character forms:\n  ${lines}")
endif()
message(STATUS "Only wide-character path calls in: ${LIBRARIES}")
