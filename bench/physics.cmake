bl_bench(physics physics_bench.cpp DEPS bl_kit)
