velmora_add_test(ui_window_test GUI
  SOURCES ui_window_test.cpp
  LIBS velmora_ui velmora_resources)
