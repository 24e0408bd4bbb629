# The trading contest: its season and prizes, registration, the contest account with transfers
# and stopping, and the leaderboard of seeded contestants and players at live prices, with the
# seeded contestants' order history.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_contest.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_contest_board.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_contest_board.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_contest_orders.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_contest_orders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_contest_routes.cpp)
set(TOVRA_SANDBOX_LINKS
    tovra_sandbox_community
    tovra_sandbox_core
    tovra_sandbox_ledger
    tovra_sandbox_market
    tovra_sandbox_orders
    tovra_sandbox_portfolio
    tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_contest.h)
