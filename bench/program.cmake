# The real program, run as a player runs it, against a bare SDL window.
add_executable(bare_window bare_window.cpp)
target_link_libraries(bare_window PRIVATE SDL2::SDL2)
bl_bench(program program_bench.cpp DEPS bl_scenes bl_backend)
target_sources(bench_program PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/VirtualDisplay.cpp)
add_dependencies(bench_program brickleap bare_window)
target_compile_definitions(bench_program PRIVATE BRICKLEAP_PROGRAM="$<TARGET_FILE:brickleap>"
                                                 BARE_WINDOW_PROGRAM="$<TARGET_FILE:bare_window>")
