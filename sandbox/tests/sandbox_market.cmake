list(APPEND TOVRA_PART_SOURCES
    sandbox_market_simulator_test.cpp
    sandbox_market_server_test.cpp)
set_source_files_properties(sandbox_market_simulator_test.cpp PROPERTIES COMPILE_DEFINITIONS
    TOVRA_SANDBOX_TEST_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/../fixtures")
