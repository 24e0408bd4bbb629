list(APPEND TOVRA_PART_SOURCES magazine_e2e_test.cpp)
