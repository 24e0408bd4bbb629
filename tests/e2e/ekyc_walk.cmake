list(APPEND TOVRA_PART_SOURCES ekyc_walk_steps.h ekyc_walk_e2e_test.cpp ekyc_walk_capture_e2e_test.cpp)
list(APPEND TOVRA_PART_DEPS Qt6::Pdf Qt6::PdfWidgets)
