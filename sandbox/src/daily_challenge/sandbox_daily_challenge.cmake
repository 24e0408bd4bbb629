# The daily challenge's backend: one question per Vietnam day, answers once per user and day,
# statistics with the week line, daily and weekly winners published at the public window's times.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_challenge_book.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_challenge_book.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_challenge_routes.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core tovra_sandbox_documents tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_daily_challenge.h)
