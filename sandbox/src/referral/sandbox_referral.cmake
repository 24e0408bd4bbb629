# The referral programme: the user's referees with their steps, reminders, the code's change,
# the leaderboard and one campaign by id.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_referral_routes.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core tovra_sandbox_ledger tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_referral.h)
