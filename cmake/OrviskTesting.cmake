# orvisk_add_gtest(NAME <name> SOURCES <files...> LIBS <libs...> [GUI] [TIMEOUT <s>])
# One executable, one CTest entry (each Wine start is costly), run under Wine
# by tests/support/run-wine-test.sh. GUI tests are labelled "gui" and each
# takes one "display" resource: tools/test.sh gives every slot an Xvfb
# display and a Wine session of its own, so GUI tests run side by side, each
# alone on the screen it reads back.
set(ORVISK_TEST_LAUNCHER ${CMAKE_SOURCE_DIR}/tests/support/run-wine-test.sh)

# The longest programs run as several CTest entries (<name>_shard<K>), each
# with a share of the program's tests (GoogleTest's sharding), so that no one
# program keeps a job busy long after the others have finished.
set(ORVISK_TEST_SHARDS
  planner_views_tests=3 ribbon_bar_tests=3 mdi_tabs_tests=3 customize_tests=2
  outlook_tests=2 customize_menu_tests=2 user_tools_tests=2 popup_window_tests=2
  frames_sdi_tests=2 menu_bar_tests=2 toolbar_state_tests=2 fuzz_formats=5
  discovery_http_tests=5)

# Test code is compiled at this level in a fast build (the libraries under
# test keep the build type's): its own speed does not matter, and -O1 keeps
# the flow analysis that warnings such as -Wmaybe-uninitialized need.
set(ORVISK_TEST_OPTIMIZATION -O1)
# Sources a test program compiles as one in a fast build: loading the
# precompiled headers costs more than compiling most test files.
set(ORVISK_TEST_UNITY_BATCH 8)

# orvisk_test_code(<target>): compiles a target of test code at the test level.
function(orvisk_test_code target)
  if(ORVISK_FAST_BUILD)
    target_compile_options(${target} PRIVATE ${ORVISK_TEST_OPTIMIZATION})
  endif()
endfunction()

function(orvisk_add_gtest)
  cmake_parse_arguments(T "GUI" "NAME;TIMEOUT" "SOURCES;LIBS;RESOURCES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES} ${T_RESOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} orvisk_testsupport GTest::gtest_main)
  orvisk_test_code(${T_NAME})
  if(ORVISK_FAST_BUILD)
    target_precompile_headers(${T_NAME} REUSE_FROM orvisk_test_pch)
    # Its sources compile in batches; each file's local names live in a
    # namespace of its own (ORVISK_TEST_FILE), so no file sees another's.
    set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORVISK_TEST_UNITY_BATCH}
      UNITY_BUILD_UNIQUE_ID ORVISK_TEST_FILE)
  else()
    target_compile_options(${T_NAME} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/geometry_print.h)
  endif()
  if(NOT T_TIMEOUT)
    # Only a hang bound: far above the slowest program's run on a loaded machine.
    set(T_TIMEOUT 900)
  endif()
  set(gui_flag)
  if(T_GUI)
    set(gui_flag --gui)
  endif()
  set(shards 1)
  foreach(entry ${ORVISK_TEST_SHARDS})
    if(entry MATCHES "^${T_NAME}=([0-9]+)$")
      set(shards ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(test_env "ORVISK_TEST_OUTPUT=Z:${CMAKE_BINARY_DIR}/test-output")
  math(EXPR last_shard "${shards} - 1")
  foreach(shard RANGE ${last_shard})
    set(test_name ${T_NAME})
    set(shard_env)
    if(shards GREATER 1)
      math(EXPR shard_number "${shard} + 1")
      set(test_name ${T_NAME}_shard${shard_number})
      set(shard_env ";GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
    endif()
    add_test(NAME ${test_name}
      COMMAND bash ${ORVISK_TEST_LAUNCHER} ${gui_flag} $<TARGET_FILE:${T_NAME}> --gtest_brief=1)
    set_tests_properties(${test_name} PROPERTIES TIMEOUT ${T_TIMEOUT}
      ENVIRONMENT "${test_env}${shard_env}")
    if(T_GUI)
      set_tests_properties(${test_name} PROPERTIES LABELS gui RESOURCE_GROUPS display:1)
    endif()
  endforeach()
endfunction()

# orvisk_add_heap_check(NAME <name> TARGET <gtest program> FILTER <gtest filter>)
# Runs some tests of a GUI test program once more under Wine's heap checking,
# which poisons freed memory and reports heap damage: code that touches an
# object after it deleted itself fails there.
function(orvisk_add_heap_check)
  cmake_parse_arguments(H "" "NAME;TARGET;FILTER" "" ${ARGN})
  add_test(NAME ${H_NAME}
    COMMAND bash ${ORVISK_TEST_LAUNCHER} --gui $<TARGET_FILE:${H_TARGET}> --gtest_brief=1 --gtest_filter=${H_FILTER})
  set_tests_properties(${H_NAME} PROPERTIES TIMEOUT 600 LABELS gui RESOURCE_GROUPS display:1
    ENVIRONMENT "ORVISK_TEST_OUTPUT=Z:${CMAKE_BINARY_DIR}/test-output;WINEDEBUG=warn+heap"
    FAIL_REGULAR_EXPRESSION "heap:|HEAP_|Heap corruption|err:heap")
endfunction()
