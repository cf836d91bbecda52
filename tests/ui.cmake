find_library(XTST_LIBRARY Xtst REQUIRED)

velmora_add_test(ui_window_test GUI
  SOURCES ui_window_test.cpp
  LIBS velmora_ui velmora_resources)

velmora_add_test(ui_events_test GUI
  SOURCES ui_events_test.cpp widgets_input.cpp
  LIBS velmora_ui velmora_resources ${XTST_LIBRARY} ${X11_LIBRARIES})
