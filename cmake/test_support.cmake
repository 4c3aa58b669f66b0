# The tests' consoles, fixtures and scripted games (tests/support): one library for the unit
# tests, the browser test's reference program, the benchmarks and the fuzz targets, built only
# for what links it. What checks with GoogleTest's macros stays with the unit tests.
file(GLOB karomatik_test_support_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cc)
list(FILTER karomatik_test_support_sources EXCLUDE REGEX "(_test|/tone_analysis)\\.cc$")
add_library(karomatik_test_support STATIC EXCLUDE_FROM_ALL ${karomatik_test_support_sources})
target_include_directories(karomatik_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(karomatik_test_support PUBLIC karomatik_terminal)
if(ALSA_FOUND)
  # The recording devices of the tests reset ALSA's configuration directly.
  target_link_libraries(karomatik_test_support PUBLIC ALSA::ALSA)
endif()
karomatik_warnings(karomatik_test_support)
