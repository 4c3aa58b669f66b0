# The distribution's hardening flags (fortified libc calls, stack protector, read-only
# relocations bound at start) for every target, as dpkg-buildflags gives them to packages.
option(KAROMATIK_HARDENING "Build with the distribution's hardening flags" ON)

# Sets `out` to the flags of `kind` (CPPFLAGS, CXXFLAGS or LDFLAGS) that dpkg-buildflags names
# with every hardening feature on, or to the same flags written out where it is missing.
function(karomatik_distribution_flags kind out)
  find_program(KAROMATIK_DPKG_BUILDFLAGS dpkg-buildflags)
  mark_as_advanced(KAROMATIK_DPKG_BUILDFLAGS)
  if(KAROMATIK_DPKG_BUILDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${KAROMATIK_DPKG_BUILDFLAGS} --get ${kind}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
  elseif(kind STREQUAL "CPPFLAGS")
    set(flags -D_FORTIFY_SOURCE=2)
  elseif(kind STREQUAL "CXXFLAGS")
    set(flags -fstack-protector-strong -Wformat -Werror=format-security)
  else()
    set(flags -Wl,-z,relro -Wl,-z,now)
  endif()
  # The build type chooses optimisation and debug information, and debug information keeps
  # the real source paths, so a debugger finds the sources of a developer's build.
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|f(file|debug|macro)-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(KAROMATIK_HARDENING)
  karomatik_distribution_flags(CPPFLAGS karomatik_cppflags)
  karomatik_distribution_flags(CXXFLAGS karomatik_cxxflags)
  karomatik_distribution_flags(LDFLAGS karomatik_ldflags)

  # Newer dpkg releases add these two on their own; Debian 12's does not.
  include(CheckCXXCompilerFlag)
  foreach(flag IN ITEMS -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "KAROMATIK_HAS${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported} AND NOT flag IN_LIST karomatik_cxxflags)
      list(APPEND karomatik_cxxflags ${flag})
    endif()
  endforeach()

  # Fortified calls need optimisation, and the sanitizers check those calls themselves: their
  # builds and a Debug build go without.
  set(karomatik_fortify ${karomatik_cppflags})
  list(FILTER karomatik_fortify INCLUDE REGEX "^-D_FORTIFY_SOURCE")
  list(FILTER karomatik_cppflags EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
  if(NOT KAROMATIK_SANITIZE AND NOT KAROMATIK_FUZZ)
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${karomatik_fortify}>")
  endif()
  add_compile_options(${karomatik_cppflags} ${karomatik_cxxflags})
  add_link_options(${karomatik_ldflags})
endif()
