list(APPEND TOVRA_PART_SOURCES
        api_manager_v2_test.cpp
        http_transport_test.cpp
        document_client_test.cpp
        identity_client_test.cpp
        legacy_and_models_test.cpp
        stores_test.cpp
        platform_fixture.cpp platform_fixture.h)
