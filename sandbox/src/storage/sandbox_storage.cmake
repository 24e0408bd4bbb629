list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_fixture_files.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_storage.cpp)
list(APPEND TOVRA_PART_DEPS Qt6::Concurrent)
