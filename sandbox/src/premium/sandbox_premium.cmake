# The VIP plans, the subscription billed from the ledger, its renewal and its ID-token claims.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_premium.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_premium.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_premium_routes.cpp)
set(TOVRA_SANDBOX_LINKS
    tovra_sandbox_core
    tovra_sandbox_documents
    tovra_sandbox_ledger
    tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_premium.h)
