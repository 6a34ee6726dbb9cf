# The grid view painting and scrolling a full-HD viewport, beside Qt's own table view.
if(VELMORA_BUILD_GUI)
  vel_bench(bench_grid SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/GridBench.cpp LIBS velgrid Qt6::Widgets)
endif()
