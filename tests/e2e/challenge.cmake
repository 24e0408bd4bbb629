list(APPEND TOVRA_PART_SOURCES challenge_e2e_test.cpp)
