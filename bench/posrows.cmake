vel_bench(bench_posrows SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PosRowsBench.cpp LIBS velmora_document)
