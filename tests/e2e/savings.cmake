list(APPEND TOVRA_PART_SOURCES savings_e2e_test.cpp)
