tovra_add_journey(journey_community SOURCES ${CMAKE_CURRENT_LIST_DIR}/community_journey_test.cpp)
