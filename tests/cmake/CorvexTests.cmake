# How the tests are registered with ctest: which of them start the solver, which read a tower
# solved once per run, and which run with the leak checker.
#
# - A test that starts the solver (ccx) carries the label `solver` and the resource lock `ccx`, so
#   that two solves never run at once and fight over the processors. The quick preset
#   (`ctest --preset quick`) leaves out every test labelled `solver`.
# - The towers in CORVEX_SOLVED_TOWERS are solved once per run, each by its own test
#   analysis.Solve<Tower> (the fixture solved_<Tower>), into ${CORVEX_SOLVED_DIR}/<Tower>: the files
#   `corvex-generate --solve` writes there, and beside the folder <Tower>.log (what the tool
#   printed) and <Tower>.solver.log (what the solver printed). A test that reads one of them
#   carries the label `solver` too (it needs the solve) but no lock: it only reads. Release builds
#   only: the sanitizers check our code, not the solver's run.
# - In the sanitizer build the suites that do not load Qt run with LeakSanitizer on, where it works
#   (see the probe below); Qt's own allocations at exit would drown the suites that do.

set(CORVEX_SOLVED_DIR ${CMAKE_BINARY_DIR}/solved)
set(CORVEX_SOLVED_TOWERS Default Seismic8 Area500 Area4000 Area16000)
set(CORVEX_SOLVER_LOCK ccx)

# LeakSanitizer stops the process's threads at its end to scan their memory, which needs
# ptrace-like access; inside some containers it cannot, and every sanitized test would end with
# "LeakSanitizer has encountered a fatal error". A tiny program that leaks on purpose tells whether
# it works here: its report names the leak.
set(CORVEX_LEAK_CHECK OFF)
if(CORVEX_SANITIZE)
  if(NOT DEFINED CACHE{CORVEX_LEAK_SANITIZER_WORKS})
    set(asan_options "$ENV{ASAN_OPTIONS}")
    set(ENV{ASAN_OPTIONS} "detect_leaks=1")
    try_run(leak_probe_run leak_probe_compiled ${CMAKE_BINARY_DIR}/leak-probe
            ${CMAKE_CURRENT_LIST_DIR}/LeakProbe.cpp
            COMPILE_DEFINITIONS -fsanitize=address -fno-omit-frame-pointer
            LINK_OPTIONS -fsanitize=address
            RUN_OUTPUT_VARIABLE leak_probe_output)
    set(ENV{ASAN_OPTIONS} "${asan_options}")
    if(leak_probe_compiled AND leak_probe_output MATCHES "detected memory leaks"
       AND leak_probe_output MATCHES "64 byte")
      set(works ON)
      message(STATUS "LeakSanitizer works here: the suites without Qt check for leaks")
    else()
      set(works OFF)
      message(STATUS "LeakSanitizer does not work here: no leak checks (${leak_probe_output})")
    endif()
    set(CORVEX_LEAK_SANITIZER_WORKS ${works} CACHE BOOL "LeakSanitizer finds a planted leak on this machine")
  endif()
  set(CORVEX_LEAK_CHECK ${CORVEX_LEAK_SANITIZER_WORKS})
