# The positioning view's rebuild of 8 sheets x 600 lines, headless and in a shown view.
if(VELMORA_BUILD_GUI)
  vel_bench(bench_view SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ViewBench.cpp LIBS velmora_ui Qt6::Widgets)
endif()
