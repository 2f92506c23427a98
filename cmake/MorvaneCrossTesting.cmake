# Testing in a cross build (Windows executables run under Wine): GoogleTest comes from the
# distribution's sources, compiled for the target, and only the test groups listed here are built.
# Tools and benchmarks are not part of a cross build, so groups that need them stay out.
set(MORVANE_CROSS_TEST_GROUPS practice imaging input settings support win32 win32_gui
    CACHE STRING "Test folders under tests/ built in a cross build")

set(MORVANE_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${MORVANE_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# GoogleTest is not ours to keep warning-free.
foreach(_gtest_target gtest gtest_main gmock gmock_main)
  if(TARGET ${_gtest_target})
    target_compile_options(${_gtest_target} PRIVATE -w)
  endif()
endforeach()
