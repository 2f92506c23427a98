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

# morvane_add_group_folders(): adds every sub-folder of the current folder, in name order, each a
# group with its own CMakeLists.txt (tests/, bench/, tools/). A macro, so that the groups see the
# caller's variables as their parent's.
macro(morvane_add_group_folders)
  file(GLOB _morvane_groups LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _morvane_groups)
  foreach(_morvane_group ${_morvane_groups})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_morvane_group})
      add_subdirectory(${_morvane_group})
    endif()
  endforeach()
endmacro()
