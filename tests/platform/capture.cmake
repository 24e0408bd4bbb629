list(APPEND TOVRA_PART_SOURCES
        capture_recognition_test.cpp)
list(APPEND TOVRA_PART_DEPS tovra_platform_capture)
# The seeded identity pictures are read as a user who picks them would have them read.
set_property(SOURCE capture_recognition_test.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    TOVRA_SANDBOX_PICTURES="${PROJECT_SOURCE_DIR}/sandbox/fixtures/storage/users")
