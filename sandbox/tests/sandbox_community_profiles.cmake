list(APPEND TOVRA_PART_SOURCES
    sandbox_community_profiles_test.cpp)
