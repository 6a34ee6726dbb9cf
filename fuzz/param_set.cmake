vel_fuzz(fuzz_param_set ${CMAKE_CURRENT_SOURCE_DIR}/param_set.cpp velmora_document)
