list(APPEND TOVRA_PART_SOURCES
    sandbox_orders_test.cpp)
list(APPEND TOVRA_PART_SOURCES
    sandbox_crash_test.cpp)
