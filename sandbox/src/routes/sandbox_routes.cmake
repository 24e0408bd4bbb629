# What the backend's routes share: its answer envelope, the readers of its bodies and the
# signed-in route wrappers, with the account rules the areas add to them.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_backend_api.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core)
