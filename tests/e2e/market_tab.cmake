list(APPEND TOVRA_PART_SOURCES market_tab_e2e_test.cpp)
