# Checks of the layering: a lower layer never links a higher one, and the
# widget-free layers never link QtWidgets.
#
# cw_layer_check(<target> [WIDGETS] FORBID <targets...>)
#   Fails the configure when the target's link closure (LINK_LIBRARIES and
#   INTERFACE_LINK_LIBRARIES, followed through every target they name)
#   contains Qt6::Widgets, Qt6::PrintSupport (which brings Widgets),
#   Qt6::OpenGLWidgets or one of the targets given after FORBID. A window
#   layer passes WIDGETS: then only the targets after FORBID are refused. The message
#   names the path through which the forbidden target comes in. The check
#   runs at the end of the configure, so it sees links added after the call.
#
# cw_layer_probe(<target>)
#   Adds an executable <target>_layer_probe, built with everything else,
#   that links the target and nothing else of ours. A call to a library the
#   target does not link (a stray widget call in a core library) leaves an
#   undefined symbol and the probe fails to link. A static library's
#   members are only searched when something uses them, so the probe takes
#   the whole archive; a shared library's undefined symbols are checked by
#   the linker as it is kept as a dependency of the probe.

set(CW_LAYER_WIDGET_TARGETS Qt6::Widgets Qt6::PrintSupport Qt6::OpenGLWidgets
    Qt::Widgets Qt::PrintSupport Qt::OpenGLWidgets)

# The target names of one link-library entry: generator expressions such as
# $<LINK_ONLY:x> and $<BUILD_INTERFACE:x> are looked through, linker flags
# and the markers CMake puts around links made from another directory
# ("::@(...)") are skipped.
function(_cw_layer_entry_targets entry out_var)
  set(names)
  string(REGEX MATCHALL "[A-Za-z0-9_.+:-]+" words "${entry}")
  if(entry MATCHES "^\\$<")
    # Every word of a generator expression; words that are no target
    # (LINK_ONLY ...) are neither forbidden nor followed.
    set(names ${words})
  elseif(NOT entry MATCHES "^::@" AND NOT entry MATCHES "^-")
    list(APPEND names ${entry})
  endif()
  set(${out_var} ${names} PARENT_SCOPE)
endfunction()

# Depth-first walk of the link closure; stops at the first forbidden target
# and returns the path to it ("a -> b -> Qt6::Widgets"), empty when none.
function(_cw_layer_walk target forbidden path out_var)
  set(${out_var} "" PARENT_SCOPE)
  get_property(seen GLOBAL PROPERTY _CW_LAYER_SEEN)
  if(target IN_LIST seen)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _CW_LAYER_SEEN ${target})
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(aliased ${target} ALIASED_TARGET)
  if(aliased)
    set(target ${aliased})
  endif()
  set(entries)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(value ${target} ${property})
    if(value)
      list(APPEND entries ${value})
    endif()
  endforeach()
  foreach(entry ${entries})
    _cw_layer_entry_targets("${entry}" names)
    foreach(name ${names})
      if(name IN_LIST forbidden)
        set(${out_var} "${path} -> ${name}" PARENT_SCOPE)
        return()
      endif()
      if(TARGET ${name})
        _cw_layer_walk(${name} "${forbidden}" "${path} -> ${name}" found)
        if(found)
          set(${out_var} "${found}" PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

function(_cw_layer_check_now target)
  set(forbidden ${CW_LAYER_WIDGET_TARGETS} ${ARGN})
  if("${ARGV1}" STREQUAL "WIDGETS")
    set(forbidden ${ARGN})
    list(REMOVE_AT forbidden 0)
  endif()
  set_property(GLOBAL PROPERTY _CW_LAYER_SEEN "")
  _cw_layer_walk(${target} "${forbidden}" "${target}" found)
  if(found)
    message(FATAL_ERROR "Layer check: ${target} must not link widgets or a higher layer, but links ${found}")
  endif()
endfunction()

function(cw_layer_check target)
  cmake_parse_arguments(L "WIDGETS" "" "FORBID" ${ARGN})
  if(NOT TARGET ${target})
    message(FATAL_ERROR "cw_layer_check: no target ${target}")
  endif()
  set(widgets)
  if(L_WIDGETS)
    set(widgets WIDGETS)
  endif()
  # A deferred call reads its variables when it runs: write the names in.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL _cw_layer_check_now ${target} ${widgets} ${L_FORBID})")
endfunction()

function(cw_layer_probe target)
  set(probe ${target}_layer_probe)
  add_executable(${probe} ${CMAKE_SOURCE_DIR}/cmake/LayerProbe.cpp)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    target_link_libraries(${probe} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
  else()
    target_link_libraries(${probe} PRIVATE ${target})
  endif()
  # Keep every library on the probe's command line as a dependency, so that
  # the linker checks their undefined symbols too.
  target_link_options(${probe} PRIVATE -Wl,--no-as-needed -Wl,--no-allow-shlib-undefined)
  target_link_libraries(${probe} PRIVATE Qt6::Core Qt6::Gui)
  set_target_properties(${probe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/probes)
endfunction()
