# The global search: combined and per-kind searches, hot keywords and suggestions.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_search.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_search_routes.cpp)
set(TOVRA_SANDBOX_LINKS
    tovra_sandbox_community
    tovra_sandbox_core
    tovra_sandbox_market
    tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_search.h)
