list(APPEND TOVRA_PART_SOURCES
    sandbox_search_test.cpp)
