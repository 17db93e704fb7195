# The language, the warnings and the sanitizers: one set for every target, so that all share one precompiled header.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  message(FATAL_ERROR "g++ below 13 destroys temporaries inside co_yield twice. Use the presets, which pick clang-19.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Fused multiply-adds would make a shot land differently from one processor to the next.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Werror -ffp-contract=off -pthread)
add_link_options(-fuse-ld=mold -pthread -Wl,--as-needed)
add_compile_definitions(GLM_FORCE_CTOR_INIT FMT_SHARED)
include_directories(${PROJECT_SOURCE_DIR}/src)

set(VELDRANE_SANITIZERS "" CACHE STRING "What to pass to -fsanitize=")
if(VELDRANE_SANITIZERS)
  add_compile_options(-fsanitize=${VELDRANE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${VELDRANE_SANITIZERS})
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Lets ccache reuse what was compiled against the precompiled header.
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()
