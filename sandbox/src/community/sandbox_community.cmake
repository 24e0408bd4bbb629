# The community feed: posts, reactions, copy trades, read marks and the AMA list.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_community_store.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_community_access.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_community_routes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_community_comments.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_community_create_post.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_community_gifs.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core tovra_sandbox_documents tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_community.h sandbox_community_access.h)
