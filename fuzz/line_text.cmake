vel_fuzz(fuzz_line_text ${CMAKE_CURRENT_SOURCE_DIR}/LineTextFuzz.cpp velgrid_core)
