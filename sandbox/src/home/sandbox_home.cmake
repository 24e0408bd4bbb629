# What the home screen reads: the carousel's campaigns, the first-deposit check, the first-trade
# marker and the savings plans whose rate the home shows.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_home_routes.cpp)
set(TOVRA_SANDBOX_LINKS
    tovra_sandbox_core
    tovra_sandbox_documents
    tovra_sandbox_ledger
    tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_home.h)
