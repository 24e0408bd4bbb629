list(APPEND TOVRA_PART_SOURCES contest_e2e_test.cpp)
