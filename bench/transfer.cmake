vel_bench(bench_transfer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TransferBench.cpp LIBS velmora_document)
target_compile_definitions(bench_transfer PRIVATE VELMORA_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
add_dependencies(bench_transfer velmora-unitsim)
