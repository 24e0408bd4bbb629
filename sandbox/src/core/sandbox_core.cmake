list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_checkpointer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_context.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_crash_points.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_deadlines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_http.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_http_connection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_json_body.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_jwt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_mail_folder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_ntp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_password.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_pdf.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_pdf.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_request_body.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_request_replay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_retrying_timer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_route_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_store.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_stored_document.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_unit_of_work.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_websocket_frames.cpp)

