vel_fuzz(fuzz_csv_text ${CMAKE_CURRENT_SOURCE_DIR}/CsvTextFuzz.cpp velmora_model)
