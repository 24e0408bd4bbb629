# From the walkthrough to a first buy and on to a sale, a withdrawal and the logout, with the card
# read on the device, a transfer that takes a minute and a payout that takes one and a half: a
# loaded two-core machine needs its time.
tovra_add_journey(journey_new_user SOURCES ${CMAKE_CURRENT_LIST_DIR}/new_user_journey_test.cpp
    TIMEOUT 1800)
# The sandbox's own card pictures, which the person picks as the capture asks.
target_compile_definitions(journey_new_user PRIVATE
    TOVRA_SANDBOX_PICTURES="${PROJECT_SOURCE_DIR}/sandbox/fixtures/storage/users")
