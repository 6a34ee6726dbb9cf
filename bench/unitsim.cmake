vel_bench(bench_unitsim SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/UnitsimBench.cpp LIBS velmora_unitsim)
