# Play over the network (--host, --join): the library of its own over libsodium, which
# pkg-config finds (Debian: libsodium-dev).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
file(GLOB karomatik_net_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/frontends/net/*.cc)
add_library(karomatik_net STATIC ${karomatik_net_sources})
target_link_libraries(karomatik_net PUBLIC karomatik_terminal PkgConfig::SODIUM)
karomatik_warnings(karomatik_net)
