list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_card_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_ekyc_capture.cpp)
pkg_check_modules(TOVRA_SANDBOX_TESSERACT REQUIRED IMPORTED_TARGET tesseract lept)
list(APPEND TOVRA_PART_DEPS Qt6::Concurrent)
# Only the card reader sees these headers; dependents need not compile against them.
list(APPEND TOVRA_SANDBOX_PRIVATE_DEPS PkgConfig::TOVRA_SANDBOX_TESSERACT)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core tovra_sandbox_routes tovra_sandbox_storage)
set(TOVRA_SANDBOX_PUBLIC sandbox_ekyc_capture.h)
