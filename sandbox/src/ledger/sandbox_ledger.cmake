# Cash and holdings per user: what orders, deposits and the portfolio read and change.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_ledger.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_ledger_control.cpp)
