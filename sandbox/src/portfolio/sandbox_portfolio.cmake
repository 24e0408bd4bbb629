# The portfolio: balances, holdings valued at the simulator's prices, history, cash
# transactions and the community view of a user's portfolio.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_portfolio.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_cash_history.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_cash_history.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_portfolio_history.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_portfolio_history.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_portfolio_routes.cpp)
set(TOVRA_SANDBOX_LINKS
    tovra_sandbox_community
    tovra_sandbox_core
    tovra_sandbox_ledger
    tovra_sandbox_market
    tovra_sandbox_orders
    tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_portfolio.h)
