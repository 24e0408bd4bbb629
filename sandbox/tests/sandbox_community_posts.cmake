list(APPEND TOVRA_PART_SOURCES
    sandbox_community_posts_test.cpp)
