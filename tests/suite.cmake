# Rules for the suite itself.
if(VELMORA_PYTHON3)
  add_test(NAME suite_time_limits
    COMMAND ${VELMORA_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/suite/time_limits.py
      --ctest ${CMAKE_CTEST_COMMAND} --build ${CMAKE_BINARY_DIR})
  set_tests_properties(suite_time_limits PROPERTIES TIMEOUT 120)
endif()
