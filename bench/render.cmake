bl_bench(render render_bench.cpp DEPS bl_backend bl_render bl_engine)
