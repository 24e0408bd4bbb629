# The referral programme: the user's referees with their steps, reminders, the code's change,
# the leaderboard and one campaign by id.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_referral_routes.cpp)
