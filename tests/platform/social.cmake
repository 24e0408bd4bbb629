list(APPEND TOVRA_PART_SOURCES social_test.cpp social_test_browser.h)
