list(APPEND TOVRA_PART_SOURCES
    sandbox_write_crash_test.cpp)
