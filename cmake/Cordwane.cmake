# Shared build settings of the Cordwane targets.

# Warnings on for our own code; Qt's and the other libraries' headers are
# included as system headers by their imported targets.
function(cw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# One precompiled header of the Qt headers nearly every unit includes.
set(CW_PCH_HEADERS <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <vector> <string> <memory>)
function(cw_pch target)
  target_precompile_headers(${target} PRIVATE ${CW_PCH_HEADERS})
endfunction()
# The same for the widget-free layers: Qt Core and Gui only, so that a
# widget class used there is not found by the compiler either.
set(CW_PCH_CORE_HEADERS <QtCore/QtCore> <QtGui/QtGui> <vector> <string> <memory>)
function(cw_pch_core target)
  target_precompile_headers(${target} PRIVATE ${CW_PCH_CORE_HEADERS})
endfunction()

# The same without the widget headers, for the targets below the windows.
set(CW_PCH_GUI_HEADERS <QtCore/QtCore> <QtGui/QtGui> <vector> <string> <memory>)
function(cw_pch_gui target)
  target_precompile_headers(${target} PRIVATE ${CW_PCH_GUI_HEADERS})
endfunction()

# cw_test(name [X11] SOURCES... LIBS...): one GoogleTest executable
# registered with CTest. Widget tests run on Qt's offscreen platform; with
# X11 on a private X server with a window manager (the entry point starts
# them, tests/support/XServer.h). Each test gets its own settings and data
# folders (see tests/support/TestMain.cpp).
function(cw_test name)
  cmake_parse_arguments(T "X11" "" "SOURCES;LIBS" ${ARGN})
  set(main cwtestmain)
  set(properties PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(T_X11)
    set(main cwtestmainx11)
    set(properties)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${main} ${T_LIBS} GTest::gtest GTest::gmock)
  cw_warnings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST ${properties})
endfunction()
include(GoogleTest)

# The fuzz build (tools/fuzz): clang, every unit instrumented for libFuzzer's
# coverage and built with AddressSanitizer and UndefinedBehaviorSanitizer (an
# undefined operation ends the run as a finding). The fuzz targets exist only
# there; the normal build is not changed by any of it.
option(CW_FUZZ "Build the libFuzzer targets under sanitizers (clang only; see tools/fuzz)" OFF)
if(CW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "CW_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# cw_fuzz_target(name SOURCES... LIBS... [INCLUDES...] [DEFINES...]): a libFuzzer program (its entry
# point is LLVMFuzzerTestOneInput); made only in the fuzz build.
function(cw_fuzz_target name)
  if(NOT CW_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;DEFINES;INCLUDES" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(${name} PRIVATE ${F_DEFINES})
  target_include_directories(${name} PRIVATE ${F_INCLUDES})
  cw_warnings(${name})
endfunction()
