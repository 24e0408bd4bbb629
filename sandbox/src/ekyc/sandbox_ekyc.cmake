list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_backend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_backend_api.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_ekyc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_ekyc_account.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_pdf.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_pdf.cpp)
