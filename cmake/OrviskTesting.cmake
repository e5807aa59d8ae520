# orvisk_add_gtest(NAME <name> SOURCES <files...> LIBS <libs...> [GUI] [TIMEOUT <s>])
# One executable, one CTest entry (each Wine start is costly). GUI tests are
# labelled "gui": they need the Xvfb display the test runner provides, and
# they take turns on it, since windows of parallel tests would overlap on the
# screen that they read back.
function(orvisk_add_gtest)
  cmake_parse_arguments(T "GUI" "NAME;TIMEOUT" "SOURCES;LIBS;RESOURCES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES} ${T_RESOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} orvisk_testsupport GTest::gtest_main)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1)
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "ORVISK_TEST_OUTPUT=Z:${CMAKE_BINARY_DIR}/test-output")
  if(T_GUI)
    set_tests_properties(${T_NAME} PROPERTIES LABELS gui RESOURCE_LOCK orvisk_display)
  endif()
endfunction()
