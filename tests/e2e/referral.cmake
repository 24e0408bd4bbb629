list(APPEND TOVRA_PART_SOURCES referral_e2e_test.cpp)
list(APPEND TOVRA_PART_DEPS Qt6::Test)
