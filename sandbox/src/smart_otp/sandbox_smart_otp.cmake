list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_smart_otp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_totp.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_smart_otp.h)
