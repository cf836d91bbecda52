# The widget layer: type-ahead without a display, the controls under a real display (Xvfb, or Wine
# on Xvfb), and what the FLTK backend tells the X server.
velmora_add_test(widgets_typeahead_test
  SOURCES widgets_typeahead_test.cpp
  LIBS velmora_platform)

velmora_add_test(widgets_gui_test GUI
  SOURCES widgets_gui_test.cpp
  LIBS velmora_platform velmora_test_input)

if(WIN32)
  return()
endif()
velmora_add_test(widgets_x11_test GUI
  SOURCES widgets_x11_test.cpp
  LIBS velmora_platform velmora_test_input ${X11_LIBRARIES})

# Under a real window manager on a display of the test's own.
velmora_add_test(widgets_wm_test GUI
  SOURCES widgets_wm_test.cpp
  LIBS velmora_platform ${X11_LIBRARIES})
