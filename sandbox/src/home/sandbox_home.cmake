# What the home screen reads: the carousel's campaigns, the first-deposit check, the first-trade
# marker and the savings plans whose rate the home shows.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_home_routes.cpp)
