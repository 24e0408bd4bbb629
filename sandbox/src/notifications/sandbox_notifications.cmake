# In-app notifications: who reads "notifications" and writes "read_notifications".
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_notification_rules.cpp)
set(TOVRA_SANDBOX_LINKS tovra_sandbox_documents)
set(TOVRA_SANDBOX_PUBLIC sandbox_notification_rules.h)
