list(APPEND TOVRA_PART_SOURCES sandbox_oauth_test.cpp)
