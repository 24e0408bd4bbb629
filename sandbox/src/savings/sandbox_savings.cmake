# The savings products: the flexible account and its daily interest, fixed-term contracts with
# maturity by their renew method and early withdrawal, and their transaction pages.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_savings_store.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_savings_store.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_savings_routes.cpp)
set(TOVRA_SANDBOX_LINKS
    tovra_sandbox_core
    tovra_sandbox_documents
    tovra_sandbox_ledger
    tovra_sandbox_market
    tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_savings.h sandbox_savings_store.h)
