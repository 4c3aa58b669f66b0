# Benchmark programs, never run by the tests (bench/run.sh runs them): the bare ncurses
# baseline, the pseudo-terminal driver, the rules benchmarks, the computer's tournament and the
# network's (the relay's is in relay.cmake). Only with KAROMATIK_BENCH, which the tests turn on.
if(NOT KAROMATIK_BENCH)
  return()
endif()

add_executable(baseline_ncurses bench/baseline_ncurses.cc)
target_include_directories(baseline_ncurses PRIVATE ${CURSES_INCLUDE_DIRS})
target_link_libraries(baseline_ncurses PRIVATE ${CURSES_LIBRARIES})
karomatik_warnings(baseline_ncurses)

# The terminal driver and the rules benchmarks play the tests' fixed game (tests/support).
add_executable(pty_bench bench/pty_bench.cc bench/pty_session.cc bench/bench_report.cc
                         bench/terminal_keys.cc)
target_include_directories(pty_bench PRIVATE ${CURSES_INCLUDE_DIRS})
target_link_libraries(pty_bench PRIVATE karomatik_test_support ${CURSES_LIBRARIES} util)
karomatik_warnings(pty_bench)

foreach(target IN ITEMS baseline_ncurses pty_bench)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endforeach()

find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(rules_bench bench/rules_bench.cc)
  target_link_libraries(rules_bench PRIVATE karomatik_test_support benchmark::benchmark)
  karomatik_warnings(rules_bench)
  set_target_properties(rules_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
else()
  message(STATUS "Google Benchmark not found: rules_bench is not built")
endif()

# Fixed counts of random games and playouts, for callgrind's instruction counts.
add_executable(turn_count bench/turn_count.cc)
target_link_libraries(turn_count PRIVATE karomatik_test_support karomatik_ai)
karomatik_warnings(turn_count)
set_target_properties(turn_count PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Seeded games between the computer's levels and the baseline players (bench/ai_tournament.cc).
add_executable(ai_tournament bench/ai_tournament.cc)
target_link_libraries(ai_tournament PRIVATE karomatik_ai Threads::Threads)
karomatik_warnings(ai_tournament)
set_target_properties(ai_tournament PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Network play over loopback (bench/net_bench.cc): latency through two terminals, wire bytes.
add_executable(net_bench bench/net_bench.cc)
target_link_libraries(net_bench PRIVATE karomatik_test_support karomatik_net util)
karomatik_warnings(net_bench)
set_target_properties(net_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# The position value's weights tuned by self-play (bench/tune_position_value.cc).
add_executable(tune_position_value bench/tune_position_value.cc)
target_link_libraries(tune_position_value PRIVATE karomatik_ai)
karomatik_warnings(tune_position_value)
set_target_properties(tune_position_value PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
