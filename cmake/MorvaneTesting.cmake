# morvane_add_gtest(<target> SOURCES <files...> LIBS <libs...> [LABELS <labels...>])
# Builds one GoogleTest executable and registers each of its tests with CTest. Its main() is the
# tree's own (tests/common/test_main.cpp): the program-wide state is reset around every test.
# The label "thread" marks tests that the ThreadSanitizer pass runs.
# In a cross build each executable is one CTest test, run through the emulator (Wine): starting a
# Windows process costs far more than running one more test inside it.
function(morvane_add_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock morvane_test_main
                                          Threads::Threads morvane_options)
  set(_labels ${ARG_LABELS})
  if(NOT _labels)
    set(_labels unit)
  endif()
  if("thread" IN_LIST _labels)
    add_dependencies(morvane_thread_tests ${target})
  endif()
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target} --gtest_color=no)
    set_tests_properties(${target} PROPERTIES LABELS "${_labels}" TIMEOUT 600)
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${_labels}")
  endif()
endfunction()

# morvane_add_bench(<target> SOURCES <files...> LIBS <libs...>)
function(morvane_add_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads
                                          morvane_options)
endfunction()
