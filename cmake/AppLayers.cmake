# Keeps the program's layers honest: a target below the windows may not
# link a higher one, directly or through another library.
#
#   cw_app_layer_check(<target> FORBID <target>...)
#     fails the configure when the link closure of <target> holds one of the
#     forbidden targets. Qt6::Widgets and Qt6::PrintSupport are forbidden as
#     well as soon as the platform library itself links neither of them.
#   cw_app_layer_probe(<target>)
#     builds a small program that links every object of the static library
#     <target> with nothing but what <target> links, so that a call into a
#     higher layer fails to link.

# Every target and library reachable from <target> through its link
# libraries, <target> itself included.
function(cw_app_link_closure target out)
  set(seen)
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo item)
    if(TARGET ${item})
      get_target_property(real ${item} ALIASED_TARGET)
      if(real)
        set(item ${real})
      endif()
    endif()
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(NOT TARGET ${item})
      continue()
    endif()
    set(links)
    get_target_property(type ${item} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${item} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(usage ${item} INTERFACE_LINK_LIBRARIES)
    if(usage)
      list(APPEND links ${usage})
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT link MATCHES "^\\$<" AND NOT link MATCHES "^-")
        list(APPEND todo ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(cw_app_layer_check_now target)
  cw_app_link_closure(cwplatform platform_closure)
  set(forbidden ${ARGN})
  if(NOT "Qt6::Widgets" IN_LIST platform_closure)
    list(APPEND forbidden Qt6::Widgets Qt6::PrintSupport)
  endif()
  cw_app_link_closure(${target} closure)
  foreach(name IN LISTS forbidden)
    if(name IN_LIST closure)
      message(FATAL_ERROR "${target} links ${name}, a layer above it")
    endif()
  endforeach()
endfunction()

# The check runs when every target of the tree is known.
function(cw_app_layer_check target)
  cmake_parse_arguments(L "" "" "FORBID" ${ARGN})
  # A deferred call reads its arguments when it runs; pass them as values.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL cw_app_layer_check_now ${target} ${L_FORBID})")
endfunction()

function(cw_app_layer_probe target)
  add_executable(${target}_probe ${CMAKE_SOURCE_DIR}/cmake/AppLayerProbe.cpp)
  target_link_libraries(${target}_probe PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
  cw_warnings(${target}_probe)
endfunction()
