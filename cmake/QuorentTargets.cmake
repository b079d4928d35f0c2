# Warnings are errors in our own code only; Qt's headers come in as system includes.
function(quorent_warnings target)
  target_compile_options(${target} PRIVATE ${QUORENT_WARNINGS})
endfunction()

# Parsing Qt's headers is most of each compile, so every target reuses one of
# two precompiled headers: the common Core, Gui and Network headers for the
# libraries below the views, and widgets and Qt Test on top for views and
# tests. A precompiled header is only used by a compile that defines the same
# Qt module macros, so each target gets its header's full set.
set(QUORENT_WARNINGS -Wall -Wextra -Werror -Wold-style-cast -Woverloaded-virtual -Wno-error=deprecated-declarations)
set(QUORENT_PCH_CORE_DEFS QT_CORE_LIB QT_GUI_LIB QT_NETWORK_LIB)
set(QUORENT_PCH_WIDGETS_DEFS ${QUORENT_PCH_CORE_DEFS} QT_WIDGETS_LIB QT_TESTLIB_LIB)

add_library(quorent_pch_core STATIC ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(quorent_pch_core PUBLIC Qt6::Core Qt6::Gui Qt6::Network)
target_compile_options(quorent_pch_core PRIVATE ${QUORENT_WARNINGS})
target_compile_definitions(quorent_pch_core PRIVATE ${QUORENT_PCH_CORE_DEFS})
target_precompile_headers(quorent_pch_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QuorentPchCore.h)

# Qt Test's include path without linking it: linking adds a per-directory
# macro that qtest.h reads, which no shared header could match.
add_library(quorent_pch_widgets STATIC ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(quorent_pch_widgets PUBLIC Qt6::Core Qt6::Gui Qt6::Network Qt6::Widgets)
target_include_directories(quorent_pch_widgets PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_options(quorent_pch_widgets PRIVATE ${QUORENT_WARNINGS})
target_compile_definitions(quorent_pch_widgets PRIVATE ${QUORENT_PCH_WIDGETS_DEFS})
target_precompile_headers(quorent_pch_widgets PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QuorentPchWidgets.h)

# `kind` is CORE or WIDGETS. Tests use no QFINDTESTDATA, so the macros Qt
# Test adds for it are dropped to keep the shared header usable.
function(quorent_use_pch target kind)
  if(kind STREQUAL "WIDGETS")
    target_compile_definitions(${target} PRIVATE ${QUORENT_PCH_WIDGETS_DEFS})
    target_link_libraries(${target} PRIVATE Qt6::Widgets)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
    target_precompile_headers(${target} REUSE_FROM quorent_pch_widgets)
  else()
    target_compile_definitions(${target} PRIVATE ${QUORENT_PCH_CORE_DEFS})
    target_link_libraries(${target} PRIVATE Qt6::Gui Qt6::Network)
    target_precompile_headers(${target} REUSE_FROM quorent_pch_core)
  endif()
endfunction()

# One static library per source folder.
function(quorent_library name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  quorent_warnings(${name})
  if(ARG_WIDGETS)
    quorent_use_pch(${name} WIDGETS)
  else()
    quorent_use_pch(${name} CORE)
  endif()
endfunction()

# A Qt Test executable registered with ctest. Widget tests run offscreen.
function(quorent_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  quorent_warnings(${name})
  quorent_use_pch(${name} WIDGETS)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  # Each test gets its own settings and data folders, so nothing it writes
  # through the shared stores reaches the real user's files.
  set(home ${CMAKE_BINARY_DIR}/test-home/${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;XDG_CACHE_HOME=${home}/cache;${ARG_ENVIRONMENT}")
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
