# The committed pictures, logo and program icon, read from the source tree; no display needed.
velmora_add_test(pictures_test
  SOURCES pictures_test.cpp
  LIBS JPEG::JPEG)
