# Installation (binary, manual pages, desktop entry, icon, copyright and changelog) and the
# Debian package built by CPack.
include(GNUInstallDirs)

# Debian keeps games in /usr/games; a plain `cmake --install` puts the binary in bin/ as usual.
set(KAROMATIK_PACKAGE_BINDIR games CACHE STRING "Folder of the binary in the Debian package")
find_program(KAROMATIK_GZIP gzip)
mark_as_advanced(KAROMATIK_GZIP)

# Installs the binary into `destination` in `component`; a stripping install (the package's)
# also drops the compiler's notes, as Debian's own packages do.
function(karomatik_install_binary destination component)
  install(TARGETS karomatik RUNTIME DESTINATION ${destination} COMPONENT ${component} ${ARGN})
  if(NOT CMAKE_STRIP)
    return()
  endif()
  set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/karomatik")
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND [==[${CMAKE_STRIP}]==] --remove-section=.comment
                              --remove-section=.note \"${installed}\" COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT ${component} ${ARGN})
endfunction()

# Installs `source` as `name`.gz into `destination`, packed with gzip -9n at install time: no
# file name and no time stamp in the header, so the same text always gives the same bytes.
function(karomatik_install_gzipped source destination name)
  if(NOT KAROMATIK_GZIP)
    message(FATAL_ERROR "gzip not found: the manual pages are installed compressed")
  endif()
  set(packed "${PROJECT_BINARY_DIR}/gzipped/${destination}/${name}.gz")
  if(NOT IS_ABSOLUTE "${destination}")
    set(destination "\${CMAKE_INSTALL_PREFIX}/${destination}")
  endif()
  cmake_path(GET packed PARENT_PATH folder)
  install(CODE "
    file(MAKE_DIRECTORY [==[${folder}]==])
    execute_process(COMMAND [==[${KAROMATIK_GZIP}]==] -9n -c [==[${source}]==]
                    OUTPUT_FILE [==[${packed}]==] COMMAND_ERROR_IS_FATAL ANY)
    file(INSTALL DESTINATION \"${destination}\" TYPE FILE FILES [==[${packed}]==])")
endfunction()

karomatik_install_binary(${CMAKE_INSTALL_BINDIR} program)
karomatik_install_binary(${KAROMATIK_PACKAGE_BINDIR} debian EXCLUDE_FROM_ALL)
karomatik_install_gzipped(${PROJECT_SOURCE_DIR}/docs/karomatik.6
                          ${CMAKE_INSTALL_MANDIR}/man6 karomatik.6)
karomatik_install_gzipped(${PROJECT_SOURCE_DIR}/docs/karomatik.de.6
                          ${CMAKE_INSTALL_MANDIR}/de/man6 karomatik.6)
karomatik_install_gzipped(${PROJECT_SOURCE_DIR}/packaging/changelog
                          ${CMAKE_INSTALL_DOCDIR} changelog)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# lintian's word list would take the German texts for misspelt English; only the package
# carries what lintian is told about them.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME karomatik
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/docs/karomatik.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/docs/karomatik.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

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
# The package holds everything of a plain install except the binary in bin/: its binary is
# the one in /usr/games.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_STRIP_FILES ON)
# Debian wants the shared C++ runtime: a build that links it in makes no package.
if(KAROMATIK_STATIC_RUNTIME)
  set(karomatik_refusal ${PROJECT_BINARY_DIR}/refuse_static_runtime_package.cmake)
  file(WRITE ${karomatik_refusal} "if(CPACK_GENERATOR STREQUAL \"DEB\")
  message(FATAL_ERROR \"This build links the C++ runtime in (KAROMATIK_STATIC_RUNTIME=ON); \"
                      \"configure the package's build without it.\")
endif()
")
  set(CPACK_PRE_BUILD_SCRIPTS ${karomatik_refusal})
endif()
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
