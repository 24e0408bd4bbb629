list(APPEND TOVRA_PART_SOURCES
    sandbox_orders_test.cpp)
