# Warnings are errors in our own code only; Qt's headers come in as system includes.
set(QUORENT_WARNINGS -Wall -Wextra -Werror -Wold-style-cast -Woverloaded-virtual -Wno-error=deprecated-declarations)

function(quorent_warnings target)
  target_compile_options(${target} PRIVATE ${QUORENT_WARNINGS})
endfunction()

# Every library is of one kind, which fixes the Qt modules it may use:
#   CORE     Qt Core                         (platform)
#   GUI      Qt Core, Gui                    (model, X11 glue)
#   SERVICE  Qt Core, Gui, Network           (sync, services, integrations)
#   WIDGETS  Qt Core, Gui, Network, Widgets  (views and the app)
#   TEST     WIDGETS and Qt Test             (test programs of views)
#   SERVICE_TEST  SERVICE and Qt Test        (test programs below the views)
# Parsing Qt's headers is most of each compile, so each kind has one
# precompiled header. A precompiled header is only used by a compile that
# defines the same Qt module macros, so each target gets its kind's full set.
set(QUORENT_KIND_CORE_MODULES Core)
set(QUORENT_KIND_GUI_MODULES Core Gui)
set(QUORENT_KIND_SERVICE_MODULES Core Gui Network)
set(QUORENT_KIND_WIDGETS_MODULES Core Gui Network Widgets)
set(QUORENT_KIND_TEST_MODULES Core Gui Network Widgets Test)
set(QUORENT_KIND_SERVICE_TEST_MODULES Core Gui Network Test)
set(QUORENT_KINDS CORE GUI SERVICE WIDGETS TEST SERVICE_TEST)

function(_quorent_kind_defs kind out)
  set(defs)
  foreach(module ${QUORENT_KIND_${kind}_MODULES})
    string(TOUPPER ${module} upper)
    if(upper STREQUAL "TEST")
      list(APPEND defs QT_TESTLIB_LIB)
    else()
      list(APPEND defs QT_${upper}_LIB)
    endif()
  endforeach()
  set(${out} ${defs} PARENT_SCOPE)
endfunction()

