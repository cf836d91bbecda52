# A Windows build runs its tests under Wine through tests/wine/run, which fails a test whose
# program did not really run. One Wine prefix serves a whole test run: it is made by the first
# test that needs it (the fixture "wine") and removed after the last.
find_program(VELMORA_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86|i.86)$")
  set(VELMORA_WINE_ARCH win32)
  set(other_arch win64)
else()
  set(VELMORA_WINE_ARCH win64)
  set(other_arch win32)
endif()
set(VELMORA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(VELMORA_WINE ${VELMORA_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/run --bind ${PROJECT_SOURCE_DIR})
set(VELMORA_WINE_HERE ${VELMORA_WINE} --arch ${VELMORA_WINE_ARCH} --prefix ${VELMORA_WINE_PREFIX})

# Prints its arguments: the runner's own test below, and a bare program for exe_check_bare.
add_executable(wine_probe ${CMAKE_CURRENT_LIST_DIR}/probe.cpp)

# Where the kernel runs no 32-bit programs, this Wine cannot start: the tests that run under it are
# not registered, and one test reports them skipped with the runner's reason, never passed.
execute_process(COMMAND ${VELMORA_WINE} --arch ${VELMORA_WINE_ARCH} --check-machine
  RESULT_VARIABLE wine_check ERROR_VARIABLE wine_reason ERROR_STRIP_TRAILING_WHITESPACE)
if(wine_check EQUAL 77)
  set(VELMORA_WINE_UNAVAILABLE ON)
  message(STATUS "${wine_reason}")
  add_test(NAME wine_tests COMMAND ${VELMORA_WINE} --arch ${VELMORA_WINE_ARCH} --check-machine)
  set_tests_properties(wine_tests PROPERTIES SKIP_RETURN_CODE 77)
  return()
endif()

set(CMAKE_CROSSCOMPILING_EMULATOR ${VELMORA_WINE_HERE} --gtest --)
# The first discovery makes the prefix.
set(VELMORA_DISCOVERY_TIMEOUT 300)

add_test(NAME wine_prefix_start COMMAND ${VELMORA_WINE_HERE} --start)
add_test(NAME wine_prefix_stop COMMAND ${VELMORA_WINE_HERE} --stop)
set_tests_properties(wine_prefix_start PROPERTIES FIXTURES_SETUP wine FIXTURES_REQUIRED display)
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine)

# The runner itself: a program that exits 0 without output, and a program under the
# other architecture's Wine (where a 32-bit one exits 0 without running), must both fail.
add_test(NAME wine_runner_test
  COMMAND ${VELMORA_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/runner_test.py
    --program $<TARGET_FILE:wine_probe> --arch ${VELMORA_WINE_ARCH} --other-arch ${other_arch}
    --prefix ${VELMORA_WINE_PREFIX} --other-prefix ${CMAKE_BINARY_DIR}/wine-prefix-other
    -- ${VELMORA_WINE})
set_tests_properties(wine_runner_test PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300)
