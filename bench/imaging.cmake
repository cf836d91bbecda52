add_executable(bench_imaging imaging_bench.cpp ${PROJECT_SOURCE_DIR}/tests/imaging_jpegmaker.cpp)
target_include_directories(bench_imaging PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(bench_imaging PRIVATE VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(bench_imaging PRIVATE velmora_imaging JPEG::JPEG benchmark::benchmark)
