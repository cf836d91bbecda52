# The built program as a user meets it: started bare under a display of the test's own and driven
# with xdotool; and its installation into a prefix. Both are Python scripts run by Debian's python3.
if(CMAKE_CROSSCOMPILING)
  # The Linux program's: xdotool, xprop and a stand-in xdg-open round an X program.
  return()
endif()
find_program(VELMORA_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT VELMORA_PYTHON3)
  message(WARNING "/usr/bin/python3 not found: the end-to-end and install tests are left out (scripts/setup installs it)")
  return()
endif()

add_test(NAME e2e_program
  COMMAND ${VELMORA_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/velmora_e2e.py
    --program $<TARGET_FILE:velmora>
    --source ${PROJECT_SOURCE_DIR}
    --site-host ${VELMORA_SITE_HOST}
    --translate-host ${VELMORA_TRANSLATE_HOST}
    --artefacts ${CMAKE_CURRENT_BINARY_DIR}/e2e-screenshots)
# It starts its own Xvfb, yet shares the machine's attention with the other GUI tests.
set_tests_properties(e2e_program PROPERTIES LABELS gui RESOURCE_LOCK display TIMEOUT 180)

add_test(NAME e2e_install
  COMMAND ${VELMORA_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/install_check.py
    --cmake ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR})
set_tests_properties(e2e_install PROPERTIES LABELS install TIMEOUT 120)
