tovra_add_journey(journey_learning SOURCES ${CMAKE_CURRENT_LIST_DIR}/learning_journey_test.cpp)
