# The order engine: submission, results in the user's notification stream, resting limit
# orders matched on the market's ticks, cancellation, the order list and detail.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_orders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_order_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_order_routes.cpp)
