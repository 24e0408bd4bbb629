tovra_add_journey(journey_new_user SOURCES ${CMAKE_CURRENT_LIST_DIR}/new_user_journey_test.cpp)
