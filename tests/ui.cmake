velmora_add_test(ui_window_test GUI
  SOURCES ui_window_test.cpp
  LIBS velmora_ui velmora_resources)
target_compile_definitions(ui_window_test PRIVATE VELMORA_SITE_HOST="${VELMORA_SITE_HOST}")

velmora_add_test(ui_events_test GUI
  SOURCES ui_events_test.cpp
  LIBS velmora_ui velmora_resources velmora_test_input)
