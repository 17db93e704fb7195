# One library for each layer. A program takes its layers whole, because types register themselves; so a layer that
# reaches upwards fails to link in its own tests.

add_library(precompiled OBJECT ${PROJECT_SOURCE_DIR}/cmake/Precompiled.cpp)
target_precompile_headers(precompiled PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)

# Adds every source file under the folders, and the precompiled header, to a target.
function(veldrane_sources target)
  list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  target_sources(${target} PRIVATE ${sources} ${PROJECT_SOURCE_DIR}/cmake/Precompiled.cpp)
  target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# veldrane_layer(<name> FOLDERS <folder>... ON <lower layer or dependency>...)
function(veldrane_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "FOLDERS;ON")
  add_library(${name}_objects OBJECT)
  veldrane_sources(${name}_objects ${LAYER_FOLDERS})
  target_link_libraries(${name}_objects PUBLIC ${LAYER_ON})

  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE $<TARGET_OBJECTS:${name}_objects> ${name}_objects)
endfunction()
