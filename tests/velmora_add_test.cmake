# The two ways a test folder adds a test executable. Both link the shared
# helpers in tests/support/.
#
# velmora_add_gtest(NAME <executable> PREFIX <ctest prefix> SOURCES ...
#                   [LIBS ...] [DEFINITIONS ...] [TIMEOUT <seconds>] [ENGINE])
#   A GoogleTest executable; every test in it becomes one CTest test named
#   <prefix><Suite>.<Test> (in a cross build the executable is one CTest
#   test named <executable>, run through CMAKE_CROSSCOMPILING_EMULATOR).
#   ENGINE marks a Qt-free unit test of the engine: the
#   velmora-engine-tests target builds all of them, and
#   scripts/sanitized-tests.sh runs each under the sanitizers.
#
# velmora_add_qtest(NAME <executable> TEST <ctest name> SOURCES ... [LIBS ...])
#   A Qt Test executable (one QObject test class, moc'ed), run as one CTest
#   test on the offscreen platform; listed in velmora-window-tests.txt. It
#   gets support/own_user_folders.cpp: user folders of its own, so that what
#   Qt saves never reaches the user's files.

function(velmora_add_gtest)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "ENGINE" "NAME;PREFIX;TIMEOUT" "SOURCES;LIBS;DEFINITIONS")
  if(NOT ARG_NAME OR NOT ARG_PREFIX OR NOT ARG_SOURCES)
    message(FATAL_ERROR "velmora_add_gtest needs NAME, PREFIX and SOURCES")
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} velmora_test_support GTest::gtest_main)
  if(ARG_DEFINITIONS)
    target_compile_definitions(${ARG_NAME} PRIVATE ${ARG_DEFINITIONS})
  endif()
  if(CMAKE_CROSSCOMPILING)
    # Discovery would start the emulator (Wine) for each executable while
    # building; the whole executable is one test instead, run through it.
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  elseif(ARG_TIMEOUT)
    gtest_discover_tests(${ARG_NAME} TEST_PREFIX "${ARG_PREFIX}" DISCOVERY_TIMEOUT 30
      PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  else()
    gtest_discover_tests(${ARG_NAME} TEST_PREFIX "${ARG_PREFIX}" DISCOVERY_TIMEOUT 30)
  endif()
  if(ARG_ENGINE)
    set_property(GLOBAL APPEND PROPERTY VELMORA_ENGINE_TESTS ${ARG_NAME})
  endif()
endfunction()

# Linked into every program that starts Qt: the Qt tests, the screenshot, the window's benchmark.
set(VELMORA_OWN_USER_FOLDERS ${CMAKE_CURRENT_LIST_DIR}/support/own_user_folders.cpp)

function(velmora_add_qtest)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "NAME;TEST" "SOURCES;LIBS")
  if(NOT ARG_NAME OR NOT ARG_TEST OR NOT ARG_SOURCES)
    message(FATAL_ERROR "velmora_add_qtest needs NAME, TEST and SOURCES")
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES} ${VELMORA_OWN_USER_FOLDERS})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} velmora_test_support Qt6::Test)
  set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC ON)
  add_test(NAME ${ARG_TEST} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_TEST} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  set_property(GLOBAL APPEND PROPERTY VELMORA_WINDOW_TESTS ${ARG_NAME})
endfunction()
