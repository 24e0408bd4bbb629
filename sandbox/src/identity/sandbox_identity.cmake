list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_identity.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_identity_provider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_password_reset_page.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core)
set(TOVRA_SANDBOX_PUBLIC sandbox_identity.h sandbox_identity_provider.h sandbox_oob_codes.h)
