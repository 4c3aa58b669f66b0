# Fuzz targets (libFuzzer, clang only): the key decoder and whole sessions through the checking
# console. With KAROMATIK_FUZZ=ON every target of the build also gets AddressSanitizer and
# UndefinedBehaviorSanitizer, and the game code the coverage the fuzzer steers by.
option(KAROMATIK_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(KAROMATIK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KAROMATIK_FUZZ needs clang (CXX=clang++); libFuzzer comes with it")
  endif()
  # clang 14 cannot emit the function sanitizer's checks of a coroutine (the session's steps)
  # together with the fuzzer's coverage ("Cannot represent a difference across sections").
  set(karomatik_fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize=function
                                -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  set(karomatik_game_targets karomatik_rules karomatik_record karomatik_console karomatik_present
                             karomatik_session karomatik_run karomatik_terminal)
  foreach(target IN LISTS karomatik_game_targets)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
  # The screen model compares character codes cell by cell on every write; tracing those
  # compares would cost most of the time and steer the fuzzer by nothing of the game's.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/src/console/text_screen.cc
                              ${PROJECT_SOURCE_DIR}/src/console/cp437.cc
                              TARGET_DIRECTORY karomatik_console
                              PROPERTIES COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)
  if(NOT KAROMATIK_SANITIZE)
    foreach(target IN LISTS karomatik_game_targets)
      target_compile_options(${target} PUBLIC ${karomatik_fuzz_sanitizers})
      target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endforeach()
  endif()

  # The scripted and the checking console come from the tests' support library, which gets
  # no coverage: the fuzzer should steer by the game's branches, not by the checks' loops
  # over the screen.
  target_compile_options(karomatik_net PRIVATE -fsanitize=fuzzer-no-link)
  if(NOT KAROMATIK_SANITIZE)
    target_compile_options(karomatik_net PUBLIC ${karomatik_fuzz_sanitizers})
  endif()

  foreach(target IN ITEMS key_decoder session net record)
    add_executable(${target}_fuzz ${PROJECT_SOURCE_DIR}/fuzz/${target}_fuzz.cc)
    target_include_directories(${target}_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
    target_link_libraries(${target}_fuzz PRIVATE karomatik_test_support karomatik_net)
    if(target STREQUAL net)
      # The page's guest is fuzzed beside the terminal's.
      target_link_libraries(net_fuzz PRIVATE karomatik_web_online)
    endif()
    target_compile_options(${target}_fuzz PRIVATE -fsanitize=fuzzer)
    target_link_options(${target}_fuzz PRIVATE -fsanitize=fuzzer)
    karomatik_warnings(${target}_fuzz)
    set_target_properties(${target}_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  endforeach()

  # The relay's own reading of request targets (src/frontends/relay).
  target_compile_options(karomatik_relay_rules PRIVATE -fsanitize=fuzzer-no-link)
  if(NOT KAROMATIK_SANITIZE)
    target_compile_options(karomatik_relay_rules PUBLIC ${karomatik_fuzz_sanitizers})
    target_link_options(karomatik_relay_rules PUBLIC -fsanitize=address,undefined)
  endif()
  add_executable(relay_fuzz ${PROJECT_SOURCE_DIR}/fuzz/relay_fuzz.cc)
  target_link_libraries(relay_fuzz PRIVATE karomatik_relay_rules)
  target_compile_options(relay_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(relay_fuzz PRIVATE -fsanitize=fuzzer)
  karomatik_warnings(relay_fuzz)
  set_target_properties(relay_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

  add_executable(karomatik_seed_maker ${PROJECT_SOURCE_DIR}/fuzz/seed_maker.cc)
  target_include_directories(karomatik_seed_maker PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
  target_link_libraries(karomatik_seed_maker PRIVATE karomatik_test_support karomatik_net)
  karomatik_warnings(karomatik_seed_maker)

  if(KAROMATIK_TESTS)
    # Every committed seed still passes: a quick run over the corpus, no new inputs.
    foreach(target IN ITEMS key_decoder session net record relay)
      add_test(NAME fuzz.${target}_corpus
               COMMAND ${target}_fuzz -runs=0 ${PROJECT_SOURCE_DIR}/fuzz/corpus/${target})
      set_tests_properties(fuzz.${target}_corpus PROPERTIES LABELS fuzz TIMEOUT 120)
    endforeach()
  endif()
endif()
