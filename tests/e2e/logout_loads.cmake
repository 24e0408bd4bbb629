list(APPEND TOVRA_PART_SOURCES logout_loads_e2e_test.cpp)
