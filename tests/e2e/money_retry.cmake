list(APPEND TOVRA_PART_SOURCES money_retry_e2e_test.cpp)
