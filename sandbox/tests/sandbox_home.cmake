list(APPEND TOVRA_PART_SOURCES
    sandbox_home_test.cpp)
