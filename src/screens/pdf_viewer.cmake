list(APPEND TOVRA_PART_SOURCES
    pdf_viewer/pdf_viewer.h pdf_viewer/pdf_viewer.cpp
    pdf_viewer/pdf_viewer_navigator.h)
list(APPEND TOVRA_PART_DEPS tovra_widgets)
