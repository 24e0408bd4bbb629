# The composition root: the server that starts every area, and the table of every area's routes.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_routes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_server.cpp)
