# velmora.exe as a user meets it, under Wine: the end-to-end script in its Wine mode, with an Xvfb
# and a Wine prefix of its own (32-bit Wine for the i686 build, 64-bit Wine for x86_64).
if(NOT CMAKE_CROSSCOMPILING OR VELMORA_WINE_UNAVAILABLE)
  return()
endif()
if(VELMORA_WINE_ARCH STREQUAL "win32")
  set(e2e_arch x86)
else()
  set(e2e_arch x64)
endif()
add_test(NAME e2e_program
  COMMAND ${VELMORA_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/velmora_e2e.py --arch ${e2e_arch}
    --program $<TARGET_FILE:velmora>
    --source ${PROJECT_SOURCE_DIR}
    --site-host ${VELMORA_SITE_HOST}
    --translate-host ${VELMORA_TRANSLATE_HOST}
    --artefacts ${CMAKE_CURRENT_BINARY_DIR}/e2e-screenshots)
# Making the prefix takes some 20 s on an idle machine, more while the other Wine tests run.
set_tests_properties(e2e_program PROPERTIES LABELS gui RESOURCE_LOCK display TIMEOUT 600)
