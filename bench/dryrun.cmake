# A dry run of 600 chained tables on eight axes: the run alone, and shown in its window.
if(VELMORA_BUILD_GUI)
  vel_bench(bench_dry_run SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/DryRunBench.cpp LIBS velmora_ui Qt6::Widgets)
endif()
