# The market: reference data, backend routes and the live price simulator.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_market.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_market_catalog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_market_documents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_market_records.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_market_routes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_market_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_market_simulator.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core tovra_sandbox_documents tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC
    sandbox_market.h
    sandbox_market_catalog.h
    sandbox_market_records.h
    sandbox_market_rules.h
    sandbox_market_simulator.h)
