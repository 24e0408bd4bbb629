list(APPEND TOVRA_PART_SOURCES premium_e2e_test.cpp)
