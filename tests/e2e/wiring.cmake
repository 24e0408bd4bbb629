list(APPEND TOVRA_PART_SOURCES app_wiring_e2e_test.cpp)
