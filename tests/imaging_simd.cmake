velmora_add_test(imaging_simd_test
  SOURCES imaging_simd_test.cpp
  LIBS velmora_imaging)
