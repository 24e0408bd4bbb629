# Money: banks and the user's bank accounts, deposit orders through the payment-gateway
# stand-in, withdrawals confirmed by the e-mail code, dividends and rights with their windows.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_money.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_money.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_money_routes.cpp)
set(TOVRA_SANDBOX_LINKS
    tovra_sandbox_core
    tovra_sandbox_documents
    tovra_sandbox_ledger
    tovra_sandbox_orders
    tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_money.h)
