list(APPEND TOVRA_PART_SOURCES
        downloads/document_downloads.cpp downloads/document_downloads.h)
