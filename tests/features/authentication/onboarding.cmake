list(APPEND TOVRA_PART_SOURCES onboarding_fakes.h onboarding_test.cpp)
list(APPEND TOVRA_PART_DEPS tovra_feature_ekyc)
