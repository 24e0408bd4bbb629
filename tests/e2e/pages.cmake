list(APPEND TOVRA_PART_SOURCES
    e2e_pages.h
    benefit_pages_e2e_test.cpp
    sign_in_pages_e2e_test.cpp
    smart_otp_pages_e2e_test.cpp)
list(APPEND TOVRA_PART_DEPS Qt6::Test)