endif()
# The test presets turn the leak checker off for every test; a suite without Qt turns it on.
set(CORVEX_LEAK_CHECK_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1")

# The environment of a suite: Qt's offscreen platform for a suite that loads Qt, the leak checker
# for one that does not.
function(_corvex_suite_environment out qt)
  if(qt)
    set(${out} "QT_QPA_PLATFORM=offscreen" PARENT_SCOPE)
  elseif(CORVEX_LEAK_CHECK)
    set(${out} "${CORVEX_LEAK_CHECK_ENVIRONMENT}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# corvex_discover_tests(<target> [QT] [TIMEOUT <seconds>]
#                       [SOLVER <gtest filter>]
#                       [SOLVED <tower> <gtest filter> [<tower> <gtest filter>]...])
#
# The GoogleTest tests of <target>, each its own ctest test. QT: the suite loads Qt. SOLVER: the
# tests that start the solver themselves. SOLVED: the tests that read a solved tower (CORVEX_SOLVED_DIR
# is defined for the target). Every other test of the target has neither label nor fixture.
function(corvex_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "TIMEOUT;SOLVER" "SOLVED")
  _corvex_suite_environment(environment "${arg_QT}")
  set(common DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  set(common_properties)
  if(environment)
    list(APPEND common_properties ENVIRONMENT "${environment}")
  endif()
  if(arg_TIMEOUT)
    list(APPEND common_properties TIMEOUT ${arg_TIMEOUT})
  endif()

  set(others)  # what the other tests are not
  if(arg_SOLVER)
    list(APPEND others "${arg_SOLVER}")
    gtest_discover_tests(${target} ${common} TEST_FILTER "${arg_SOLVER}"
                         PROPERTIES ${common_properties} LABELS solver RESOURCE_LOCK ${CORVEX_SOLVER_LOCK})
  endif()
  if(arg_SOLVED)
    target_compile_definitions(${target} PRIVATE CORVEX_SOLVED_DIR="${CORVEX_SOLVED_DIR}")
    set(solved ${arg_SOLVED})
    while(solved)
      list(POP_FRONT solved tower filter)
      if(NOT tower IN_LIST CORVEX_SOLVED_TOWERS)
        message(FATAL_ERROR "${target}: no solved tower ${tower} (${CORVEX_SOLVED_TOWERS})")
      endif()
      list(APPEND others "${filter}")
      gtest_discover_tests(${target} ${common} TEST_FILTER "${filter}"
                           PROPERTIES ${common_properties} LABELS solver FIXTURES_REQUIRED solved_${tower})
    endwhile()
  endif()
  if(others)
    list(JOIN others ":" excluded)
    gtest_discover_tests(${target} ${common} TEST_FILTER "-${excluded}" PROPERTIES ${common_properties})
  else()
    gtest_discover_tests(${target} ${common} PROPERTIES ${common_properties})
  endif()
endfunction()

# corvex_add_test(NAME <name> COMMAND <command>... [QT] [SOLVER] [SOLVED <tower>...]
#                 [TIMEOUT <seconds>] [ENVIRONMENT <var=value>...])
#
# One ctest test of a whole command, with the same meaning of QT, SOLVER and SOLVED.
function(corvex_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "QT;SOLVER" "NAME;TIMEOUT" "COMMAND;SOLVED;ENVIRONMENT")
  add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  _corvex_suite_environment(environment "${arg_QT}")
  set(environment ${environment} ${arg_ENVIRONMENT})
  if(environment)
    set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${environment}")
  endif()
  if(arg_TIMEOUT)
    set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT ${arg_TIMEOUT})
  endif()
  if(arg_SOLVER)
    set_tests_properties(${arg_NAME} PROPERTIES LABELS solver RESOURCE_LOCK ${CORVEX_SOLVER_LOCK})
  endif()
  if(arg_SOLVED)
    set(fixtures)
    foreach(tower ${arg_SOLVED})
      if(NOT tower IN_LIST CORVEX_SOLVED_TOWERS)
        message(FATAL_ERROR "${arg_NAME}: no solved tower ${tower} (${CORVEX_SOLVED_TOWERS})")
      endif()
      list(APPEND fixtures solved_${tower})
    endforeach()
    set_tests_properties(${arg_NAME} PROPERTIES LABELS solver FIXTURES_REQUIRED "${fixtures}")
  endif()
endfunction()

# The fixtures: each tower of CORVEX_SOLVED_TOWERS solved once per run by corvex-generate --solve
# (Default: the record's defaults; Area<m²>: that standard size; Seismic8: the defaults at 8 度).
# Release builds only.
function(corvex_add_solved_towers)
  if(CORVEX_SANITIZE)
    return()
  endif()
  foreach(tower ${CORVEX_SOLVED_TOWERS})
    set(size)
    if(tower MATCHES "^Area([0-9]+)$")
      set(size -DAREA=${CMAKE_MATCH_1})
    elseif(tower STREQUAL "Seismic8")
      # The default tower at 8 度 (0.20 g) on site II, which the code does not let go without the
      # seismic check: its frequency step computes the modes' own forces.
      set(size -DBASIS=${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Seismic8.basis)
    endif()
    add_test(NAME analysis.Solve${tower}
             COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:corvex-generate> ${size}
                     -DOUT=${CORVEX_SOLVED_DIR}/${tower} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/SolveTower.cmake)
    set_tests_properties(analysis.Solve${tower} PROPERTIES FIXTURES_SETUP solved_${tower} TIMEOUT 1800
                         LABELS solver RESOURCE_LOCK ${CORVEX_SOLVER_LOCK})
  endforeach()
endfunction()
