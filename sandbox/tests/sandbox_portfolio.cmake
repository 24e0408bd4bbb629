list(APPEND TOVRA_PART_SOURCES
    sandbox_portfolio_test.cpp)
