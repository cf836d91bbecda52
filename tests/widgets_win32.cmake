# The Win32 backend's start: the main form takes the show command its process was started with.
if(NOT WIN32)
  return()
endif()
add_executable(widgets_startshow_win32 widgets_startshow_win32.cpp)
target_link_libraries(widgets_startshow_win32 PRIVATE velmora_platform velmora_resources)
velmora_add_test(widgets_startshow_win32_test GUI
  SOURCES widgets_startshow_win32_test.cpp)
add_dependencies(widgets_startshow_win32_test widgets_startshow_win32)
