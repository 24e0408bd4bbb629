# The VIP plans, the subscription billed from the ledger, its renewal and its ID-token claims.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_premium.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_premium.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_premium_routes.cpp)
