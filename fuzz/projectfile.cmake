vel_fuzz(fuzz_projectfile ${CMAKE_CURRENT_SOURCE_DIR}/LoadProjectFuzz.cpp velmora_document)
