# Libraries the console layer needs from the system: ncursesw and threads.
set(CURSES_NEED_WIDE TRUE)
set(CURSES_NEED_NCURSES TRUE)
find_package(Curses REQUIRED)
find_package(Threads REQUIRED)
target_include_directories(karomatik_core PRIVATE ${CURSES_INCLUDE_DIRS})
target_link_libraries(karomatik_core PUBLIC ${CURSES_LIBRARIES} Threads::Threads)
