list(APPEND TOVRA_PART_SOURCES order_flow_e2e_test.cpp)
