# Each backend's parts, in one place; VELMORA_BACKEND names the one built. Paths are relative to
# platform/.
#
#   VELMORA_WINDOW_TARGET     the library of the native side of the widget layer (platform/native.h)
#   VELMORA_WINDOW_PARTS      its files
#   VELMORA_WINDOW_INCLUDES   and the headers and
#   VELMORA_WINDOW_LIBRARIES  libraries they use
#   VELMORA_SYSTEM            the system services' folder, posix or win32
#   VELMORA_SYSTEM_PARTS      their files: what the layer's core needs of the system, no window
#   VELMORA_ENTRY             the process entry, which only the program takes,
#   VELMORA_ENTRY_OPTIONS     and how the program is linked round it
#   VELMORA_STORE             how the program carries its resources: embedded (rcembed assembles
#                             them into the executable) or win32 (the resource compiler)
#   VELMORA_STORE_PART        the resource store that looks them up
#   VELMORA_DEFINITIONS       compile definitions of every part
if(VELMORA_BACKEND STREQUAL "fltk")
  # FLTK on X11: FLTK 1.3 draws the controls; Motif and EWMH hints, the server grab and Xft fonts
  # go through Xlib. The system services are POSIX and glibc.
  find_package(X11 REQUIRED)
  find_library(FLTK_LIBRARY fltk REQUIRED)
  find_library(FLTK_IMAGES_LIBRARY fltk_images REQUIRED)
  find_path(FLTK_INCLUDE_DIR FL/Fl.H REQUIRED)
  set(VELMORA_WINDOW_TARGET velmora_fltk_x11)
  set(VELMORA_WINDOW_PARTS fltk/application.cpp fltk/controls.cpp fltk/fonts.cpp fltk/form.cpp fltk/listbox.cpp
    fltk/radiogroup.cpp fltk/accessibility.cpp fltk/busstatus.cpp posix/shell.cpp)
  set(VELMORA_WINDOW_INCLUDES ${FLTK_INCLUDE_DIR} ${X11_INCLUDE_DIR})
  set(VELMORA_WINDOW_LIBRARIES ${FLTK_IMAGES_LIBRARY} ${FLTK_LIBRARY} X11::Xft ${X11_LIBRARIES})
  set(VELMORA_SYSTEM posix)
  set(VELMORA_SYSTEM_PARTS posix/files.cpp posix/sleep.cpp posix/uppercase.cpp)
  set(VELMORA_ENTRY fltk/entry.cpp)
  set(VELMORA_ENTRY_OPTIONS)
  set(VELMORA_STORE embedded)
  set(VELMORA_STORE_PART embedded/store.cpp)
  set(VELMORA_DEFINITIONS)
elseif(VELMORA_BACKEND STREQUAL "win32")
  # The plain Win32 API: system controls where Windows has them, window classes of our own for the
  # rest. The resources go through the resource compiler.
  enable_language(RC)
  set(VELMORA_WINDOW_TARGET velmora_win32)
  set(VELMORA_WINDOW_PARTS win32/application.cpp win32/controls.cpp win32/fonts.cpp win32/form.cpp
    win32/listbox.cpp win32/radiogroup.cpp win32/shell.cpp win32/accessible.cpp)
  set(VELMORA_WINDOW_INCLUDES)
  set(VELMORA_WINDOW_LIBRARIES comctl32 oleacc oleaut32 ole32 shell32 gdi32 user32 uuid)
  set(VELMORA_SYSTEM win32)
  set(VELMORA_SYSTEM_PARTS win32/files.cpp win32/sleep.cpp win32/strings.cpp win32/uppercase.cpp)
  set(VELMORA_ENTRY win32/entry.cpp)
  # wWinMain: a GUI program's entry that takes its command line as wide text.
  set(VELMORA_ENTRY_OPTIONS -municode)
  set(VELMORA_STORE win32)
  set(VELMORA_STORE_PART win32/store.cpp)
  set(VELMORA_DEFINITIONS UNICODE _UNICODE NOMINMAX)
else()
  message(FATAL_ERROR "VELMORA_BACKEND is fltk or win32, not \"${VELMORA_BACKEND}\"")
endif()
