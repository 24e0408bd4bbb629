list(APPEND TOVRA_PART_SOURCES ekyc_walk_e2e_test.cpp)
list(APPEND TOVRA_PART_DEPS Qt6::Pdf Qt6::PdfWidgets)
