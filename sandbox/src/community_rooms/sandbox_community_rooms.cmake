# Community rooms: rooms with their members and join requests, the host's actions and the
# room posts that only members read.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_community_rooms_store.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_community_rooms_routes.cpp)
set(TOVRA_SANDBOX_LIBRARY community)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_community_rooms.h)
