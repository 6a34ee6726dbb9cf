vel_fuzz(fuzz_pos_record ${CMAKE_CURRENT_SOURCE_DIR}/PosRecordFuzz.cpp velmora_document)
