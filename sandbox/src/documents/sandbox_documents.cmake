list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_documents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_document_store.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_listen_hub.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_typed_fields_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_values.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core)
