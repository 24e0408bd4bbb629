list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_backend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_ekyc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_ekyc_account.cpp)
set(TOVRA_SANDBOX_LINKS
    tovra_sandbox_core
    tovra_sandbox_documents
    tovra_sandbox_identity
    tovra_sandbox_ledger
    tovra_sandbox_routes
    tovra_sandbox_storage)
set(TOVRA_SANDBOX_PUBLIC sandbox_ekyc.h)
