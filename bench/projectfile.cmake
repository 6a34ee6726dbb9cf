vel_bench(bench_projectfile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ProjectFileBench.cpp LIBS velmora_document)
