list(APPEND TOVRA_PART_SOURCES money_e2e_test.cpp)
