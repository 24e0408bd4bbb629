tovra_add_journey(journey_contest SOURCES ${CMAKE_CURRENT_LIST_DIR}/contest_journey_test.cpp)
