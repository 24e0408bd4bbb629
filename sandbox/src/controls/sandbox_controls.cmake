list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_controls.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core tovra_sandbox_ledger tovra_sandbox_market)
set(TOVRA_SANDBOX_PUBLIC sandbox_controls.h)
