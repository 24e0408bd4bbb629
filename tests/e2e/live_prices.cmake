list(APPEND TOVRA_PART_SOURCES live_prices_e2e_test.cpp)
