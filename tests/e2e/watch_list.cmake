list(APPEND TOVRA_PART_SOURCES watch_list_e2e_test.cpp)
