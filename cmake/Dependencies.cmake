# Every library comes from a Debian package in scripts/packages.txt.

find_package(PkgConfig REQUIRED)

# Makes the target dep::<name> of pkg-config modules. Their compile definitions are left out: they would differ from
# those of the precompiled header.
function(veldrane_dependency name)
  pkg_check_modules(DEP_${name} REQUIRED QUIET ${ARGN})
  add_library(dep::${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(dep::${name} SYSTEM INTERFACE ${DEP_${name}_INCLUDE_DIRS})
  target_link_libraries(dep::${name} INTERFACE ${DEP_${name}_LINK_LIBRARIES})
endfunction()

veldrane_dependency(fmt fmt)
veldrane_dependency(zip minizip zlib)
veldrane_dependency(sdl sdl2 SDL2_image SDL2_ttf SDL2_mixer)
veldrane_dependency(gles glesv2)
veldrane_dependency(lua lua5.1-c++)
veldrane_dependency(curl libcurl)
veldrane_dependency(crypto libcrypto)
veldrane_dependency(gtest gmock gtest)
veldrane_dependency(httplib cpp-httplib)
veldrane_dependency(benchmark benchmark)

# Its pkg-config file would bring in the C build of Lua.
find_library(LUA_CJSON_LIBRARY lua5.1-cjson REQUIRED)
target_link_libraries(dep::lua INTERFACE ${LUA_CJSON_LIBRARY})
