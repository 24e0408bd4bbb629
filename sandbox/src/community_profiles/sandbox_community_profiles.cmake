# Community profiles: users, nicknames, follow and followers, blocking, and who may see a
# user's statistics.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_community_profiles_store.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_community_profiles_routes.cpp)
set(TOVRA_SANDBOX_LIBRARY community)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_community_profiles.h)
