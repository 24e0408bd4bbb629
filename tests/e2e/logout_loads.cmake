list(APPEND TOVRA_PART_SOURCES logout_loads_e2e_test.cpp)
# The logout test once more under glibc's malloc checks: freed memory is overwritten, so a
# call into what the reset dropped fails instead of passing by luck.
add_test(NAME e2e_logout_company_cache_malloc_checks
    COMMAND e2e_tests --gtest_filter=LogoutPagesE2E.TheCompanyCacheFetchesThroughTheRegistryOfTheNextSignIn)
set_tests_properties(e2e_logout_company_cache_malloc_checks PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOVRA_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets;MALLOC_CHECK_=3;MALLOC_PERTURB_=165"
    TIMEOUT 120)
