tovra_add_journey(journey_community SOURCES ${CMAKE_CURRENT_LIST_DIR}/community_journey_test.cpp)
# The sandbox's own room pictures, which the member picks for a room of their own.
target_compile_definitions(journey_community PRIVATE
    TOVRA_ROOM_PICTURES="${PROJECT_SOURCE_DIR}/sandbox/fixtures/storage/community/room")
