# Fails when a file of FOLDER includes a system header that is not part of the C++ standard
# library (ncurses, ALSA, POSIX, emscripten) or starts threads: the portable layers build on
# every platform, the browser among them.
# Run by the build: cmake -DFOLDER=... -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)
set(standard_headers
  algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes
  climits cmath compare concepts coroutine cstddef cstdint cstdio cstdlib
  cstring ctime deque exception expected format functional initializer_list iomanip ios iosfwd
  iostream istream iterator limits list map memory new numbers numeric optional ostream
  queue random ranges ratio set source_location span sstream stack stdexcept
  string string_view system_error tuple type_traits typeinfo unordered_map
  unordered_set utility variant vector version)
file(GLOB files ${FOLDER}/*.h ${FOLDER}/*.cc)
set(broken "")
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" header "${line}")
    if(NOT header IN_LIST standard_headers)
      list(APPEND broken "${file}: <${header}>")
    endif()
  endforeach()
endforeach()
if(broken)
  list(JOIN broken "\n  " listing)
  message(FATAL_ERROR "Headers outside the C++ standard library in a portable layer:\n  ${listing}")
endif()
