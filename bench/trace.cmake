# A recording of eight axes: one cycle added to a full thirty-minute ring, its CSV text written and
# read back, and with the widgets one cycle added and the plot repainted.
vel_bench(bench_trace SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TraceBench.cpp LIBS velmora_online)
if(VELMORA_BUILD_GUI)
  vel_bench(bench_trace_plot SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TracePlotBench.cpp LIBS velmora_ui Qt6::Widgets)
endif()
