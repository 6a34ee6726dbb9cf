vel_fuzz(fuzz_pos_row ${CMAKE_CURRENT_SOURCE_DIR}/PosRowFuzz.cpp velmora_document)
