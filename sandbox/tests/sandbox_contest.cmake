list(APPEND TOVRA_PART_SOURCES
    sandbox_contest_test.cpp)
