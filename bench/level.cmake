bl_bench(level level_bench.cpp DEPS bl_scenes bl_backend)
target_sources(bench_level PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/VirtualDisplay.cpp)
