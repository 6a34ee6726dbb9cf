vel_fuzz(fuzz_sheet_cells ${CMAKE_CURRENT_SOURCE_DIR}/SheetCellsFuzz.cpp velgrid_core)
