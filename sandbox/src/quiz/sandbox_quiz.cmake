# The risk quiz: its questions and the scoring of the answers into a risk profile with
# recommended industries and stocks.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_quiz_routes.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core tovra_sandbox_routes)
set(TOVRA_SANDBOX_PUBLIC sandbox_quiz.h)
