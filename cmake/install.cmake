# Installation (binary, man page, desktop entry) and the Debian package built by CPack.
include(GNUInstallDirs)

install(TARGETS karomatik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/karomatik.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/docs/karomatik.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(KAROMATIK_PACKAGE_MAINTAINER "Karomatik developers <karomatik@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME karomatik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
# Debian wants the long description in lines of at most 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Two players share one keyboard and an 80x25 colour text terminal. They take"
  "turns claiming fields of a 9 by 9 board; four of a player's fields in a 2 by 2"
  "block make a square, which scores and captures the fields off its corners."
  "Random extras darken bright fields, take over opponent fields or give a"
  "second move. All texts are German.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KAROMATIK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The linked runtime libraries (ncurses, the C++ runtime) come from the binary's own NEEDED
# entries through dpkg-shlibdeps, so the list cannot go stale. The sound library is opened at
# run time, which dpkg-shlibdeps cannot see: it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(ALSA_FOUND)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS libasound2)
endif()
# `cpack --config CPackSourceConfig.cmake` packs the sources, without builds or git data.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git$" "/\\\\.git/" "/\\\\.cache/" "/build[^/]*/"
    "/CMakeFiles/")
include(CPack)

if(KAROMATIK_TESTS)
  file(GLOB karomatik_packaging_scripts CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/packaging/*_test.sh)
  foreach(script IN LISTS karomatik_packaging_scripts)
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME packaging.${name}
             COMMAND bash ${script} ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
    # Installing and packaging both run the build's install script; one at a time.
    set_tests_properties(packaging.${name} PROPERTIES
                         LABELS packaging TIMEOUT 180 RESOURCE_LOCK karomatik_install)
  endforeach()
endif()
