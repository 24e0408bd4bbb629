tovra_add_journey(journey_savings SOURCES ${CMAKE_CURRENT_LIST_DIR}/savings_journey_test.cpp)
