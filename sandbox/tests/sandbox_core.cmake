list(APPEND TOVRA_PART_SOURCES
    sandbox_test_client.cpp
    sandbox_test_process.cpp
    sandbox_identity_test.cpp
    sandbox_documents_test.cpp
    sandbox_listen_test.cpp
    sandbox_websocket_frames_test.cpp
    sandbox_typed_fields_text_test.cpp
    sandbox_backend_test.cpp
    sandbox_storage_test.cpp
    sandbox_server_test.cpp
    sandbox_limits_test.cpp
    sandbox_deadlines_test.cpp
    sandbox_accounts_test.cpp
    sandbox_route_table_test.cpp
    sandbox_iso_time_test.cpp
    sandbox_mailbox_test.cpp)
