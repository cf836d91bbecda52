# The widget layer: its rules and layout without a display, the controls under a real display (Xvfb,
# or Wine on Xvfb), and what the FLTK backend tells the X server.
velmora_add_test(widgets_layout_test
  SOURCES widgets_layout_test.cpp
  LIBS velmora_platform_core)

velmora_add_test(widgets_typeahead_test
  SOURCES widgets_typeahead_test.cpp
  LIBS velmora_platform velmora_resources)

velmora_add_test(widgets_gui_test GUI
  SOURCES widgets_gui_test.cpp
  LIBS velmora_platform velmora_resources velmora_test_input)

if(WIN32)
  return()
endif()

# The X11 test's own store: window icons good and bad.
set(x11_store ${CMAKE_CURRENT_BINARY_DIR}/x11_store)
add_custom_command(
  OUTPUT ${x11_store}.S
  COMMAND rcembed x11_store.S x11_store.d ${CMAKE_CURRENT_SOURCE_DIR}/x11/icons.rc
  DEPENDS rcembed ${CMAKE_CURRENT_SOURCE_DIR}/x11/icons.rc
  DEPFILE ${x11_store}.d
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  COMMENT "Embedding the X11 test's icons"
  VERBATIM)
add_library(x11_test_resources STATIC ${x11_store}.S ${PROJECT_SOURCE_DIR}/platform/embedded/store.cpp)
target_include_directories(x11_test_resources PRIVATE ${PROJECT_SOURCE_DIR})

velmora_add_test(widgets_x11_test GUI
  SOURCES widgets_x11_test.cpp
  LIBS velmora_platform x11_test_resources velmora_test_input ${X11_LIBRARIES})

# Under a real window manager on a display of the test's own.
velmora_add_test(widgets_wm_test GUI
  SOURCES widgets_wm_test.cpp
  LIBS velmora_platform velmora_resources ${X11_LIBRARIES})
