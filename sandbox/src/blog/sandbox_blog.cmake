# The blog service's stand-in: published posts, tags and the site search, behind its API key.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_blog_routes.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core tovra_sandbox_search)
set(TOVRA_SANDBOX_PUBLIC sandbox_blog.h)
