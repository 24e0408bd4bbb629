# From the walkthrough to a first buy, with the card read on the device and a transfer that
# takes a minute: a loaded two-core machine needs its time.
tovra_add_journey(journey_new_user SOURCES ${CMAKE_CURRENT_LIST_DIR}/new_user_journey_test.cpp
    TIMEOUT 1200)
# The sandbox's own card pictures, which the person picks as the capture asks.
target_compile_definitions(journey_new_user PRIVATE
    TOVRA_SANDBOX_PICTURES="${PROJECT_SOURCE_DIR}/sandbox/fixtures/storage/users")
