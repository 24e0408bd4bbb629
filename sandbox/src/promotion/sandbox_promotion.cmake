# Awards (pending and received pages, receipt) and promotion codes.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_promotion_store.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_promotion_store.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_promotion_rewards.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_promotion_codes.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core tovra_sandbox_documents tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_promotion.h)