# Below the views, Qt Widgets cannot be included by any spelling: the
# module's own folder is not on the include path, and <QtWidgets/...> finds
# one of these stand-ins first, each of which stops the compile.
set(QUORENT_POISON_DIR ${CMAKE_BINARY_DIR}/include-poison)
if(NOT EXISTS ${QUORENT_POISON_DIR}/QtWidgets/QWidget)
  get_target_property(_widgets_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
  foreach(dir ${_widgets_dirs})
    if(dir MATCHES "/QtWidgets$" AND IS_DIRECTORY ${dir})
      file(GLOB _widget_headers RELATIVE ${dir} ${dir}/*)
      foreach(header ${_widget_headers})
        if(NOT IS_DIRECTORY ${dir}/${header})
          file(WRITE ${QUORENT_POISON_DIR}/QtWidgets/${header}
            "#error \"Qt Widgets is not available in this layer; views live above the model and services.\"\n")
        endif()
      endforeach()
    endif()
  endforeach()
endif()

foreach(kind ${QUORENT_KINDS})
  string(TOLOWER ${kind} lower)
  set(pch quorent_pch_${lower})
  add_library(${pch} STATIC ${CMAKE_CURRENT_LIST_DIR}/pch/pch.cpp)
  set_target_properties(${pch} PROPERTIES AUTOMOC OFF)
  foreach(module ${QUORENT_KIND_${kind}_MODULES})
    if(module STREQUAL "Test")
      # Qt Test's include path without linking it: linking adds a
      # per-directory macro that qtest.h reads, which no shared header could match.
      target_include_directories(${pch} PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
    else()
      target_link_libraries(${pch} PUBLIC Qt6::${module})
    endif()
  endforeach()
  if(kind MATCHES "TEST$")
    # The test programs' shared header brings tests/support/Waits.h.
    target_include_directories(${pch} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  endif()
  _quorent_kind_defs(${kind} defs)
  target_compile_options(${pch} PRIVATE ${QUORENT_WARNINGS})
  target_compile_definitions(${pch} PRIVATE ${defs})
  target_precompile_headers(${pch} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pch/${lower}.h)
endforeach()

function(quorent_use_kind target kind)
  if(NOT kind IN_LIST QUORENT_KINDS)
    message(FATAL_ERROR "${target}: unknown kind ${kind}")
  endif()
  _quorent_kind_defs(${kind} defs)
  target_compile_definitions(${target} PRIVATE ${defs})
  foreach(module ${QUORENT_KIND_${kind}_MODULES})
    if(NOT module STREQUAL "Test")
      target_link_libraries(${target} PRIVATE Qt6::${module})
    endif()
  endforeach()
  if(kind MATCHES "TEST$")
    target_link_libraries(${target} PRIVATE Qt6::Test)
    # Tests use no QFINDTESTDATA, so the macros Qt Test adds for it are
    # dropped to keep the shared header usable.
    target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  endif()
  if(NOT "Widgets" IN_LIST QUORENT_KIND_${kind}_MODULES)
    target_include_directories(${target} BEFORE PRIVATE ${QUORENT_POISON_DIR})
  endif()
  string(TOLOWER ${kind} lower)
  target_precompile_headers(${target} REUSE_FROM quorent_pch_${lower})
endfunction()

# A source whose file-local helpers share a name with those of another source
# of its library is compiled on its own, outside the batches. Call it in the
# library's own CMakeLists.
function(quorent_compile_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# moc without AUTOMOC, whose scan of each target and its mocs_compilation.cpp
# (our headers read again past the precompiled one) cost more than moc
# itself. Each listed header has a moc step of its own, whose moc_<name>.cpp
# is a source of the target, so a library compiles it in its units; a header
# with no class for moc gives an empty file, so one that gains Q_OBJECT needs
# no configure. moc reads our headers (src/, as "model/Task.h" is spelled)
# for the metatypes we declare, but not Qt's: following those is most of its
# time, and all they add is the includes Qt's own classes ask for.
# A source that includes its "<name>.moc" gets it from cmake/moc_sources.cmake,
# run again whenever a source changes, so a new one needs no configure either.
# Call it in the target's folder, once its sources are listed.
function(quorent_moc target)
  set(mocdir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  target_include_directories(${target} PRIVATE ${mocdir})
  file(MAKE_DIRECTORY ${mocdir})
  get_target_property(sources ${target} SOURCES)
  set(paths "")
  set(source_paths "")
  set(source_mocs "")
  # The headers that declare a class for moc first, so a unit holds as many
  # of them as it can; the empty ones after.
  set(class_mocs "")
  set(empty_mocs "")
  foreach(source ${sources})
    get_source_file_property(generated ${source} GENERATED)
    if(generated)
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE)
    get_filename_component(base ${source} NAME_WE)
    list(APPEND paths ${path})
    if(source MATCHES "\\.h$")
      file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${path})
      get_filename_component(folder ${relative} DIRECTORY)
      set(outdir ${mocdir})
      if(folder AND NOT folder MATCHES "^\\.\\.")
        set(outdir ${mocdir}/${folder})
        file(MAKE_DIRECTORY ${outdir})
      endif()
      set(out ${outdir}/moc_${base}.cpp)
      add_custom_command(OUTPUT ${out}
        COMMAND Qt6::moc -nn -I${PROJECT_SOURCE_DIR}/src --output-dep-file --dep-file-path ${out}.d
          -o ${out} ${path}
        DEPENDS ${path} DEPFILE ${out}.d VERBATIM)
      file(STRINGS ${path} declares REGEX "Q_(OBJECT|GADGET|NAMESPACE)")
      if(declares)
        list(APPEND class_mocs ${out})
      else()
        list(APPEND empty_mocs ${out})
      endif()
    elseif(source MATCHES "\\.cpp$")
      list(APPEND source_paths ${path})
      file(STRINGS ${path} includes_moc REGEX "^[ \t]*#[ \t]*include[ \t]*\"${base}\\.moc\"")
      if(includes_moc)
        list(APPEND source_mocs ${mocdir}/${base}.moc)
      endif()
    endif()
  endforeach()
  # A source's moc gets the whole include path: such sources are few, and
  # those that are D-Bus adaptors have properties and arguments of Qt's
  # D-Bus types, which moc registers only where it reads their declarations.
  set(stamp ${mocdir}/sources.stamp)
  add_custom_command(OUTPUT ${stamp} BYPRODUCTS ${source_mocs}
    COMMAND ${CMAKE_COMMAND} -DMOC=$<TARGET_FILE:Qt6::moc> -DDIR=${mocdir} -DSTAMP=${stamp}
      "-DINCLUDES=$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>"
      -P ${PROJECT_SOURCE_DIR}/cmake/moc_sources.cmake ${source_paths}
    DEPENDS ${paths} ${PROJECT_SOURCE_DIR}/cmake/moc_sources.cmake
    COMMENT "moc of the sources of ${target}" VERBATIM)
  target_sources(${target} PRIVATE ${class_mocs} ${empty_mocs} ${stamp})
  # A step of a target waits for the libraries it links; one also of a
  # target that links nothing waits for nothing (a step shared by targets
  # keeps only what all of them wait for), so moc runs from the start.
  add_custom_target(${target}_moc DEPENDS ${class_mocs} ${empty_mocs} ${stamp})
endfunction()

# One static library per source folder, of one kind. Each library sees only
# its own headers and those of the libraries it links: its headers are
# published under include/<library>/<folder>/, so "model/Task.h" resolves
# only where quorent_model is linked.
set(QUORENT_UNITY_BATCH 8 CACHE STRING "Sources compiled together in one unit of a library")

function(quorent_library name)
  cmake_parse_arguments(ARG "" "KIND" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT ARG_KIND)
    message(FATAL_ERROR "${name}: KIND is required")
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES QUORENT_KIND ${ARG_KIND})
  # Most of a compile is parsing Qt's headers: a library's sources are
  # compiled a few at a time as one unit, so the headers are read once a batch.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUORENT_UNITY_BATCH})
  # A source compiled inside a batch counts as included, so GCC would warn of
  # its own unnamed-namespace types held by its classes.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  # Made afresh at each configure, so a header dropped from the list is gone.
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(source ${ARG_SOURCES})
    if(source MATCHES "\\.h$")
      set(link ${root}/${folder}/${source})
      get_filename_component(link_dir ${link} DIRECTORY)
      file(MAKE_DIRECTORY ${link_dir})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${link} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  quorent_warnings(${name})
  quorent_use_kind(${name} ${ARG_KIND})
  quorent_moc(${name})
endfunction()

# moc for a test without AUTOMOC, whose per-target scan and extra compile
# cost more than the test itself: a source that includes "<name>.moc" gets
# it made, a listed header with Q_OBJECT gets its moc_<name>.cpp. moc is not
# given the include path: following every include is most of its time, and a
# test class uses no macro of ours that moc would need to expand.
function(_quorent_test_moc target)
  set(mocdir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  target_include_directories(${target} PRIVATE ${mocdir})
  foreach(source ${ARGN})
    get_filename_component(path ${source} ABSOLUTE)
    get_filename_component(base ${source} NAME_WE)
    if(source MATCHES "\\.cpp$")
      file(STRINGS ${path} includes_moc REGEX "^#include \"${base}\\.moc\"")
      if(includes_moc)
        qt6_generate_moc(${path} ${mocdir}/${base}.moc)
        target_sources(${target} PRIVATE ${mocdir}/${base}.moc)
      endif()
    elseif(source MATCHES "\\.h$")
      file(STRINGS ${path} has_object REGEX "Q_OBJECT")
      if(has_object)
        qt6_generate_moc(${path} ${mocdir}/moc_${base}.cpp)
        target_sources(${target} PRIVATE ${mocdir}/moc_${base}.cpp)
      endif()
    endif()
  endforeach()
endfunction()

# A Qt Test executable registered with ctest. Widget tests run offscreen.
# LAUNCHER runs the test through a command (e.g. a script that starts a
# private session bus first); a launcher exits 77 to skip.
# A test of code below the views gets the smaller header set without Qt
# Widgets, which halves what each of those compiles reads; KIND TEST keeps
# the views' set for one that needs it anyway.
function(_quorent_test_kind out)
  set(kind SERVICE_TEST)
  foreach(lib ${ARGN})
    if(lib MATCHES "^Qt6::(Core|Gui|Network|Test|DBus|HttpServer|WebSockets|Svg|Concurrent)$")
      continue()
    endif()
    set(libkind "")
    if(TARGET ${lib})
      get_target_property(libkind ${lib} QUORENT_KIND)
    endif()
    if(NOT libkind MATCHES "^(CORE|GUI|SERVICE)$")
      set(kind TEST)
    endif()
  endforeach()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

# A long test run in parts side by side, each a ctest entry of its own:
#   quorent_test_parts(<test> PART <part> COST <seconds> ARGS <selection>...
#                             [PART ...])
# before the test's quorent_test(). Each part, <test>_<part>, runs the test's
# command with Qt Test's selections ("function", "function:tag",
# "function:global:local"), with its environment, timeout and labels, its own
# settings folders and the part's COST; the whole is not run. <test>_parts
# checks that the parts together select every function and row once.
function(quorent_test_parts name)
  set(parts)
  set(part)
  set(field)
  foreach(word ${ARGN})
    if(word STREQUAL "PART" OR word STREQUAL "COST" OR word STREQUAL "ARGS")
      set(field ${word})
    elseif(field STREQUAL "PART")
      set(part ${word})
      list(APPEND parts ${part})
      set_property(GLOBAL PROPERTY QUORENT_TEST_PART_ARGS_${name}_${part} "")
    elseif(NOT part)
      message(FATAL_ERROR "quorent_test_parts(${name}): ${word} before the first PART")
    elseif(field STREQUAL "COST")
      set_property(GLOBAL PROPERTY QUORENT_TEST_PART_COST_${name}_${part} ${word})
    elseif(field STREQUAL "ARGS")
      set_property(GLOBAL APPEND PROPERTY QUORENT_TEST_PART_ARGS_${name}_${part} "${word}")
    else()
      message(FATAL_ERROR "quorent_test_parts(${name}): ${word} out of place")
    endif()
  endforeach()
  foreach(part ${parts})
    get_property(cost GLOBAL PROPERTY QUORENT_TEST_PART_COST_${name}_${part})
    get_property(args GLOBAL PROPERTY QUORENT_TEST_PART_ARGS_${name}_${part})
    if(NOT cost OR NOT args)
      message(FATAL_ERROR "quorent_test_parts(${name}): part ${part} needs a COST and ARGS")
    endif()
  endforeach()
  if(TEST ${name})
    message(FATAL_ERROR "quorent_test_parts(${name}) must come before quorent_test(${name})")
  endif()
  set_property(GLOBAL PROPERTY QUORENT_TEST_PARTS_${name} "${parts}")
endfunction()

# Test programs are compiled in bundles: the tests of one kind are one
# program, their sources a few at a time one unit (cmake/test_bundle.py), so
# Qt's and our headers are read and their templates made once a unit rather
# than once a test, and one link serves them all. Each test keeps its ctest
# entry, which runs `<bundle> <test>`, and its own environment and
# definitions. A test stays a program of its own with ALONE, where it has a
# main() of its own, or where more than one source makes it.
option(QUORENT_BUNDLE_TESTS "Compile the test programs in bundles" ON)
set(QUORENT_TEST_BUNDLE_BATCH 10 CACHE STRING "Tests compiled together in one unit of a bundle")

function(quorent_test name)
  cmake_parse_arguments(ARG "ALONE" "TIMEOUT;KIND;COST;BUNDLE" "SOURCES;LIBS;ENVIRONMENT;LABELS;LAUNCHER" ${ARGN})
  if(NOT ARG_KIND)
    _quorent_test_kind(ARG_KIND ${ARG_LIBS})
  endif()
  set(programs "")
  set(headers "")
  foreach(source ${ARG_SOURCES})
    if(source MATCHES "\\.cpp$")
      list(APPEND programs ${source})
    else()
      list(APPEND headers ${source})
    endif()
  endforeach()
  set(bundled OFF)
  list(LENGTH programs program_count)
  if(QUORENT_BUNDLE_TESTS AND NOT ARG_ALONE AND program_count EQUAL 1)
    get_filename_component(program ${programs} ABSOLUTE)
    file(STRINGS ${program} own_main REGEX "^int main\\(")
    if(NOT own_main)
      set(bundled ON)
    endif()
  endif()

  if(bundled)
    # The test's target compiles nothing: it holds what the test asks for
    # (libraries, definitions, dependencies), which its bundle takes; a
    # header as its one source, as a target needs one.
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/support/TestBundle.h)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF LINKER_LANGUAGE CXX)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    if(NOT ARG_BUNDLE)
      string(TOLOWER ${ARG_KIND} kind)
      _quorent_test_interposers(interposers ${program})
      set(ARG_BUNDLE "tests_${kind}${interposers}")
    endif()
    set_target_properties(${name} PROPERTIES QUORENT_KIND ${ARG_KIND} QUORENT_TEST_PROGRAM ${program})
    set(header_paths "")
    foreach(header ${headers})
      get_filename_component(header ${header} ABSOLUTE)
      list(APPEND header_paths ${header})
    endforeach()
    set_target_properties(${name} PROPERTIES QUORENT_TEST_HEADERS "${header_paths}")
    get_property(bundles GLOBAL PROPERTY QUORENT_TEST_BUNDLES)
    if(NOT ARG_BUNDLE IN_LIST bundles)
      if(NOT bundles)
        # Once every folder of tests has said what its tests need.
        cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR}/tests CALL _quorent_make_test_bundles)
      endif()
      set_property(GLOBAL APPEND PROPERTY QUORENT_TEST_BUNDLES ${ARG_BUNDLE})
    endif()
    set_property(GLOBAL APPEND PROPERTY QUORENT_TEST_BUNDLE_${ARG_BUNDLE} ${name})
    get_property(promoting DIRECTORY PROPERTY QUORENT_TEST_PROMOTING)
    if(NOT promoting)
      set_property(DIRECTORY PROPERTY QUORENT_TEST_PROMOTING ON)
      cmake_language(DEFER CALL _quorent_promote_test_libraries)
    endif()
    set_property(DIRECTORY APPEND PROPERTY QUORENT_TEST_MEMBERS ${name})
    set(program_command $<TARGET_FILE:${ARG_BUNDLE}> ${name})
  else()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    quorent_warnings(${name})
    quorent_use_kind(${name} ${ARG_KIND})
    _quorent_test_moc(${name} ${ARG_SOURCES})
    set(program_command $<TARGET_FILE:${name}>)
  endif()

  set_target_properties(${name} PROPERTIES QUORENT_TEST_COMMAND "${program_command}")
  if(ARG_LAUNCHER)
    set(command ${ARG_LAUNCHER} ${program_command})
  else()
    set(command ${program_command})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  # The whole, or its parts (quorent_test_parts()).
  get_property(parts GLOBAL PROPERTY QUORENT_TEST_PARTS_${name})
  if(NOT parts)
    add_test(NAME ${name} COMMAND ${command})
    _quorent_test_properties(${name} "${ARG_LAUNCHER}" "${ARG_TIMEOUT}" "${ARG_COST}" "${ARG_LABELS}"
      "${ARG_ENVIRONMENT}")
    return()
  endif()
  set(selections "")
  foreach(part ${parts})
    get_property(args GLOBAL PROPERTY QUORENT_TEST_PART_ARGS_${name}_${part})
    get_property(cost GLOBAL PROPERTY QUORENT_TEST_PART_COST_${name}_${part})
    add_test(NAME ${name}_${part} COMMAND ${command} ${args})
    _quorent_test_properties(${name}_${part} "${ARG_LAUNCHER}" "${ARG_TIMEOUT}" "${cost}" "${ARG_LABELS}"
      "${ARG_ENVIRONMENT}")
    foreach(selection ${args})
      string(APPEND selections "${part}\t${selection}\n")
    endforeach()
  endforeach()
  set(parts_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_parts.txt)
  file(WRITE ${parts_file} "${selections}")
  add_test(NAME ${name}_parts COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-test-parts.py
    ${parts_file} ${program_command})
  _quorent_test_properties(${name}_parts "" 60 "" "${ARG_LABELS}" "${ARG_ENVIRONMENT}")
endfunction()

function(_quorent_test_properties test launcher timeout cost labels environment)
  # A launcher exits 77 to skip.
  if(launcher)
    set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
  # Each test gets its own settings and data folders, so nothing it writes
  # through the shared stores reaches the real user's files.
  set(home ${CMAKE_BINARY_DIR}/test-home/${test})
  set_tests_properties(${test} PROPERTIES
    TIMEOUT ${timeout}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;XDG_CACHE_HOME=${home}/cache;${environment}")
  if(labels)
    set_tests_properties(${test} PROPERTIES LABELS "${labels}")
  endif()
  # COST: about how many seconds the test runs. A fresh build has no timings of
  # an earlier run, and ctest would start the long tests in the order they are
  # defined, the last of them alone at the end; started first, the short ones
  # fill the time around them.
  if(cost)
    set_tests_properties(${test} PROPERTIES COST ${cost})
  endif()
  quorent_test_share(${test})
endfunction()

# ctest's share of the machine for each test: one that computes takes two of
# ctest's -j slots, one of QUORENT_WAITING_TESTS (tests/CMakeLists.txt) one.
# scripts/test gives ctest twice as many slots as computing tests it runs at
# once, so the waiting tests fill the time the cores would idle beside them.
# Call it for a test added with add_test() itself.
function(quorent_test_share)
  foreach(test ${ARGN})
    if(test IN_LIST QUORENT_WAITING_TESTS)
      set_tests_properties(${test} PROPERTIES PROCESSORS 1)
    else()
      set_tests_properties(${test} PROPERTIES PROCESSORS 2)
    endif()
  endforeach()
endfunction()

# A shared helper of tests/support that replaces a function of the C
# library for its whole program keeps its tests in a bundle of their own.
function(_quorent_test_interposers out program)
  file(STRINGS ${program} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"support/[^\"]+\"")
  set(names "")
  foreach(line ${lines})
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
    set(header ${PROJECT_SOURCE_DIR}/tests/${included})
    if(EXISTS ${header})
      file(STRINGS ${header} replaces REGEX "extern \"C\"")
      if(replaces)
        get_filename_component(stem ${header} NAME_WE)
        string(TOLOWER ${stem} stem)
        list(APPEND names ${stem})
      endif()
    endif()
  endforeach()
  list(SORT names)
  list(JOIN names "_" joined)
  if(joined)
    set(joined "_${joined}")
  endif()
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# The command that runs a test's program, for another ctest entry of it.
function(quorent_test_command out test)
  get_target_property(command ${test} QUORENT_TEST_COMMAND)
  set(${out} ${command} PARENT_SCOPE)
endfunction()

# At the end of a folder of tests: the libraries its tests found there
# (imported, so seen in that folder alone) are made seen everywhere, for
# their bundles to link.
function(_quorent_promote_test_libraries)
  get_property(members DIRECTORY PROPERTY QUORENT_TEST_MEMBERS)
  foreach(member ${members})
    get_target_property(libs ${member} LINK_LIBRARIES)
    foreach(lib ${libs})
      if(TARGET ${lib})
        get_target_property(imported ${lib} IMPORTED)
        get_target_property(global ${lib} IMPORTED_GLOBAL)
        get_target_property(found_in ${lib} SOURCE_DIR)
        if(imported AND NOT global AND found_in STREQUAL CMAKE_CURRENT_SOURCE_DIR)
          set_target_properties(${lib} PROPERTIES IMPORTED_GLOBAL TRUE)
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# Run once, when every folder of tests has said what its tests need: each
# bundle becomes one program. Tests whose definitions agree (no name given
# two values) share units; a unit is compiled with all its tests' definitions.
function(_quorent_make_test_bundles)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  get_property(bundles GLOBAL PROPERTY QUORENT_TEST_BUNDLES)
  set(mocdir ${CMAKE_CURRENT_BINARY_DIR}/bundled_moc)
  foreach(bundle ${bundles})
    get_property(members GLOBAL PROPERTY QUORENT_TEST_BUNDLE_${bundle})
    set(kind "")
    set(libs "")
    set(includes "")
    set(headers "")
    set(unit_count 0)
    foreach(member ${members})
      get_target_property(member_kind ${member} QUORENT_KIND)
      if(kind AND NOT kind STREQUAL member_kind)
        message(FATAL_ERROR "${member}: a ${member_kind} test in bundle ${bundle} of ${kind} tests")
      endif()
      set(kind ${member_kind})
      foreach(property LINK_LIBRARIES INCLUDE_DIRECTORIES QUORENT_TEST_HEADERS)
        get_target_property(values ${member} ${property})
        if(NOT values)
          continue()
        endif()
        if(property STREQUAL "LINK_LIBRARIES")
          list(APPEND libs ${values})
        elseif(property STREQUAL "INCLUDE_DIRECTORIES")
          list(APPEND includes ${values})
        else()
          list(APPEND headers ${values})
        endif()
      endforeach()
      # Into the first unit with room whose definitions agree with the
      # test's: a name two tests define alike is defined once for the unit.
      get_target_property(definitions ${member} COMPILE_DEFINITIONS)
      if(NOT definitions)
        set(definitions "")
      endif()
      set(placed -1)
      set(unit 0)
      while(unit LESS unit_count AND placed EQUAL -1)
        list(LENGTH unit_members_${unit} size)
        set(agrees ON)
        if(size GREATER_EQUAL QUORENT_TEST_BUNDLE_BATCH)
          set(agrees OFF)
        endif()
        foreach(definition ${definitions})
          string(REGEX REPLACE "=.*$" "" name "${definition}")
          foreach(held ${unit_definitions_${unit}})
            string(REGEX REPLACE "=.*$" "" held_name "${held}")
            if(held_name STREQUAL name AND NOT held STREQUAL definition)
              set(agrees OFF)
            endif()
          endforeach()
        endforeach()
        if(agrees)
          set(placed ${unit})
        endif()
        math(EXPR unit "${unit} + 1")
      endwhile()
      if(placed EQUAL -1)
        set(placed ${unit_count})
        set(unit_members_${placed} "")
        set(unit_definitions_${placed} "")
        math(EXPR unit_count "${unit_count} + 1")
      endif()
      list(APPEND unit_members_${placed} ${member})
      list(APPEND unit_definitions_${placed} ${definitions})
      list(REMOVE_DUPLICATES unit_definitions_${placed})
    endforeach()
    list(REMOVE_DUPLICATES libs)
    list(REMOVE_DUPLICATES includes)
    list(REMOVE_DUPLICATES headers)

    set(gendir ${CMAKE_CURRENT_BINARY_DIR}/${bundle}_sources)
    set(sources ${PROJECT_SOURCE_DIR}/tests/support/TestBundleMain.cpp)
    if(unit_count GREATER 0)
      math(EXPR last_unit "${unit_count} - 1")
      foreach(unit_index RANGE ${last_unit})
        set(specs "")
        set(programs "")
        set(mocs "")
        foreach(member ${unit_members_${unit_index}})
          get_target_property(program ${member} QUORENT_TEST_PROGRAM)
          list(APPEND specs "${member}=${program}")
          list(APPEND programs ${program})
          get_filename_component(base ${program} NAME_WE)
          file(STRINGS ${program} includes_moc REGEX "^#include \"${base}\\.moc\"")
          if(includes_moc)
            qt6_generate_moc(${program} ${mocdir}/${member}/${base}.moc)
            list(APPEND mocs ${mocdir}/${member}/${base}.moc)
          endif()
        endforeach()
        set(unit ${gendir}/${bundle}_${unit_index}.cpp)
        add_custom_command(OUTPUT ${unit}
          COMMAND ${CMAKE_COMMAND} -E make_directory ${gendir}
          COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/test_bundle.py ${unit} ${unit}.d
            ${PROJECT_SOURCE_DIR}/tests $<TARGET_FILE:Qt6::moc> ${mocdir} ${specs}
          DEPENDS ${PROJECT_SOURCE_DIR}/cmake/test_bundle.py ${programs} Qt6::moc
          DEPFILE ${unit}.d
          COMMENT "Bundling tests ${bundle} (${unit_index})" VERBATIM)
        list(SORT unit_definitions_${unit_index})
        set_source_files_properties(${unit} PROPERTIES
          COMPILE_DEFINITIONS "${unit_definitions_${unit_index}}" OBJECT_DEPENDS "${mocs}")
        list(APPEND sources ${unit} ${mocs})
      endforeach()
    endif()

    add_executable(${bundle} ${sources})
    set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/TestBundleMain.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    target_link_libraries(${bundle} PRIVATE ${libs})
    target_include_directories(${bundle} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${includes})
    quorent_warnings(${bundle})
    # A test's types live in a namespace of its own in a unit of several.
    target_compile_options(${bundle} PRIVATE -Wno-subobject-linkage)
    quorent_use_kind(${bundle} ${kind})
    add_dependencies(${bundle} ${members})
    set_target_properties(${bundle} PROPERTIES AUTOMOC OFF)
    # The shared helpers are read once a unit, and their moc compiled once;
    # the fixtures' moc comes with the copy of them in each test.
    foreach(header ${headers})
      if(NOT header MATCHES "^${PROJECT_SOURCE_DIR}/tests/support/")
        continue()
      endif()
      get_filename_component(base ${header} NAME_WE)
      file(STRINGS ${header} has_object REGEX "Q_OBJECT")
      if(has_object)
        qt6_generate_moc(${header} ${mocdir}/${bundle}/moc_${base}.cpp)
        target_sources(${bundle} PRIVATE ${mocdir}/${bundle}/moc_${base}.cpp)
      endif()
    endforeach()
  endforeach()
endfunction()
