list(APPEND TOVRA_PART_SOURCES sandbox_pdf.h sandbox_pdf.cpp)
