list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_fixture_files.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_storage.cpp)
list(APPEND TOVRA_PART_DEPS Qt6::Concurrent)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_community tovra_sandbox_core)
set(TOVRA_SANDBOX_PUBLIC sandbox_fixture_files.h sandbox_storage.h sandbox_stored_files.h)
