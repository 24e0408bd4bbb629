# Cash and holdings per user: what orders, deposits and the portfolio read and change, and the
# reconciliation of the books with the records behind them.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_books.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_ledger.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_ledger_control.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core tovra_sandbox_routes)
