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
