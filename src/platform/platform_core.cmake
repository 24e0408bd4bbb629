list(APPEND TOVRA_PART_SOURCES
        api/api_exception.cpp api/api_exception.h
        api/api_input.cpp api/api_input.h
        api/api_manager_v2.cpp api/api_manager_v2.h
        api/http_method_api.h
        api/network_exception.h
        cache/cache_enums.h
        cache/cache_service.cpp cache/cache_service.h
        legacy/base_response.h
        legacy/legacy_http_client.cpp legacy/legacy_http_client.h
        legacy/legacy_interceptors.cpp legacy/legacy_interceptors.h
        models/first_time_user_step.h
        models/risk_appetite.h
        models/user_firestore.cpp models/user_firestore.h
        models/user_source.cpp models/user_source.h
        net/http_transport.cpp net/http_transport.h
        platform_clients.cpp platform_clients.h
        preferences_store.cpp preferences_store.h
        repositories/user_backend_api.h
        repositories/user_repository.cpp repositories/user_repository.h
        services/authentication_service.cpp services/authentication_service.h
        services/firebase_storage_service.cpp services/firebase_storage_service.h
        services/firestore_service.cpp services/firestore_service.h
        storage/file_secure_store.cpp storage/file_secure_store.h
        storage/keychain_secure_store.cpp storage/keychain_secure_store.h
        storage/preference_store.cpp storage/preference_store.h
        storage/secure_store.h
        storage_client/storage_client.cpp storage_client/storage_client.h
        firestore/document_client.cpp firestore/document_client.h
        firestore/document_types.cpp firestore/document_types.h
        firestore/firestore_value.cpp firestore/firestore_value.h
        firestore/listen_message.cpp firestore/listen_message.h
        firestore/listen_session.cpp firestore/listen_session.h
        firestore/timestamp.cpp firestore/timestamp.h
        identity/identity_client.cpp identity/identity_client.h
        identity/identity_exception.cpp identity/identity_exception.h
        identity/identity_user.cpp identity/identity_user.h
        identity/token_store.h)
