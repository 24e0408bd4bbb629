# The daily challenge's backend: one question per Vietnam day, answers once per user and day,
# statistics with the week line, daily and weekly winners published at the public window's times.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_challenge_book.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_challenge_book.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_challenge_routes.cpp)
