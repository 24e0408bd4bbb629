list(APPEND TOVRA_PART_SOURCES
    ekyc_capture_scanner_test.cpp
    ekyc_capture_state_test.cpp
    ekyc_capture_face_test.cpp
    ekyc_capture_sandbox_test.cpp
    ekyc_capture_location_test.cpp
    ekyc_capture_pages_test.cpp)
