list(APPEND TOVRA_PART_SOURCES
        capture_recognition_test.cpp)
list(APPEND TOVRA_PART_DEPS tovra_platform_capture)
