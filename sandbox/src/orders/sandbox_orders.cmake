# The order engine: submission, results in the user's notification stream, resting limit
# orders matched on the market's ticks, cancellation, the order list and detail.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_orders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_order_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_order_routes.cpp)
set(TOVRA_SANDBOX_LINKS
    tovra_sandbox_core
    tovra_sandbox_documents
    tovra_sandbox_ledger
    tovra_sandbox_market
    tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_order_rules.h sandbox_orders.h)
