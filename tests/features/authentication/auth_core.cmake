list(APPEND TOVRA_PART_SOURCES
    auth_core_capture_server.h
    auth_core_api_test.cpp
    auth_core_sandbox_test.cpp)
