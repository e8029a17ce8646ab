bl_bench(render render_bench.cpp DEPS bl_backend bl_render bl_platform bl_engine)
target_sources(bench_render PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/VirtualDisplay.cpp)
