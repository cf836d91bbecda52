find_library(XTST_LIBRARY Xtst REQUIRED)

velmora_add_test(ui_window_test GUI
  SOURCES ui_window_test.cpp
  LIBS velmora_ui velmora_resources)
target_compile_definitions(ui_window_test PRIVATE VELMORA_SITE_HOST="${VELMORA_SITE_HOST}")

velmora_add_test(ui_events_test GUI
  SOURCES ui_events_test.cpp widgets_input.cpp
  LIBS velmora_ui velmora_resources ${XTST_LIBRARY} ${X11_LIBRARIES})
