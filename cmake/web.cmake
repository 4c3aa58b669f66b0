# The web front end's native part and the tests around the page: a native program that shows
# what the terminal game's screen holds after a script of keys; the shared game scripts
# (tests/games) played on the real terminal game in tmux against it; and a test that builds
# the page (scripts/build-web.sh, incremental) and plays it in headless Chromium against it.
option(KAROMATIK_WEB_TESTS "Build the page with Emscripten and test it in Chromium" ON)

if(NOT KAROMATIK_TESTS AND NOT KAROMATIK_FUZZ)
  return()
endif()

# The web front end's portable part also builds natively, for its unit tests, the network
# fuzz target and clang-tidy.
add_library(karomatik_web_game STATIC ${PROJECT_SOURCE_DIR}/src/frontends/web/key_names.cc
                                      ${PROJECT_SOURCE_DIR}/src/frontends/web/web_game.cc)
target_link_libraries(karomatik_web_game PUBLIC karomatik_session)
karomatik_warnings(karomatik_web_game)
# The page's online part (a guest through the relay) over the network game's protocol code,
# natively too, so that it is tested against the terminal's host.
add_library(karomatik_web_online STATIC
            ${PROJECT_SOURCE_DIR}/src/frontends/web/online/online_guest.cc
            ${PROJECT_SOURCE_DIR}/src/frontends/web/online/guest_taps.cc
            ${PROJECT_SOURCE_DIR}/src/frontends/web/online/online_host.cc
            ${PROJECT_SOURCE_DIR}/src/frontends/web/online/screen_cursor.cc
            ${PROJECT_SOURCE_DIR}/src/frontends/web/online/screen_status.cc)
target_link_libraries(karomatik_web_online PUBLIC karomatik_web_game karomatik_net)
karomatik_warnings(karomatik_web_online)
if(NOT KAROMATIK_TESTS)
  return()
endif()

if(KAROMATIK_TESTS)
  target_link_libraries(karomatik_tests PRIVATE karomatik_web_game karomatik_web_online)
  add_executable(karomatik_screen_reference ${PROJECT_SOURCE_DIR}/tests/web/screen_reference.cc)
  target_link_libraries(karomatik_screen_reference PRIVATE karomatik_test_support karomatik_web_game)
  karomatik_warnings(karomatik_screen_reference)

  add_test(NAME e2e.shared_games
           COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/web/games_in_tmux.py
                   $<TARGET_FILE:karomatik> $<TARGET_FILE:karomatik_screen_reference>)
  set_tests_properties(e2e.shared_games PROPERTIES LABELS e2e TIMEOUT 300)
endif()

if(KAROMATIK_TESTS AND KAROMATIK_WEB_TESTS)
  # The page is built once (incrementally) before the tests that play it, which then run side
  # by side.
  add_test(NAME web.page COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-web.sh)
  set_tests_properties(web.page PROPERTIES LABELS web TIMEOUT 900 FIXTURES_SETUP web_page)
  add_test(NAME web.browser
           COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/web/browser_test.py
                   ${PROJECT_SOURCE_DIR}/build-web/site $<TARGET_FILE:karomatik_screen_reference>)
  set_tests_properties(web.browser PROPERTIES LABELS web TIMEOUT 900 FIXTURES_REQUIRED web_page)
  # The page on an emulated phone, by touch, for screen readers (axe-core, installed from the
  # npm registry by its lock file) and offline.
  add_test(NAME web.phone
           COMMAND bash -c "\"$1\"/scripts/npm-ci.sh \"$1\"/tests/web \"$3\" && /usr/bin/python3 \"$1\"/tests/web/phone_test.py \"$1\"/build-web/site \"$2\" \"$3\"/node_modules/axe-core/axe.min.js"
                   _ ${PROJECT_SOURCE_DIR} $<TARGET_FILE:karomatik_screen_reference>
                   ${CMAKE_BINARY_DIR}/web-node)
  set_tests_properties(web.phone PROPERTIES LABELS web TIMEOUT 900 FIXTURES_REQUIRED web_page)
  # A friend's game: a terminal host and the page as his guest through a relay on loopback.
  add_test(NAME web.online
           COMMAND bash -c "\"$1\"/scripts/npm-ci.sh \"$1\"/tests/web \"$5\" && /usr/bin/python3 \"$1\"/tests/web/online_test.py \"$2\" \"$3\" \"$4\" \"$5\"/node_modules/axe-core/axe.min.js"
                   _ ${PROJECT_SOURCE_DIR} $<TARGET_FILE:karomatik> $<TARGET_FILE:karomatik-relay>
                   ${PROJECT_SOURCE_DIR}/build-web/site ${CMAKE_BINARY_DIR}/web-node)
  set_tests_properties(web.online PROPERTIES LABELS web TIMEOUT 600 FIXTURES_REQUIRED web_page)
  # A friend's game hosted by the page: a terminal guest and a guest's page through a relay.
  add_test(NAME web.host
           COMMAND bash -c "\"$1\"/scripts/npm-ci.sh \"$1\"/tests/web \"$5\" && /usr/bin/python3 \"$1\"/tests/web/host_test.py \"$2\" \"$3\" \"$4\" \"$5\"/node_modules/axe-core/axe.min.js"
                   _ ${PROJECT_SOURCE_DIR} $<TARGET_FILE:karomatik> $<TARGET_FILE:karomatik-relay>
                   ${PROJECT_SOURCE_DIR}/build-web/site ${CMAKE_BINARY_DIR}/web-node)
  set_tests_properties(web.host PROPERTIES LABELS web TIMEOUT 600 FIXTURES_REQUIRED web_page)
  # The panel with a friend's link, its QR code read back by zbarimg.
  add_test(NAME web.friend_link
           COMMAND bash -c "\"$1\"/scripts/npm-ci.sh \"$1\"/tests/web \"$4\" && /usr/bin/python3 \"$1\"/tests/web/friend_link_test.py \"$2\" \"$3\" \"$4\"/node_modules/axe-core/axe.min.js"
                   _ ${PROJECT_SOURCE_DIR} $<TARGET_FILE:karomatik-relay>
                   ${PROJECT_SOURCE_DIR}/build-web/site ${CMAKE_BINARY_DIR}/web-node)
  set_tests_properties(web.friend_link PROPERTIES LABELS web TIMEOUT 300 FIXTURES_REQUIRED web_page)
endif()
