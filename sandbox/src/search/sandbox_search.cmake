# The global search: combined and per-kind searches, hot keywords and suggestions.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_search.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_search_routes.cpp)
