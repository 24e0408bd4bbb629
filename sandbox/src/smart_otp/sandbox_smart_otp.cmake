list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_smart_otp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_totp.cpp)
