list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_identity.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_identity_provider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_password_reset_page.cpp)
