tovra_add_journey(journey_trading SOURCES ${CMAKE_CURRENT_LIST_DIR}/trading_journey_test.cpp)
