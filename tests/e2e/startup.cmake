list(APPEND TOVRA_PART_SOURCES startup_e2e_test.cpp)
