list(APPEND TOVRA_PART_SOURCES
    sandbox_community_privacy_test.cpp)
