# The widget layer: type-ahead without a display, the FLTK controls under a real display.
find_library(XTST_LIBRARY Xtst REQUIRED)

velmora_add_test(widgets_typeahead_test
  SOURCES widgets_typeahead_test.cpp
  LIBS velmora_platform)

velmora_add_test(widgets_gui_test GUI
  SOURCES widgets_gui_test.cpp widgets_input.cpp
  LIBS velmora_platform ${XTST_LIBRARY} ${X11_LIBRARIES})
