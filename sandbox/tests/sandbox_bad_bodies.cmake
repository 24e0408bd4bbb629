list(APPEND TOVRA_PART_SOURCES
    sandbox_bad_bodies_test.cpp)
