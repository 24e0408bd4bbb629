# The composition root: the server that starts every area, the table of every area's routes,
# and the writer of the standalone server's log.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_log_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_routes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_server.cpp)
