# In-app notifications: who reads "notifications" and writes "read_notifications".
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_notification_rules.cpp)
