list(APPEND TOVRA_PART_SOURCES portfolio_e2e_test.cpp)
