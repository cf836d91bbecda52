# A long random session on the main window; brief here, at length from scripts/soak.
velmora_add_test(ui_soak_test GUI TIMEOUT 300
  SOURCES ui_soak_test.cpp
  LIBS velmora_ui velmora_resources velmora_test_input)
# The home pages are written out in the test from the same settings as the program's.
target_compile_definitions(ui_soak_test PRIVATE
  VELMORA_SITE_HOST="${VELMORA_SITE_HOST}" VELMORA_TRANSLATE_HOST="${VELMORA_TRANSLATE_HOST}")
