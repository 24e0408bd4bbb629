# The portfolio: balances, holdings valued at the simulator's prices, history, cash
# transactions and the community view of a user's portfolio.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_portfolio.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_cash_history.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_cash_history.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_portfolio_history.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_portfolio_history.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_portfolio_routes.cpp)
