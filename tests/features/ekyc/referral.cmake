list(APPEND TOVRA_PART_SOURCES
    referral_records_test.cpp referral_rules_test.cpp referral_notifiers_test.cpp
    referral_fakes.h referral_screens_test.cpp referral_sandbox_test.cpp)
