list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_mailbox.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core tovra_sandbox_identity)
set(TOVRA_SANDBOX_PUBLIC sandbox_mailbox.h)
