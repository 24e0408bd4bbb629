list(APPEND TOVRA_PART_SOURCES sandbox_ekyc_account.cpp)
