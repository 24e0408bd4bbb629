# The blog service's stand-in: published posts, tags and the site search, behind its API key.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_blog_routes.cpp)
