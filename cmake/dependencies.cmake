# Libraries the terminal front end needs from the system: ncursesw and threads.
set(CURSES_NEED_WIDE TRUE)
set(CURSES_NEED_NCURSES TRUE)
find_package(Curses REQUIRED)
find_package(Threads REQUIRED)
target_include_directories(karomatik_terminal PRIVATE ${CURSES_INCLUDE_DIRS})
target_link_libraries(karomatik_terminal PUBLIC ${CURSES_LIBRARIES} Threads::Threads)

# ALSA plays the tones on a sound card; without its headers the game is built silent. Only
# the headers are used at build time: the speaker's thread opens the library (alsa_library.h),
# so the start of the game does not wait for it to be loaded.
find_package(ALSA)
if(ALSA_FOUND)
  target_include_directories(karomatik_terminal PUBLIC ${ALSA_INCLUDE_DIRS})
  target_link_libraries(karomatik_terminal PUBLIC ${CMAKE_DL_LIBS})
  target_compile_definitions(karomatik_terminal PUBLIC KAROMATIK_HAVE_ALSA)
else()
  message(WARNING "ALSA not found (Debian: libasound2-dev): the game is built without sound")
  # The terminal's alsa_*.cc are left out, wherever they are (.ci/run builds this way).
  get_target_property(karomatik_alsa_sources karomatik_terminal SOURCES)
  list(FILTER karomatik_alsa_sources INCLUDE REGEX "/alsa_[^/]*\\.cc$")
  set_source_files_properties(${karomatik_alsa_sources} PROPERTIES HEADER_FILE_ONLY ON)
endif()
