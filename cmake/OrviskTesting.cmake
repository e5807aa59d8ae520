# orvisk_add_gtest(NAME <name> SOURCES <files...> LIBS <libs...> [GUI] [TIMEOUT <s>])
# One executable, one CTest entry (each Wine start is costly), run under Wine
# by tests/support/run-wine-test.sh. GUI tests are labelled "gui" and each
# takes one "display" resource: tools/test.sh gives every slot an Xvfb
# display and a Wine session of its own, so GUI tests run side by side, each
# alone on the screen it reads back.
set(ORVISK_TEST_LAUNCHER ${CMAKE_SOURCE_DIR}/tests/support/run-wine-test.sh)

function(orvisk_add_gtest)
  cmake_parse_arguments(T "GUI" "NAME;TIMEOUT" "SOURCES;LIBS;RESOURCES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES} ${T_RESOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} orvisk_testsupport GTest::gtest_main)
  if(ORVISK_FAST_BUILD)
    target_precompile_headers(${T_NAME} REUSE_FROM orvisk_test_pch)
  endif()
  if(NOT T_TIMEOUT)
    # Only a hang bound: far above the slowest program's run on a loaded machine.
    set(T_TIMEOUT 900)
  endif()
  set(gui_flag)
  if(T_GUI)
    set(gui_flag --gui)
  endif()
  add_test(NAME ${T_NAME}
    COMMAND bash ${ORVISK_TEST_LAUNCHER} ${gui_flag} $<TARGET_FILE:${T_NAME}> --gtest_brief=1)
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "ORVISK_TEST_OUTPUT=Z:${CMAKE_BINARY_DIR}/test-output")
  if(T_GUI)
    set_tests_properties(${T_NAME} PROPERTIES LABELS gui RESOURCE_GROUPS display:1)
  endif()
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
