# The two targets every other target of the tree builds on. Included by the top-level project and
# by web/ (the practice game compiled with emscripten), so that both build the practice library the
# same way.
#
#   morvane_options   warnings (errors with MORVANE_WERROR) and the sanitizers of MORVANE_SANITIZE.
#                     Every library and program links it PRIVATE; the sanitizers' link options
#                     reach each program through its static libraries.
#   morvane_geometry  platform/geometry.h: points, sizes, rectangles and colours. Header-only.
include_guard(GLOBAL)

get_filename_component(MORVANE_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

option(MORVANE_WERROR "Treat warnings as errors" OFF)
set(MORVANE_SANITIZE "" CACHE STRING "Sanitizers to build with: empty, 'address;undefined' or 'thread'")

add_library(morvane_options INTERFACE)
target_compile_options(morvane_options INTERFACE
  "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wpedantic>"
  "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<BOOL:${MORVANE_WERROR}>>:-Werror>")
if(MORVANE_SANITIZE)
  string(REPLACE ";" "," _morvane_sanitizers "${MORVANE_SANITIZE}")
  target_compile_options(morvane_options INTERFACE
    "$<$<COMPILE_LANGUAGE:CXX>:-fsanitize=${_morvane_sanitizers};-fno-omit-frame-pointer;-fno-sanitize-recover=all>")
  target_link_options(morvane_options INTERFACE -fsanitize=${_morvane_sanitizers})
endif()

add_library(morvane_geometry INTERFACE)
target_include_directories(morvane_geometry INTERFACE ${MORVANE_SOURCE_ROOT})
