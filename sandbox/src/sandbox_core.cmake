list(APPEND TOVRA_PART_SOURCES
    sandbox_backend.cpp
    sandbox_context.cpp
    sandbox_controls.cpp
    sandbox_document_store.cpp
    sandbox_documents.cpp
    sandbox_fixture_files.cpp sandbox_fixture_files.h
    sandbox_http.cpp
    sandbox_identity.cpp
    sandbox_identity_provider.cpp
    sandbox_jwt.cpp
    sandbox_listen_hub.cpp
    sandbox_ntp.cpp
    sandbox_password.cpp
    sandbox_server.cpp
    sandbox_storage.cpp
    sandbox_store.cpp
    sandbox_totp.cpp
    sandbox_values.cpp)
