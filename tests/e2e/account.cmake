list(APPEND TOVRA_PART_SOURCES account_e2e_test.cpp)
