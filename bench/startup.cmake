# Start-up until the main window is painted, with a project on the command line and no splash.
if(VELMORA_BUILD_GUI)
  vel_bench(bench_startup SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/StartupBench.cpp LIBS velmora_ui Qt6::Widgets)
  # The program's resource modules and help pages sit beside the benchmark too.
  add_dependencies(bench_startup VelResJpn velmora_help)
endif()
