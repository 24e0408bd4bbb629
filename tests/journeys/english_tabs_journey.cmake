tovra_add_journey(journey_english_tabs SOURCES ${CMAKE_CURRENT_LIST_DIR}/english_tabs_journey_test.cpp)
target_compile_definitions(journey_english_tabs PRIVATE
    TOVRA_JOURNEY_FIXTURES="${PROJECT_SOURCE_DIR}/sandbox/fixtures")
