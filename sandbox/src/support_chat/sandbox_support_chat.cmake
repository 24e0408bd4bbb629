# The support desk's stand-in: one conversation per user, a greeting and short canned answers.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_support_chat_replies.h
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_support_chat_replies.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_support_chat_routes.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_core tovra_sandbox_search)
set(TOVRA_SANDBOX_PUBLIC sandbox_support_chat.h)
