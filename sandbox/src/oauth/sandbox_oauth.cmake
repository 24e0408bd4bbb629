list(APPEND TOVRA_PART_SOURCES ${CMAKE_CURRENT_LIST_DIR}/sandbox_oauth.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core)
set(TOVRA_SANDBOX_PUBLIC sandbox_oauth.h)
