list(APPEND TOVRA_PART_SOURCES
    sandbox_savings_test.cpp)
