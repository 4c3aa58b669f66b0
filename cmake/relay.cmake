# The relay. Its rules (requests, paths, settings, channels, links) build without the network
# libraries, for the unit tests and the fuzzer. The game's own side of it (--host --relay,
# --join LINK), a bridge that carries the game's connection over the relay's WebSocket, needs
# Boost.Beast and Boost.Asio (Debian: libboost-dev) and OpenSSL (libssl-dev); the relay server
# karomatik-relay (KAROMATIK_RELAY) libnats (libnats-dev) as well.
find_package(Boost 1.74 REQUIRED)
find_package(OpenSSL REQUIRED)

set(karomatik_relay_dir ${PROJECT_SOURCE_DIR}/src/frontends/relay)
set(karomatik_relay_link_dir ${PROJECT_SOURCE_DIR}/src/frontends/relay_link)
add_library(karomatik_relay_rules STATIC
            ${karomatik_relay_dir}/channel_request.cc ${karomatik_relay_dir}/channel_registry.cc
            ${karomatik_relay_dir}/page_origin.cc ${karomatik_relay_dir}/relay_settings.cc
            ${karomatik_relay_dir}/site_files.cc
            ${karomatik_relay_link_dir}/relay_link.cc)
target_include_directories(karomatik_relay_rules PUBLIC ${PROJECT_SOURCE_DIR}/src)
karomatik_warnings(karomatik_relay_rules)

add_library(karomatik_relay_bridge STATIC ${karomatik_relay_link_dir}/relay_bridge.cc
                                          ${karomatik_relay_link_dir}/relay_play.cc)
target_link_libraries(karomatik_relay_bridge PUBLIC karomatik_relay_rules karomatik_net
                      Boost::headers OpenSSL::SSL Threads::Threads)
# Beast's string_view is the standard one, so the relay's rules take its request targets.
target_compile_definitions(karomatik_relay_bridge PUBLIC BOOST_BEAST_USE_STD_STRING_VIEW
                                                         BOOST_ASIO_NO_DEPRECATED)
karomatik_warnings(karomatik_relay_bridge)
target_link_libraries(karomatik PRIVATE karomatik_relay_bridge)

if(TARGET karomatik_tests)
  target_link_libraries(karomatik_tests PRIVATE karomatik_relay_rules)
endif()

if(NOT KAROMATIK_RELAY AND NOT KAROMATIK_TESTS AND NOT KAROMATIK_FUZZ)
  return()
endif()
pkg_check_modules(NATS REQUIRED IMPORTED_TARGET libnats)

add_library(karomatik_relay_server STATIC
            ${karomatik_relay_dir}/http_session.cc ${karomatik_relay_dir}/nats_pairing.cc
            ${karomatik_relay_dir}/relay_server.cc ${karomatik_relay_dir}/websocket_peer.cc)
target_link_libraries(karomatik_relay_server PUBLIC karomatik_relay_rules Boost::headers
                      OpenSSL::SSL PkgConfig::NATS Threads::Threads)
target_compile_definitions(karomatik_relay_server PUBLIC BOOST_BEAST_USE_STD_STRING_VIEW
                                                         BOOST_ASIO_NO_DEPRECATED)
karomatik_warnings(karomatik_relay_server)

add_executable(karomatik-relay ${karomatik_relay_dir}/main.cc)
target_link_libraries(karomatik-relay PRIVATE karomatik_relay_server)
karomatik_warnings(karomatik-relay)
set_target_properties(karomatik-relay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

if(KAROMATIK_TESTS OR KAROMATIK_BENCH)
  # The relay as a process, driven over loopback by the live tests (and nats-server with it).
  add_library(karomatik_relay_harness STATIC ${PROJECT_SOURCE_DIR}/tests/relay_live/relay_harness.cc)
  target_include_directories(karomatik_relay_harness PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(karomatik_relay_harness PUBLIC Boost::headers Threads::Threads)
  target_compile_definitions(karomatik_relay_harness PUBLIC BOOST_BEAST_USE_STD_STRING_VIEW)
  karomatik_warnings(karomatik_relay_harness)
endif()

if(KAROMATIK_TESTS)
  add_executable(relay_live_tests ${PROJECT_SOURCE_DIR}/tests/relay_live/relay_live_test.cc
                                  ${PROJECT_SOURCE_DIR}/tests/relay_live/relay_bridge_test.cc)
  target_link_libraries(relay_live_tests PRIVATE karomatik_relay_harness karomatik_relay_bridge
                        GTest::gtest GTest::gtest_main)
  karomatik_warnings(relay_live_tests)
  gtest_discover_tests(relay_live_tests TEST_PREFIX relay. DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS relay TIMEOUT 120
                       ENVIRONMENT "KAROMATIK_RELAY=$<TARGET_FILE:karomatik-relay>")
  add_dependencies(relay_live_tests karomatik-relay)
endif()

if(KAROMATIK_BENCH)
  # The load benchmark (bench/relay_load.cc), on the live tests' harness; run, never asserted.
  add_executable(relay_load ${PROJECT_SOURCE_DIR}/bench/relay_load.cc)
  target_link_libraries(relay_load PRIVATE karomatik_relay_harness)
  karomatik_warnings(relay_load)
  set_target_properties(relay_load PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endif()

# UBSan's vptr check takes Boost.System 1.74's error categories (constant objects compared in
# every error code check) for objects of no type; the Boost-based code is checked without it.
if(KAROMATIK_SANITIZE OR KAROMATIK_FUZZ)
  foreach(target IN ITEMS karomatik_relay_server karomatik_relay_bridge karomatik-relay
                          karomatik_relay_harness relay_live_tests relay_load)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE -fno-sanitize=vptr)
    endif()
  endforeach()
endif()
