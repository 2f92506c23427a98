# morvane_embed_bitmaps(<target> <file-or-directory>...)
#
# Embeds .bmp files into <target> so that LoadResourceBitmap(id) finds them at run time. A directory
# stands for the .bmp files directly inside it. The id is the number a file's name starts with:
# "157.bmp" and "157_board_anchor.bmp" both have id 157 (0 to 65535). Ids must be unique within a
# target.
#
# The files are turned into byte arrays at build time (editing a .bmp rebuilds the table). For an
# executable or shared library the generated source is compiled into the target itself. For a
# static library it becomes an object library whose object file is put on the link line of every
# binary that links the library, so the self-registering table cannot be dropped by the linker.
#
# morvane_embed_product_bitmaps(<target>) embeds the product's own bitmaps (resources/bitmaps).

include_guard(GLOBAL)

function(morvane_embed_bitmaps target)
  set(_MORVANE_EMBED_SCRIPT "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/MorvaneEmbedBitmapsGenerate.cmake")
  if(NOT TARGET ${target})
    message(FATAL_ERROR "morvane_embed_bitmaps: no target '${target}'")
  endif()
  set(_files "")
  foreach(arg IN LISTS ARGN)
    if(NOT IS_ABSOLUTE "${arg}")
      set(arg "${CMAKE_CURRENT_SOURCE_DIR}/${arg}")
    endif()
    if(IS_DIRECTORY "${arg}")
      file(GLOB _found CONFIGURE_DEPENDS "${arg}/*.bmp")
      list(SORT _found)
      list(APPEND _files ${_found})
    elseif(EXISTS "${arg}")
      list(APPEND _files "${arg}")
    else()
      message(FATAL_ERROR "morvane_embed_bitmaps: '${arg}' does not exist")
    endif()
  endforeach()

  get_target_property(_ids ${target} MORVANE_EMBEDDED_BITMAP_IDS)
  if(NOT _ids)
    set(_ids "")
  endif()
  set(_entries "")
  foreach(file IN LISTS _files)
    get_filename_component(_name "${file}" NAME)
    if(NOT _name MATCHES "^([0-9]+)")
      message(FATAL_ERROR "morvane_embed_bitmaps: '${_name}' does not start with its numeric id")
    endif()
    math(EXPR _id "${CMAKE_MATCH_1} + 0")
    if(_id GREATER 65535)
      message(FATAL_ERROR "morvane_embed_bitmaps: id ${_id} of '${_name}' is above 65535")
    endif()
    if(_id IN_LIST _ids)
      message(FATAL_ERROR "morvane_embed_bitmaps: id ${_id} is embedded twice into ${target}")
    endif()
    list(APPEND _ids ${_id})
    list(APPEND _entries "${_id}=${file}")
  endforeach()
  set_property(TARGET ${target} PROPERTY MORVANE_EMBEDDED_BITMAP_IDS "${_ids}")

  # One generated source per call; a target may be given several calls.
  get_target_property(_calls ${target} MORVANE_EMBEDDED_BITMAP_CALLS)
  if(NOT _calls)
    set(_calls 0)
  endif()
  math(EXPR _next "${_calls} + 1")
  set_property(TARGET ${target} PROPERTY MORVANE_EMBEDDED_BITMAP_CALLS ${_next})
  set(_base "${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded_bitmaps_${_calls}")
  set(_list "${_base}.list")
  set(_source "${_base}.cpp")
  string(REPLACE ";" "\n" _content "${_entries}")
  file(CONFIGURE OUTPUT "${_list}" CONTENT "${_content}\n")
  add_custom_command(
    OUTPUT "${_source}"
    COMMAND ${CMAKE_COMMAND} -DLIST_FILE=${_list} -DOUTPUT=${_source} -P ${_MORVANE_EMBED_SCRIPT}
    DEPENDS ${_files} "${_list}" ${_MORVANE_EMBED_SCRIPT}
    COMMENT "Embedding bitmaps into ${target}"
    VERBATIM)

  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "STATIC_LIBRARY" OR _type STREQUAL "OBJECT_LIBRARY"
     OR _type STREQUAL "INTERFACE_LIBRARY")
    set(_objects ${target}_embedded_bitmaps_${_calls})
    add_library(${_objects} OBJECT "${_source}")
    target_link_libraries(${_objects} PRIVATE morvane_imaging morvane_options)
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${_objects}> morvane_imaging)
    add_dependencies(${target} ${_objects})
  else()
    target_sources(${target} PRIVATE "${_source}")
    target_link_libraries(${target} PRIVATE morvane_imaging)
  endif()
endfunction()

function(morvane_embed_product_bitmaps target)
  morvane_embed_bitmaps(${target} "${PROJECT_SOURCE_DIR}/resources/bitmaps")
endfunction()
