# The data check over 8 sheets x 600 rows and the CSV export of 8 sheets, beside the sheet build
# they read from and a plain write of the same bytes.
vel_bench(bench_check SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CheckBench.cpp LIBS velmora_document)
