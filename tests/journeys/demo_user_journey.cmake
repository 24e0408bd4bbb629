tovra_add_journey(journey_demo_user SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_user_journey_test.cpp)
