# The operation panels over loopback TCP to a unit served in process on a steady clock: the watch's
# write interval while the monitor polls, the time from a JOG press or release to its request at
# the unit, and the time a panel takes to close.
if(VELMORA_BUILD_GUI)
  vel_bench(bench_panel SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PanelBench.cpp ${CMAKE_SOURCE_DIR}/unitsim/server/UnitServer.cpp
            LIBS velmora_ui Qt6::Widgets Qt6::Network Qt6::Test)
endif()
