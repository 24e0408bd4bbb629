list(APPEND TOVRA_PART_SOURCES
    sandbox_body_claims_test.cpp)
