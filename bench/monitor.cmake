# One monitor cycle in process and over loopback TCP beside 36 one-word reads; and, with the
# widgets, the user-interface thread's longest stall and the time to close while a unit stops
# answering.
vel_bench(bench_monitor SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MonitorBench.cpp LIBS velmora_document)
target_compile_definitions(bench_monitor PRIVATE VELMORA_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
if(TARGET velmora-unitsim)
  add_dependencies(bench_monitor velmora-unitsim)
endif()
if(VELMORA_BUILD_GUI)
  vel_bench(bench_monitor_window SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MonitorWindowBench.cpp LIBS velmora_ui Qt6::Widgets)
  target_compile_definitions(bench_monitor_window PRIVATE VELMORA_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  add_dependencies(bench_monitor_window velmora-unitsim)
endif()
