# Unit tests (GoogleTest, through the scripted console) and end-to-end tests (tmux).
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE karomatik_test_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/tests/*.cc)
# tests/web and tests/relay_live hold programs of their own (cmake/web.cmake, relay.cmake),
# tests/tools the programs the end-to-end tests run; most of tests/support is a library of
# its own (cmake/test_support.cmake).
list(FILTER karomatik_test_sources EXCLUDE REGEX "/tests/(web|relay_live|tools)/")
list(REMOVE_ITEM karomatik_test_sources ${karomatik_test_support_sources})
add_executable(karomatik_tests ${karomatik_test_sources})
target_link_libraries(karomatik_tests PRIVATE karomatik_test_support karomatik_net GTest::gtest GTest::gtest_main)
karomatik_warnings(karomatik_tests)
gtest_discover_tests(karomatik_tests DISCOVERY_TIMEOUT 60)

# A host that floods its guest, for the guest's end-to-end test.
add_executable(hostile_host ${PROJECT_SOURCE_DIR}/tests/tools/hostile_host.cc)
target_link_libraries(hostile_host PRIVATE karomatik_net)
karomatik_warnings(hostile_host)

file(GLOB karomatik_e2e_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/e2e/*_test.sh)
foreach(script IN LISTS karomatik_e2e_scripts)
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e.${name} COMMAND bash ${script} $<TARGET_FILE:karomatik>
                                    $<TARGET_FILE:hostile_host>)
  set_tests_properties(e2e.${name} PROPERTIES LABELS e2e TIMEOUT 120 RESOURCE_LOCK tmux_e2e_${name})
  if(KAROMATIK_SANITIZE)
    # What LeakSanitizer is not to report there is in the file, with its reason.
    set_tests_properties(e2e.${name} PROPERTIES ENVIRONMENT
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/e2e/lsan.supp:print_suppressions=0")
  endif()
endforeach()
