list(APPEND TOVRA_PART_SOURCES ekyc_core_test.cpp ekyc_core_fakes.h)
