# The composition root: the server that starts every area, the table of every area's routes,
# and the writer of the standalone server's log.
list(APPEND TOVRA_PART_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_composition.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_log_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_routes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sandbox_server.cpp)
set(TOVRA_SANDBOX_LINKS
    tovra_sandbox_blog
    tovra_sandbox_community
    tovra_sandbox_contest
    tovra_sandbox_controls
    tovra_sandbox_core
    tovra_sandbox_daily_challenge
    tovra_sandbox_documents
    tovra_sandbox_ekyc
    tovra_sandbox_ekyc_capture
    tovra_sandbox_home
    tovra_sandbox_identity
    tovra_sandbox_ledger
    tovra_sandbox_mailbox
    tovra_sandbox_market
    tovra_sandbox_money
    tovra_sandbox_notifications
    tovra_sandbox_oauth
    tovra_sandbox_orders
    tovra_sandbox_portfolio
    tovra_sandbox_premium
    tovra_sandbox_promotion
    tovra_sandbox_quiz
    tovra_sandbox_referral
    tovra_sandbox_routes
    tovra_sandbox_savings
    tovra_sandbox_search
    tovra_sandbox_smart_otp
    tovra_sandbox_storage
    tovra_sandbox_support_chat)
