vel_fuzz(fuzz_link_frames ${CMAKE_CURRENT_SOURCE_DIR}/LinkFramesFuzz.cpp velmora_document)
